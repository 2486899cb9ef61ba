/*
 * Drives the text boxes of a TextWindow as a user would, by keys, context menus, pastes, drops and
 * input method events, and checks the input text, the hex listing, the read-outs, the clipboard
 * and the accessible interfaces that result. The helpers at the top deal with menus and message
 * boxes that run their own event loop: each sets a timer beforehand, and its callback acts from
 * inside that loop. The tests make a new window or box for themselves, so no text passes from one
 * to the next. Two kinds of position occur: textbox functions count a line break as two
 * characters, CR and LF, while carets and screen reader offsets count it as one.
 */
#include "TextBox.h"
#include "TextBoxAccessibility.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <memory>

using namespace support;

namespace {

// A drag's or the clipboard's data whose text is another at every read, and none once its answers
// have run out, as some clipboard owners serve it.
class ChangingMimeData : public QMimeData {
public:
    explicit ChangingMimeData(QStringList served) : served_(std::move(served)) {}
    // Listing the formats does not touch the counter, so a box may ask what is on offer without
    // that counting as a read.
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    // Mutable because retrieveData() is const; the test looks at it after the paste or drop.
    mutable int reads = 0;

protected:
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        // Requests for other formats get an invalid value and are not counted.
        if (format != QLatin1String("text/plain"))
            return {};
        // Counts on past the end of the list. With two texts served, reads 0 and 1 get them and
        // read 2 gets an invalid QVariant.
        const int read = reads++;
        return read < served_.size() ? QVariant(served_[read]) : QVariant();
    }

private:
    QStringList served_;
};

// Opens the box's context menu as a right-click does and hands it to `use` once it is shown; the
// menu closes afterwards if `use` left it open.
void withContextMenu(QPlainTextEdit *box, const std::function<void(QMenu &)> &use)
{
    bool shown = false;
    // Set before the event is sent, because showing the menu blocks in its own event loop: the
    // timer fires in there, with the menu open. Both captured references stay valid as this
    // function is still waiting in sendEvent() at that time.
    QTimer::singleShot(0, box, [&use, &shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without a menu the flag stays false, and the check after sendEvent() reports it.
        if (!menu)
            return;
        shown = true;
        use(*menu);
        if (menu->isVisible())
            menu->close();
    });
    const QPoint inside(20, 20);
    // Carries the position twice, in the viewport's coordinates and on the screen. It goes to the
    // viewport, the widget that a real click would hit.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(box->viewport(), &event);
    // In a helper a failed QVERIFY2 returns from the helper alone; the test that called it carries
    // on.
    QVERIFY2(shown, "no context menu was shown");
}

// The texts as set, with their & marks and any shortcut after a tab. Separators are left out, so
// the indexes used in the tests count real entries.
QStringList entriesOf(const QMenu &menu)
{
    QStringList entries;
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    return entries;
}

// Picks an entry as the keyboard does, through submenus along `path`: each is made the current
// entry and Return pressed on it.
void choose(QMenu &menu, const QStringList &path)
{
    // Moves one level down for every step of the path that has a submenu; the last step is an
    // ordinary entry, and Return on it triggers it.
    QMenu *current = &menu;
    for (const QString &entry : path) {
        QAction *found = nullptr;
        for (QAction *action : current->actions()) {
            if (action->text() == entry)
                found = action;
        }
        // Names the entries that are there, so that a renamed entry can be told from a missing
        // one.
        QVERIFY2(found, qPrintable(entry + QStringLiteral(" is not among ") + entriesOf(*current).join(u'|')));
        current->setActiveAction(found);
        QTest::keyClick(current, Qt::Key_Return);
        if (found->menu()) {
            // The submenu may appear with a delay, and the next step needs it visible before it
            // gets its key.
            QTRY_VERIFY(found->menu()->isVisible());
            current = found->menu();
        }
    }
}

// Opens the box's context menu, picks the entry `entry` and gives what the clipboard then holds;
// the menu's entries go to `entries`.
QString copyThroughContextMenu(QPlainTextEdit *box, const QString &entry, QStringList *entries = nullptr)
{
    // A marker, so that an entry that is not found or copies nothing cannot pass on text left over
    // from an earlier copy.
    QApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    withContextMenu(box, [entry, entries](QMenu &menu) {
        // Collected before anything is triggered, while the menu is as it was shown.
        if (entries)
            *entries = entriesOf(menu);
        for (QAction *action : menu.actions()) {
            // trigger() runs the action without closing the menu; withContextMenu() closes it
            // afterwards.
            if (action->text() == entry)
                action->trigger();
        }
    });
    return QApplication::clipboard()->text();
}

// The informative text of every message box shown while it lives, each closed as OK would.
class MessageBoxes {
public:
    // An instance has to exist before the action that may open a message box: the box blocks its
    // caller in a nested event loop, and this timer, polled every 10 ms, still fires there and
    // closes it.
    MessageBoxes()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // No modal widget, or one that is not a message box: nothing is recorded and the next
            // tick looks again.
            if (!box)
                return;
            // The three lists grow together, so the same index in each belongs to the same box.
            // They are filled before the box is closed.
            titles << box->windowTitle();
            texts << box->text();
            informativeTexts << box->informativeText();
            box->done(QMessageBox::Ok);
        });
        timer_.start();
    }

    QStringList titles;
    QStringList texts;
    QStringList informativeTexts;

private:
    // A member, so the polling ends when the object is destroyed.
    QTimer timer_;
};

}  // namespace

class TestTextBoxes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the installation comes ahead of every
    // window and every accessible interface the tests ask for.
    void initTestCase() { installTextBoxAccessibility(); }

    void contextMenusCopyTheInputForTheConsole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");
        QTest::newRow("input box, assembler") << "vText" << "Copy as &assembler data" << "HI\n!"
                                              << "; no console glyph: $0D $0A at positions 3-4\n\tFCC \"HI\"\n\tFCB $0D,$0A\n\tFCC \"!\"\n\tFCB $80\n";
        // The same bytes as octal escapes: $0D is \015, $0A is \012 and $80 is \200.
        QTest::newRow("input box, C") << "vText" << "Copy as C &string" << "HI\n!"
                                      << "/* no console glyph: $0D $0A at positions 3-4 */\n\"HI\\015\\012!\\200\"";
        // The listing box copies the input as well: HI, and not the 48.49. that it shows itself.
        QTest::newRow("listing box, assembler") << "db" << "Copy as &assembler data" << "HI" << "\tFCC \"HI\"\n\tFCB $80\n";
        QTest::newRow("listing box, C") << "db" << "Copy as C &string" << "HI" << "\"HI\\200\"";
        // Empty input still gives a valid literal that holds just the final byte.
        QTest::newRow("empty input") << "db" << "Copy as C &string" << "" << "\"\\200\"";
        // One character above the 399 that the preview draws. The copy is not cut, and x (0x78)
        // lies beyond the console's last character, 0x6F, so all 400 positions are named.
        QTest::newRow("past the length limit") << "vText" << "Copy as C &string" << QString(400, u'x')
                                               << "/* no console glyph: x at positions 1-400 */\n\"" + QString(400, u'x') + "\\200\"";
    }

    void contextMenusCopyTheInputForTheConsole()
    {
        QFETCH(QString, box);
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(text);
        // Taken before the copy, to show afterwards that copying left both boxes as they were.
        const QString listing = textbox::text(*db(*window));
        QCOMPARE(copyThroughContextMenu(control<QPlainTextEdit>(*window, qPrintable(box)), entry), copied);
        // The table writes breaks as \n, while the adapter reads them as CR LF.
        QCOMPARE(textbox::text(*vText(*window)), QString(text).replace(u'\n', QStringLiteral("\r\n")));
        QCOMPARE(textbox::text(*db(*window)), listing);
    }

    // The box's own entries stay, and no other entry uses the access keys of the console's entries;
    // only the input box's menu inserts symbols, as it is where they go.
    void contextMenuKeepsTheBoxsOwnEntries()
    {
        auto window = startWindow<TextWindow>();
        QStringList entries;
        // Called for the entries it collects; its result is not used.
        copyThroughContextMenu(vText(*window), QString(), &entries);
        // The seven entries that the box brings itself, separators not counted, and four for the
        // console.
        QVERIFY2(entries.size() == 11, qPrintable(entries.join(u'|')));
        QCOMPARE(entries.mid(7), (QStringList{QStringLiteral("Copy as &assembler data"), QStringLiteral("Copy as C &string"),
                                              QStringLiteral("Paste assembler or C &data"), QStringLiteral("&Insert console symbol")}));
        QCOMPARE(entries.at(3), QStringLiteral("&Copy\tCtrl+C"));
        for (const QString &own : entries.mid(0, 7)) {
            // The keys underlined in the four console entries. A second entry with the same key
            // would make the menu cycle between the two and not trigger either at once.
            for (const char *key : {"&a", "&s", "&d", "&i"})
                QVERIFY2(!own.contains(QLatin1String(key), Qt::CaseInsensitive), qPrintable(own));
        }
        QStringList listingEntries;
        copyThroughContextMenu(db(*window), QString(), &listingEntries);
        // Guards the index below: with fewer than three entries, size() - 3 would be negative.
        QVERIFY2(listingEntries.size() >= 3, qPrintable(listingEntries.join(u'|')));
        QCOMPARE(listingEntries.mid(listingEntries.size() - 3),
                 (QStringList{QStringLiteral("Copy as &assembler data"), QStringLiteral("Copy as C &string"),
                              QStringLiteral("Paste assembler or C &data")}));
    }

    // The string that the source describes, as a paste puts it: in place of the selection, one
    // step to undo; from source that cannot be read all, a message and nothing else.
    void contextMenusPasteSourceData_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");  // a document position: a line break is one
        QTest::addColumn<QString>("error");
        QTest::newRow("input box, assembler at the caret") << "vText" << "AB" << 2 << 0 << "\tFCC \"HI\"\n\tFCB $80\n" << "ABHI" << 4 << "";
        // A label may stand before the directive, and numbers and quoted characters may mix: $58
        // is X, then Y, in place of BC.
        QTest::newRow("input box, in place of the selection") << "vText" << "ABCD" << 1 << 2 << "TITLE FCB $58,'Y'" << "AXYD" << 3 << "";
        // The selection counts CR and LF separately: start 1 and length 2 cover just the break.
        // The string's delimiter is the slash here, and the directive is in lower case.
        QTest::newRow("in place of a line break") << "vText" << "A\nB" << 1 << 2 << "\tfcc /-/" << "A-B" << 2 << "";
        // Adjacent C literals join to 1, CR, LF, 2. The text then has six characters, but the
        // caret is at 4, behind A, 1, the break and 2.
        QTest::newRow("listing box, C, into the input box") << "db" << "AB" << 1 << 0 << "\"\\x31\\r\\n\" \"2\"" << "A1\r\n2B" << 4 << "";
        QTest::newRow("a copy with its comment") << "vText" << "" << 0 << 0 << "; no console glyph: x at position 1\n\tFCB $78\n\tFCB $80\n" << "x" << 1 << "";
        QTest::newRow("bad assembler on line 2") << "vText" << "AB" << 0 << 1 << "\tFCB $41\n\tFDB $1234" << "AB" << 1
                                                 << "line 2: \"FDB\" is not a byte list";
        QTest::newRow("bad C from the listing box") << "db" << "AB" << 1 << 1 << "\"A\\q\"" << "AB" << 2 << "line 1: \"\\q\" is not an escape";
        QTest::newRow("empty clipboard") << "vText" << "AB" << 2 << 0 << "" << "AB" << 2
                                         << "no assembler data (FCC, FCB, DB, .byte) and no C string literal";
    }

    void contextMenusPasteSourceData()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, error);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *input = vText(*window);
        type(input, typed);
        textbox::select(*input, selectionStart, selectionLength);
        const QString before = textbox::text(*input);
        // Taken after typing and selecting, so that a failed paste can be shown to add no undo
        // step.
        const int undoSteps = input->document()->availableUndoSteps();
        // With the caret this fixes the selection, which a refused paste has to leave alone.
        const int anchor = input->textCursor().anchor();
        QApplication::clipboard()->setText(clipboard);
        QSignalSpy changes(input, &QPlainTextEdit::textChanged);
        // Must be alive before the menu is used: in the error rows the message box would otherwise
        // hold up the test.
        MessageBoxes messages;
        // The menu comes from the box of the row, but the result is looked for in the input box
        // whichever it was.
        withContextMenu(control<QPlainTextEdit>(*window, qPrintable(box)),
                        [](QMenu &menu) { choose(menu, {QStringLiteral("Paste assembler or C &data")}); });
        QCOMPARE(textbox::text(*input), text);
        QCOMPARE(txtLen(*window)->text(), QString::number(text.size()));
        // Error rows end in this branch: one message with the exact reason, no change signal, and
        // undo steps, selection and caret as before.
        if (!error.isEmpty()) {
            QCOMPARE(messages.informativeTexts, QStringList{error});
            QCOMPARE(messages.titles, QStringList{QStringLiteral("Paste assembler or C data")});
            QCOMPARE(messages.texts, QStringList{QStringLiteral("The clipboard holds no assembler or C data that can be pasted; nothing was pasted.")});
            QCOMPARE(changes.size(), 0);
            QCOMPARE(input->document()->availableUndoSteps(), undoSteps);
            QCOMPARE(input->textCursor().anchor(), anchor);
            QCOMPARE(input->textCursor().position(), caret);
            return;
        }
        QCOMPARE(messages.informativeTexts, QStringList());
        QCOMPARE(input->textCursor().position(), caret);
        // A single undo must bring back the replaced selection and remove the pasted text
        // together.
        input->undo();
        QCOMPARE(textbox::text(*input), before);
    }

    // Each of the 80 console characters, by group, named as the palette names it.
    void symbolSubmenuHoldsTheConsolesCharacters()
    {
        auto window = startWindow<TextWindow>();
        QStringList groups;
        QList<QStringList> entries;
        // The texts are copied out while the menu is open and compared after it has closed.
        withContextMenu(vText(*window), [&groups, &entries](QMenu &menu) {
            for (QAction *action : menu.actions()) {
                if (action->text() == QStringLiteral("&Insert console symbol") && action->menu()) {
                    groups = entriesOf(*action->menu());
                    // A group without a submenu adds an empty list, which keeps the indexes of
                    // groups and entries in step.
                    for (QAction *group : action->menu()->actions())
                        entries << (group->menu() ? entriesOf(*group->menu()) : QStringList());
                }
            }
        });
        QCOMPARE(groups, (QStringList{QStringLiteral("&Digits and punctuation"), QStringLiteral("&Letters"), QStringLiteral("&Picture symbols")}));
        QCOMPARE(entries.size(), 3);
        // 0x20 to 0x40 are 33 characters and 0x5B to 0x5F five more, 38 in all; with 26 letters
        // and 16 pictures that makes 80.
        QCOMPARE(entries[0].size(), 38);
        QCOMPARE(entries[1].size(), 26);
        QCOMPARE(entries[2].size(), 16);
        QCOMPARE(entries[0].first(), QStringLiteral("0x20 space, key Space"));
        // Index 6 is 0x20 + 6 = 0x26. The ampersand is doubled because a single one in a menu text
        // marks an access key.
        QCOMPARE(entries[0][6], QStringLiteral("0x26 ampersand, key &&"));
        QCOMPARE(entries[0][32], QStringLiteral("0x40 at sign, key @"));
        // The index goes from 32 to 33 while the code jumps from 0x40 to 0x5B, as the letters
        // between them have their own group.
        QCOMPARE(entries[0][33], QStringLiteral("0x5B left square bracket, key ["));
        QCOMPARE(entries[0].last(), QStringLiteral("0x5F underscore, key _"));
        QCOMPARE(entries[1].first(), QStringLiteral("0x41 capital letter A, key A"));
        QCOMPARE(entries[1].last(), QStringLiteral("0x5A capital letter Z, key Z"));
        QCOMPARE(entries[2].first(), QStringLiteral("0x60 car seen from the side, key `"));
        QCOMPARE(entries[2][1], QStringLiteral("0x61 arrow pointing up, key a"));
        QCOMPARE(entries[2].last(), QStringLiteral("0x6F solid block, all eight columns wide, key o"));

        // Every entry inserts its own character, and together they are the 80.
        QString inserted;
        for (qsizetype group = 0; group < groups.size(); ++group) {
            for (const QString &entry : entries[group]) {
                // Emptied for each entry, so that the one character found afterwards is the one
                // just inserted.
                textbox::setText(*vText(*window), QString());
                withContextMenu(vText(*window), [&](QMenu &menu) { choose(menu, {QStringLiteral("&Insert console symbol"), groups[group], entry}); });
                // Checked before at(0), which needs a text that is not empty.
                QCOMPARE(textbox::length(*vText(*window)), 1);
                const QChar character = textbox::text(*vText(*window)).at(0);
                inserted += character;
                // Builds the code as the entry spells it. For o, 0x6f becomes 0X6F through
                // toUpper(), and the prefix is then put back to lower case: 0x6F.
                QVERIFY2(entry.startsWith(QStringLiteral("0x%1 ").arg(character.unicode(), 2, 16).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x"))), qPrintable(entry));
            }
        }
        // In the order of the groups and not of the codes: the signs from [ to _ come before the
        // letters.
        QCOMPARE(inserted, QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_ABCDEFGHIJKLMNOPQRSTUVWXYZ`abcdefghijklmno"));
    }

    // As a typed key would: at the caret or in place of the selection, one step to undo, and the
    // focus stays in the input box; the palette's images never take it.
    void symbolSubmenuInsertsAtTheCaret_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        const QString symbols = QStringLiteral("&Insert console symbol");
        // The path holds the exact menu texts, one for each level, as choose() compares them
        // whole.
        QTest::newRow("space between") << QStringList{symbols, "&Digits and punctuation", "0x20 space, key Space"} << "AB" << 1 << 0 << "A B" << 2;
        QTest::newRow("ampersand at the end") << QStringList{symbols, "&Digits and punctuation", "0x26 ampersand, key &&"} << "AB" << 2 << 0 << "AB&" << 3;
        QTest::newRow("letter at the start") << QStringList{symbols, "&Letters", "0x51 capital letter Q, key Q"} << "AB" << 0 << 0 << "QAB" << 1;
        // BC, two characters, gives way to one, so the caret ends at 1 + 1 = 2.
        QTest::newRow("arrow in place of the selection") << QStringList{symbols, "&Picture symbols", "0x61 arrow pointing up, key a"} << "ABCD" << 1 << 2 << "AaD" << 2;
        // Position 3 counts A, CR and LF, so the symbol goes before B. The caret is also 3, but as
        // a document position: A, the break and the new o.
        QTest::newRow("block after a line break") << QStringList{symbols, "&Picture symbols", "0x6F solid block, all eight columns wide, key o"}
                                                  << "A\nB" << 3 << 0 << "A\r\noB" << 3;
    }

    void symbolSubmenuInsertsAtTheCaret()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, typed);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, text);
        QFETCH(int, caret);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *input = vText(*window);
        type(input, typed);
        textbox::select(*input, selectionStart, selectionLength);
        const QString before = textbox::text(*input);
        withContextMenu(input, [&path](QMenu &menu) { choose(menu, path); });
        QCOMPARE(textbox::text(*input), text);
        // Right behind the inserted character and with nothing selected, so that further typing
        // goes on from there.
        QCOMPARE(input->textCursor().position(), caret);
        QVERIFY(!input->textCursor().hasSelection());
        // The menu took the keyboard while it was open; afterwards the input box has to be the
        // window's focus widget again.
        QCOMPARE(window->focusWidget(), input);
        QCOMPARE(vec(*window)->focusPolicy(), Qt::NoFocus);
        // One step has to undo both the insertion and the removal of the selection.
        input->undo();
        QCOMPARE(textbox::text(*input), before);
    }

    void textBoxesExplainThemselves_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("explanation");  // the tooltip
        QTest::addColumn<QString>("description");  // what a screen reader reads with the box
        const QString inputBox = QStringLiteral("The text to preview: a text of up to 399 characters is drawn in the preview above");
        const QString listing = QStringLiteral("The hexadecimal code of every character of the input text, each followed by a full stop");
        const QString length = QStringLiteral("The number of characters of the input text, in decimal, a line break counting two; "
                                              "only texts of up to 399 characters are drawn");
        const QString lastCode = QStringLiteral("The hexadecimal code of the last character of the input text");
        // The input box's description says what the preview cannot show of its text.
        QTest::newRow("input box") << "vText" << "Input text" << inputBox << "All characters have console glyphs";
        // These boxes repeat their tooltip as the description, unlike the input box above.
        QTest::newRow("listing box") << "db" << "Hex listing" << listing << listing;
        QTest::newRow("length") << "txtLen" << "Length" << length << length;
        QTest::newRow("last code") << "txtASCii" << "Last code" << lastCode << lastCode;
    }

    void textBoxesExplainThemselves()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, explanation);
        QFETCH(QString, description);
        TextWindow window;
        // Qualified because the variable declared here hides the function template of the same
        // name.
        QWidget *control = support::control<QWidget>(window, qPrintable(box));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QCOMPARE(control->toolTip(), explanation);
    }

    // A screen reader reads a box's text up to the end of the run of attributes it is in: every
    // character is in one run over the whole text, in the box's face.
    void multiLineBoxesReportOneAttributeRun_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");  // as the screen reader reads it, a line break one character
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("attributes");
        const QString input = QStringLiteral("font-family:\"Liberation Mono\";font-size:18pt;font-weight:bold;font-style:normal;text-position:baseline;text-align:left");
        const QString listing = QStringLiteral("font-family:\"Liberation Mono\";font-size:9.75pt;font-weight:normal;font-style:normal;text-position:baseline;text-align:left");
        // No text, but still a face: the attributes are expected in full over a run from 0 to 0.
        QTest::newRow("input box, empty") << "vText" << QString() << QString() << 0 << input;
        QTest::newRow("input box, HELLO") << "vText" << "HELLO" << "HELLO" << 5 << input;
        // Five characters, as the break counts one here; the length read-out would count six.
        QTest::newRow("input box, two lines") << "vText" << "AB\nCD" << "AB\nCD" << 5 << input;
        // The listing's heading, shown while there is no input: 16 characters and a break.
        QTest::newRow("listing, heading") << "db" << QString() << "ASCii HEX VALUES\n" << 17 << listing;
        QTest::newRow("listing, HELLO") << "db" << "HELLO" << "48.45.4C.4C.4F." << 15 << listing;
    }

    void multiLineBoxesReportOneAttributeRun()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, attributes);
        auto window = startWindow<TextWindow>();
        // Typed into the input box even when the row is about the listing, which is filled from
        // the input.
        type(vText(*window), typed);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control<QWidget>(*window, qPrintable(box)));
        QAccessibleTextInterface *reader = accessible->textInterface();
        QVERIFY(reader);
        QVERIFY(accessible->editableTextInterface());
        QVERIFY(accessible->state().multiLine);
        QVERIFY(accessible->state().editable);
        QCOMPARE(reader->characterCount(), count);
        QCOMPARE(reader->text(0, count), text);
        QCOMPARE(accessible->text(QAccessible::Value), text);
        // Start, middle and the offset after the last character, which still belongs to the run.
        // For "AB\nCD" these are 0, 2 and 5.
        for (int offset : {0, count / 2, count}) {
            // A value that no answer may have, so that an argument that is not written to shows
            // up.
            int start = -2, end = -2;
            QCOMPARE(reader->attributes(offset, &start, &end), attributes);
            QCOMPARE(start, 0);
            QCOMPARE(end, count);
        }
        // One before and one after the valid offsets: no attributes, and -1 for both ends.
        for (int outside : {-1, count + 1}) {
            int start = -2, end = -2;
            QCOMPARE(reader->attributes(outside, &start, &end), QString());
            QCOMPARE(start, -1);
            QCOMPARE(end, -1);
        }
    }

    // Lines are read as the box shows them, wrapped at its edge.
    void inputBoxIsReadInItsShownLines()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        // Offsets: 0 to 59 for the letters, 60 for the break, 61 and 62 for BC.
        type(box, QString(60, u'A') + QStringLiteral("\nBC"));
        // Where the box wraps the first paragraph, a long word broken anywhere.
        const int wrap = box->document()->firstBlock().layout()->lineAt(0).textLength();
        // The word must have wrapped before its end for there to be a second shown line in the
        // first paragraph.
        QVERIFY2(wrap > 20 && wrap < 60, qPrintable(QString::number(wrap)));
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(box)->textInterface();
        struct Line {
            QString text;
            int start, end;
        };
        auto at = [reader](int offset) {
            Line line;
            line.text = reader->textAtOffset(offset, QAccessible::LineBoundary, &line.start, &line.end);
            return line;
        };
        auto after = [reader](int offset) {
            Line line;
            line.text = reader->textAfterOffset(offset, QAccessible::LineBoundary, &line.start, &line.end);
            return line;
        };
        auto before = [reader](int offset) {
            Line line;
            line.text = reader->textBeforeOffset(offset, QAccessible::LineBoundary, &line.start, &line.end);
            return line;
        };
        // Gives an empty string for a match and otherwise a message with both lines, so that a
        // failure shows text and offsets at once.
        auto expect = [](const Line &line, const QString &text, int start, int end) {
            return line.text == text && line.start == start && line.end == end
                ? QString()
                : QStringLiteral("\"%1\" %2..%3, not \"%4\" %5..%6").arg(line.text).arg(line.start).arg(line.end).arg(text).arg(start).arg(end);
        };
        // The paragraph's two shown lines as the layout splits it; together they are the 60
        // letters.
        const QString first(wrap, u'A'), second(60 - wrap, u'A');
        QUENNIX_EXPECT_EMPTY(expect(at(0), first, 0, wrap));
        QUENNIX_EXPECT_EMPTY(expect(at(wrap - 1), first, 0, wrap));
        // The wrap itself is no character, so this offset is the first letter of the second line.
        QUENNIX_EXPECT_EMPTY(expect(at(wrap), second, wrap, 60));
        QUENNIX_EXPECT_EMPTY(expect(at(62), QStringLiteral("BC"), 61, 63));
        QUENNIX_EXPECT_EMPTY(expect(after(0), second, wrap, 60));
        // From the paragraph's last shown line to the next paragraph: the break at 60 is skipped.
        QUENNIX_EXPECT_EMPTY(expect(after(wrap), QStringLiteral("BC"), 61, 63));
        // Nothing comes after the last line or before the first; both give an empty text and -1
        // for the ends.
        QUENNIX_EXPECT_EMPTY(expect(after(61), QString(), -1, -1));
        QUENNIX_EXPECT_EMPTY(expect(before(61), second, wrap, 60));
        QUENNIX_EXPECT_EMPTY(expect(before(wrap), first, 0, wrap));
        QUENNIX_EXPECT_EMPTY(expect(before(3), QString(), -1, -1));
    }

    void adapterSeesLineBreaksAsCrLf()
    {
        QPlainTextEdit box;
        QSignalSpy changes(&box, &QPlainTextEdit::textChanged);
        textbox::setText(box, QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(textbox::text(box), QStringLiteral("A\r\nB\r\n"));
        // The document holds each of the two breaks as one position, but the adapter counts CR and
        // LF: 2 + 2 * 2 = 6.
        QCOMPARE(textbox::length(box), 6);
        textbox::setText(box, QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(changes.size(), 1);  // the same text again is no change
        textbox::append(box, QStringLiteral("C"));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(textbox::text(box), QStringLiteral("A\r\nB\r\nC"));
        // QPlainTextEdit::toPlainText() gives a no-break space as a plain one, so reading the box
        // through it alone would lose these characters.
        textbox::setText(box, QString(3, QChar(0xA0)));  // kept as typed, not turned into spaces
        QCOMPARE(textbox::text(box), QString(3, QChar(0xA0)));
    }

    // The box replaces only the part that differs; the result must be the new text exactly.
    void setTextReplacesTheWholeText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty to text") << "" << "41.";
        QTest::newRow("text to empty") << "41.42." << "";
        QTest::newRow("append") << "41." << "41.42.";
        // Only the 2 differs from the A: "41.4" before it and ".43." after it are the same in both
        // texts.
        QTest::newRow("middle") << "41.42.43." << "41.4A.43.";
        // The new text matches the old one's first three letters and its last three as well. The
        // two matches together are longer than the new text, so they must not overlap.
        QTest::newRow("repeated tail") << "ABCABC" << "ABC";
        QTest::newRow("break replaced") << "A\r\nB" << "AB";
        QTest::newRow("break inserted") << "AB" << "A\r\nB";
        // Again an overlap, this time with breaks, where a match must not end between a CR and its
        // LF, which are one position in the document.
        QTest::newRow("one of two breaks") << "A\r\n\r\nB" << "A\r\nB";
        QTest::newRow("after a break") << "A\r\nB" << "A\r\nC";
        QTest::newRow("break at the end") << "A\r\n" << "A\r\nB\r\n";
        QTest::newRow("heading to listing") << "ASCii HEX VALUES\r\n" << "41.D.A.";
    }

    void setTextReplacesTheWholeText()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QPlainTextEdit box;
        textbox::setText(box, before);
        QCOMPARE(textbox::text(box), before);
        // Connected after the first setText(), so it counts the second alone. The two texts differ
        // in every row, so one signal is due.
        QSignalSpy changes(&box, &QPlainTextEdit::textChanged);
        textbox::setText(box, after);
        QCOMPARE(textbox::text(box), after);
        QCOMPARE(textbox::length(box), after.size());
        QCOMPARE(changes.size(), 1);
        // Text set by the program leaves nothing to undo, even though the box had other text
        // before.
        QVERIFY(!box.document()->isUndoAvailable());
    }

    // Whichever modifier is held, Return and the keypad's Enter type a line break.
    void shiftReturnTypesALineBreak_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // A plain Qt text edit inserts U+2028 for this key, which is not the paragraph break that
        // Return makes.
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << (Qt::ShiftModifier | Qt::KeypadModifier);
        QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier);
    }
    void shiftReturnTypesALineBreak()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        auto window = startWindow<TextWindow>();
        QTest::keyClick(vText(*window), 'A');
        QTest::keyClick(vText(*window), Qt::Key(key), modifiers);
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("A\r\n"));
        // Shows the break as the codes D and A without a leading zero, so the listing got a real
        // CR LF.
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A."));
    }

    // The input box breaks its lines at word boundaries, as a desktop's multi-line box does, and
    // inside a word only where it is longer than a line; so again after a word too long to wrap at
    // its ends has come and gone.
    void inputBoxWrapsAtWordBoundaries()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        // Reads up to three shown lines of the first paragraph from its layout, each cut from the
        // paragraph's text by its start and length.
        auto firstLines = [box] {
            QStringList lines;
            const QTextBlock block = box->document()->firstBlock();
            const QTextLayout &layout = *block.layout();
            for (int line = 0; line < std::min(layout.lineCount(), 3); ++line)
                lines << block.text().mid(layout.lineAt(line).textStart(), layout.lineAt(line).textLength());
            return lines;
        };
        // Twelve characters eight times, 96 in all, with a space after each word at which a line
        // may break.
        const QString words = QStringLiteral("HELLO WORLD ").repeated(8);
        // The second round first fills the box with a single word of 5000 letters and then types
        // the same words over it.
        for (const QString &before : {QString(), QString(5000, u'X')}) {
            box->selectAll();
            paste(box, before);
            box->selectAll();
            type(box, words);
            // Asking for the block's rectangle makes the layout compute its lines now, so
            // firstLines() does not read an outdated layout.
            box->document()->documentLayout()->blockBoundingRect(box->document()->firstBlock());  // laid out
            const QStringList lines = firstLines();
            QVERIFY2(lines.size() == 3, qPrintable(lines.join(u'|')));
            // Each line must end with a whole word and its space; a word cut in the middle would
            // end it otherwise.
            for (const QString &line : lines)
                QVERIFY2(line.endsWith(QStringLiteral("WORLD ")) || line.endsWith(QStringLiteral("HELLO ")), qPrintable(lines.join(u'|')));
        }
        paste(box, QString(100, u'Y'));  // longer than a line: broken inside
        QVERIFY(box->document()->lastBlock().layout()->lineCount() > 1);
    }

    // What an input method commits lands with real line breaks, replacing what it says it replaces.
    void inputMethodCommitsLineBreaks()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("AZ"));
        // Text still being composed: it is shown in the box but is not yet part of its text.
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent committed;
        // The start is relative to the caret: -1 with length 1 is the Z. The event carries no
        // composing text, so it also ends the composition.
        committed.setCommitString(QStringLiteral("X\u2028Y"), -1, 1);  // replaces the Z before the caret
        QApplication::sendEvent(box, &committed);
        // A, X, CR, LF and Y: five characters, the separator having become a break and the
        // composed x gone.
        QCOMPARE(textbox::text(*box), QStringLiteral("AX\r\nY"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("5"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.58.D.A.59."));
    }

    // A paste or drop asks its source for the text once: a source that serves it once, or other
    // text the second time, still gives the box, the listing and the read-outs one text.
    void pasteReadsItsSourceOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("served");  // the answer to each read, then nothing
        // Every source is tried by both ways in, which makes four rows.
        for (const char *how : {"pasted", "dropped"}) {
            QTest::addRow("%s, served once", how) << QString::fromLatin1(how) << QStringList{QStringLiteral("A\u2028B")};
            QTest::addRow("%s, other text the second time", how)
                << QString::fromLatin1(how) << QStringList{QStringLiteral("A\u2028B"), QStringLiteral("XYZ")};
        }
    }
    void pasteReadsItsSourceOnce()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, served);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        auto source = std::make_unique<ChangingMimeData>(served);
        // Keeps access to the counter once the clipboard has taken over the object; it stays there
        // to the end of the test, as nothing else is copied.
        const ChangingMimeData &read = *source;
        if (how == QLatin1String("pasted")) {
            // The clipboard takes ownership, hence release(); the drop below leaves the object
            // with this test.
            QApplication::clipboard()->setMimeData(source.release());
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            const QPoint at = box->viewport()->rect().center();
            // A drop comes after an enter and a move, as in a real drag. All three events carry
            // the same source, so a read during the first two would count as well.
            QDragEnterEvent enter(at, Qt::CopyAction, source.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, source.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &move);
            QDropEvent dropped(at, Qt::CopyAction, source.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &dropped);
        }
        // Exactly one: with none the text could not have arrived, and a second would get other
        // text or nothing.
        QCOMPARE(read.reads, 1);
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nB"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("4"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A.42."));
        // One cell for each of the four characters: A is 0x41 - 0x20 = 33 and B is 34, while CR
        // and LF each show as 80, the number after those of the 80 console characters, 0 to 79.
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 80, 80, 34}));
    }


    // However it arrives, a line or paragraph separator is the box's line break.
    void separatorsBecomeLineBreaks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QChar>("separator");
        // Three ways in and two separators give six rows, named like "typed U+2028".
        for (const char *how : {"typed", "pasted", "dropped"})
            for (char16_t separator : {u'\u2028', u'\u2029'})
                QTest::addRow("%s U+%04X", how, unsigned(separator)) << QString::fromLatin1(how) << QChar(separator);
    }

    void separatorsBecomeLineBreaks()
    {
        QFETCH(QString, how);
        QFETCH(QChar, separator);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("A"));
        // The separator leads, so it meets the A that is already in the box.
        const QString text = QString(separator) + u'B';
        if (how == QLatin1String("typed")) {
            // No key stands for a separator, so the event has an unknown key and carries the
            // character as its text.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(separator), Qt::NoModifier);
            type(box, QStringLiteral("B"));
        } else if (how == QLatin1String("pasted")) {
            paste(box, text);
        } else {
            drop(box, text);
        }
        // The same for all six rows: the separator itself is gone, and the length read-out counts
        // the break as two.
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nB"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("4"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A.42."));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 80, 80, 34}));
    }
};

// Starts a QApplication and runs the private slots, pairing each test with the slot of the same
// name ending in _data. The moc output is included below because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestTextBoxes)
#include "tst_text_boxes.moc"
