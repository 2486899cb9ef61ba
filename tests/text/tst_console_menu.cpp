/*
 * Tests the context menus of the input box and the listing box: copying the text as assembler or C
 * data, pasting such source, inserting console symbols, and opening the help and the About box.
 * The tests start a fresh window, act on a menu in a callback handed to withContextMenu, and
 * afterwards read the text boxes, the clipboard, the message boxes and the undo history. The
 * helpers fetch columns of the current row by name, so a table must define the columns its helper
 * reads. Whatever writes to the clipboard runs under a guard from clipboardKept, taken before the
 * first write.
 */
#include "Announcement.h"
#include "ContextMenu.h"
#include "MessageBoxes.h"
#include "SilentMimeData.h"
#include "TextBox.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

using namespace support;

namespace {

// Opens the box's context menu, picks the entry `entry` and gives what the clipboard then holds;
// the menu's entries go to `entries`.
QString copyThroughContextMenu(QPlainTextEdit *box, const QString &entry, QStringList *entries = nullptr)
{
    // The guard goes after the return value has been built, so the caller gets the copied text
    // although the clipboard is put back.
    const auto kept = clipboardKept();
    // This marker replaces older clipboard content, so a copy that never happened cannot pass for
    // one that did.
    QApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    // The clipboard is read straight after this call, so the callback has to have run by the time
    // it returns. An empty `entry` matches no action that carries a text, which lets
    // contextMenuKeepsTheBoxsOwnEntries use the function just to list a menu.
    withContextMenu(box, MenuOpening::RightClick, [entry, entries](QMenu &menu) {
        if (entries)
            *entries = entriesOf(menu);
        for (QAction *action : menu.actions()) {
            if (action->text() == entry)
                action->trigger();
        }
    });
    return QApplication::clipboard()->text();
}

// The columns that both tables of pastes from source have: the input box's text and selection,
// the clipboard and the box whose menu pastes; then the input box's text and caret afterwards.
void addSourcePasteColumns()
{
    // Rows stream their values in this order. A table with a column of its own, such as "error",
    // adds it after this call, and its value then comes last in the row.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");  // a document position: a line break is one
}

// The window of the row: `typed` typed into the input box and then selected in it.
std::unique_ptr<TextWindow> startWithSelection()
{
    // QFETCH reads the current row by column name in whichever function it stands, so this serves
    // tests whose table was set up with addSourcePasteColumns.
    QFETCH(QString, typed);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    auto window = startWindow<TextWindow>();
    // Real keys rather than setPlainText, which would clear the undo history that the callers look
    // at.
    type(vText(*window), typed);
    // Selection offsets count a line break as two characters, CR and LF. With "A\nB" typed, start
    // 1 and length 2 select just the break, and start 3 is the place before B. The "caret" column
    // counts the same break as one.
    textbox::select(*vText(*window), selectionStart, selectionLength);
    return window;
}

// Chooses "Paste assembler or C data" from the menu of the row's box with its clipboard.
void pasteSourceThroughMenu(TextWindow &window)
{
    QFETCH(QString, box);
    QFETCH(QString, clipboard);
    // The clipboard is not put back here; the calling test holds the guard. `box` names the box
    // whose menu opens, while the tests expect the text in the input box.
    QApplication::clipboard()->setText(clipboard);
    withContextMenu(control<QPlainTextEdit>(window, qPrintable(box)), MenuOpening::RightClick,
                    [](QMenu &menu) { choose(menu, {QStringLiteral("Paste assembler or C &data")}); });
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot with a "_data" twin once for every row the
// twin adds. The class has no data members, so the tests share no state through it.
class TestConsoleMenu : public QObject {
    Q_OBJECT

private slots:
    void contextMenusCopyTheInputForTheConsole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("said");  // to a listener, once the copy is on the clipboard
        QTest::newRow("input box, assembler") << "vText" << "Copy as &assembler data" << "HI\n!"
                                              << "; no console glyph: $0D $0A at positions 3-4\n\tFCC \"HI\"\n\tFCB $0D,$0A\n\tFCC \"!\"\n\tFCB $80\n"
                                              << "The text is on the clipboard as assembler data, 5 lines";
        // The same bytes written in octal: \015\012 is $0D $0A and \200 is $80. The comment and
        // the literal make the 2 lines.
        QTest::newRow("input box, C") << "vText" << "Copy as C &string" << "HI\n!"
                                      << "/* no console glyph: $0D $0A at positions 3-4 */\n\"HI\\015\\012!\\200\""
                                      << "The text is on the clipboard as a C string, 2 lines";
        // The text is set in the input box, so the listing box's menu has to copy that text and
        // not the listing.
        QTest::newRow("listing box, assembler") << "db" << "Copy as &assembler data" << "HI" << "\tFCC \"HI\"\n\tFCB $80\n"
                                                << "The text is on the clipboard as assembler data, 2 lines";
        QTest::newRow("listing box, C") << "db" << "Copy as C &string" << "HI" << "\"HI\\200\""
                                        << "The text is on the clipboard as a C string, 1 line";
        // An empty input still gives the closing byte, not an empty clipboard.
        QTest::newRow("empty input") << "db" << "Copy as C &string" << "" << "\"\\200\""
                                     << "The text is on the clipboard as a C string, 1 line";
        // Neighbouring characters without a glyph are reported as one range, and all 400
        // characters must reach the copy.
        QTest::newRow("past the length limit") << "vText" << "Copy as C &string" << QString(400, u'x')
                                               << "/* no console glyph: x at positions 1-400 */\n\"" + QString(400, u'x') + "\\200\""
                                               << "The text is on the clipboard as a C string, 2 lines";
    }

    void contextMenusCopyTheInputForTheConsole()
    {
        QFETCH(QString, box);
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        QFETCH(QString, said);
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(text);
        // Taken after the text is set, so that the last check sees just what the copy itself did
        // to the listing.
        const QString listing = textbox::text(*db(*window));
        // The announcement is a child of the input box, also when the listing box's menu makes the
        // copy.
        auto *announcement = vText(*window)->findChild<Announcement *>(QStringLiteral("copied"));
        QVERIFY(announcement);
        // The spy has to exist before the copy, as it records no earlier signals.
        QSignalSpy spoken(announcement, &Announcement::spoken);
        QCOMPARE(copyThroughContextMenu(control<QPlainTextEdit>(*window, qPrintable(box)), entry), copied);
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(spoken.first().first().toString(), said);
        QCOMPARE(textbox::text(*vText(*window)), QString(text).replace(u'\n', QStringLiteral("\r\n")));
        QCOMPARE(textbox::text(*db(*window)), listing);
    }

    // The box's own entries stay, and no other entry uses the access keys of the console's entries;
    // only the input box's menu inserts symbols, as it is where they go.
    void contextMenuKeepsTheBoxsOwnEntries()
    {
        auto window = startWindow<TextWindow>();
        QStringList entries;
        copyThroughContextMenu(vText(*window), QString(), &entries);
        // Seven entries of the box and six added ones. Separators are not in this list, although
        // the menu has them. The size is checked first because the later at(3) needs that many
        // entries.
        QVERIFY2(entries.size() == 13, qPrintable(entries.join(u'|')));
        QCOMPARE(entries.mid(7), (QStringList{QStringLiteral("Copy as &assembler data"), QStringLiteral("Copy as C &string"),
                                              QStringLiteral("Paste assembler or C &data"), QStringLiteral("&Insert console symbol"),
                                              QStringLiteral("&Help\tF1"), QStringLiteral("About &Quennix")}));
        QCOMPARE(entries.at(3), QStringLiteral("&Copy\tCtrl+C"));
        // An access key is the letter after "&", in either case. The six letters are those marked
        // in the added entries, from "&assembler" to "&Quennix"; a second use of one would make
        // its key ambiguous.
        for (const QString &own : entries.mid(0, 7)) {
            for (const char *key : {"&a", "&s", "&d", "&i", "&h", "&q"})
                QVERIFY2(!own.contains(QLatin1String(key), Qt::CaseInsensitive), qPrintable(own));
        }
        QStringList listingEntries;
        copyThroughContextMenu(db(*window), QString(), &listingEntries);
        // How many entries the listing box has of its own is left open, so the comparison counts
        // from the end. Fewer than five would make the start index negative.
        QVERIFY2(listingEntries.size() >= 5, qPrintable(listingEntries.join(u'|')));
        QCOMPARE(listingEntries.mid(listingEntries.size() - 5),
                 (QStringList{QStringLiteral("Copy as &assembler data"), QStringLiteral("Copy as C &string"),
                              QStringLiteral("Paste assembler or C &data"), QStringLiteral("&Help\tF1"),
                              QStringLiteral("About &Quennix")}));
    }

    // Both boxes' menus end with the help and the About box, after a separator, each picked from
    // the keyboard by its access key.
    void contextMenusShowTheHelpAndTheAboutBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("input box, help") << "vText" << int(Qt::Key_H) << "help" << "Cells past the end of the text";
        QTest::newRow("input box, about") << "vText" << int(Qt::Key_Q) << "about" << "Quennix 1.00";
        QTest::newRow("listing box, help") << "db" << int(Qt::Key_H) << "help" << "Cells past the end of the text";
        QTest::newRow("listing box, about") << "db" << int(Qt::Key_Q) << "about" << "Quennix 1.00";
    }
    void contextMenusShowTheHelpAndTheAboutBox()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(QStringLiteral("HI"));
        // Created before the menu opens, so that its timer already runs when the box appears and
        // can read and close it.
        MessageBoxes boxes;
        bool separated = false;
        withContextMenu(control<QPlainTextEdit>(*window, qPrintable(box)), MenuOpening::MenuKey, [key, &separated](QMenu &menu) {
            const QList<QAction *> actions = menu.actions();
            // With help and About as the last two actions, the separator is third from the end.
            // The size test keeps the index from going below zero.
            separated = actions.size() > 2 && actions.at(actions.size() - 3)->isSeparator();
            QTest::keyClick(&menu, Qt::Key(key));
        });
        // The box may open after the menu has closed, and it is recorded on a timer tick, so the
        // comparison is retried while events run. Once the name is there the text is too, because
        // one tick stores both.
        QTRY_COMPARE(boxes.objectNames, QStringList{shown});
        QVERIFY(separated);
        QVERIFY2(boxes.texts.first().contains(text), qPrintable(boxes.texts.first()));
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("HI"));
    }

    // The string that the source describes, as a paste puts it: in place of the selection, one
    // step to undo.
    void contextMenusPasteSourceData_data()
    {
        addSourcePasteColumns();
        // The caret is at 2, so HI gives "ABHI" with the caret at 4. The closing $80 is not
        // inserted.
        QTest::newRow("input box, assembler at the caret") << "vText" << "AB" << 2 << 0 << "\tFCC \"HI\"\n\tFCB $80\n" << "ABHI" << 4;
        // Start 1 and length 2 select BC. The label TITLE is passed over, $58 is X, and XY in
        // place of BC gives "AXYD".
        QTest::newRow("input box, in place of the selection") << "vText" << "ABCD" << 1 << 2 << "TITLE FCB $58,'Y'" << "AXYD" << 3;
        // The mnemonic may be in lower case, and a character other than the quote may delimit the
        // FCC string, here "/".
        QTest::newRow("in place of a line break") << "vText" << "A\nB" << 1 << 2 << "\tfcc /-/" << "A-B" << 2;
        // The neighbouring literals are joined and \x31 is the digit 1. After A come 1, the break
        // and 2, so the caret is at document position 4, while the text has 6 characters.
        QTest::newRow("listing box, C, into the input box") << "db" << "AB" << 1 << 0 << "\"\\x31\\r\\n\" \"2\"" << "A1\r\n2B" << 4;
        QTest::newRow("a copy with its comment") << "vText" << "" << 0 << 0 << "; no console glyph: x at position 1\n\tFCB $78\n\tFCB $80\n" << "x" << 1;
    }

    void contextMenusPasteSourceData()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        const auto kept = clipboardKept();
        auto window = startWithSelection();
        QPlainTextEdit *input = vText(*window);
        const QString before = textbox::text(*input);
        // It closes a refusal message too, should one appear, and the check below then reports its
        // text.
        MessageBoxes messages;
        pasteSourceThroughMenu(*window);
        QCOMPARE(textbox::text(*input), text);
        QCOMPARE(txtLen(*window)->text(), QString::number(text.size()));
        QCOMPARE(messages.informativeTexts, QStringList());
        QCOMPARE(input->textCursor().position(), caret);
        // A single undo must take back the inserted text and restore the replaced selection
        // together.
        input->undo();
        QCOMPARE(textbox::text(*input), before);
    }

    // From source that cannot be read all, a message naming what could not be read, and nothing
    // else: no change, no step to undo, the selection as it was.
    void contextMenusRefuseUnreadableSource_data()
    {
        addSourcePasteColumns();
        // Added after the shared columns, so the message stands last in each row.
        QTest::addColumn<QString>("error");
        // The first line alone would be readable as A; the error on the second must keep that from
        // being pasted as well. Lines are counted from 1.
        QTest::newRow("bad assembler on line 2") << "vText" << "AB" << 0 << 1 << "\tFCB $41\n\tFCB -200" << "AB" << 1
                                                 << "line 2: -200 is below -128, not a byte";
        QTest::newRow("bad C from the listing box") << "db" << "AB" << 1 << 1 << "\"A\\q\"" << "AB" << 2 << "line 1: \"\\q\" is not an escape of C";
        // An empty text gets the usual refusal with a reason, unlike the clipboard in
        // pasteFromAClipboardThatCannotBeRead, which gets another message and no reason.
        QTest::newRow("empty clipboard") << "vText" << "AB" << 2 << 0 << "" << "AB" << 2
                                         << "the clipboard holds no text";
    }

    void contextMenusRefuseUnreadableSource()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, error);
        const auto kept = clipboardKept();
        auto window = startWithSelection();
        QPlainTextEdit *input = vText(*window);
        // The counts and the spy start after the typing, so they cover the paste alone.
        const int undoSteps = input->document()->availableUndoSteps();
        const int anchor = input->textCursor().anchor();
        QSignalSpy changes(input, &QPlainTextEdit::textChanged);
        MessageBoxes messages;
        pasteSourceThroughMenu(*window);
        QCOMPARE(textbox::text(*input), text);
        QCOMPARE(txtLen(*window)->text(), QString::number(text.size()));
        QCOMPARE(messages.informativeTexts, QStringList{error});
        QCOMPARE(messages.titles, QStringList{QStringLiteral("Paste assembler or C data")});
        QCOMPARE(messages.texts, QStringList{QStringLiteral("The clipboard holds no assembler or C data that can be pasted; nothing was pasted.")});
        QCOMPARE(changes.size(), 0);
        QCOMPARE(input->document()->availableUndoSteps(), undoSteps);
        // Anchor and position together show that the selection kept both its extent and its
        // direction.
        QCOMPARE(input->textCursor().anchor(), anchor);
        QCOMPARE(input->textCursor().position(), caret);
    }

    // Source that describes the text the box already holds, or its selection, changes nothing:
    // no change of the text, so nothing that the text change redraws is drawn again.
    void pasteThatChangesNothingLeavesTheBoxAlone_data()
    {
        addSourcePasteColumns();
        // Nothing is selected and the source describes no characters, so there is nothing to
        // replace.
        QTest::newRow("empty string at the caret") << "vText" << "AB" << 1 << 0 << "\tFCC \"\"\n" << "AB" << 1;
        // A replaced by A would look the same in the text, but a real edit would show in the
        // signal count and the undo steps.
        QTest::newRow("the selection itself") << "db" << "AB" << 0 << 1 << "\"A\"" << "AB" << 1;
    }
    void pasteThatChangesNothingLeavesTheBoxAlone()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        const auto kept = clipboardKept();
        auto window = startWithSelection();
        QPlainTextEdit *input = vText(*window);
        const int undoSteps = input->document()->availableUndoSteps();
        QSignalSpy changes(input, &QPlainTextEdit::textChanged);
        MessageBoxes messages;
        pasteSourceThroughMenu(*window);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(textbox::text(*input), text);
        QCOMPARE(messages.texts, QStringList());
        QCOMPARE(input->document()->availableUndoSteps(), undoSteps);
        QCOMPARE(input->textCursor().position(), caret);
    }

    // A clipboard that offers no text, or whose owner does not answer, is asked once, from the
    // menu's opening to the message, which says that it could not be read.
    void pasteFromAClipboardThatCannotBeRead()
    {
        const auto kept = clipboardKept();
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *input = vText(*window);
        // Typed before the silent clipboard is set, so that no request made while typing is
        // counted.
        type(input, QStringLiteral("AB"));
        int requests = 0;
        // The clipboard takes ownership of the object.
        QApplication::clipboard()->setMimeData(new SilentMimeData(requests));
        MessageBoxes messages;
        withContextMenu(input, MenuOpening::RightClick,
                        [](QMenu &menu) { choose(menu, {QStringLiteral("Paste assembler or C &data")}); });
        QCOMPARE(requests, 1);
        QCOMPARE(messages.texts, QStringList{QStringLiteral("The clipboard could not be read: it holds no text, or the program "
                                                            "that owns it did not answer; nothing was pasted.")});
        // One message with an empty informative text; an empty list would mean that no message was
        // shown.
        QCOMPARE(messages.informativeTexts, QStringList{QString()});
        QCOMPARE(textbox::text(*input), QStringLiteral("AB"));
    }

    // Each of the 80 console characters, by group, named as the palette names it.
    void symbolSubmenuHoldsTheConsolesCharacters()
    {
        auto window = startWindow<TextWindow>();
        QStringList groups;
        QList<QStringList> entries;
        withContextMenu(vText(*window), MenuOpening::RightClick, [&groups, &entries](QMenu &menu) {
            for (QAction *action : menu.actions()) {
                if (action->text() == QStringLiteral("&Insert console symbol") && action->menu()) {
                    groups = entriesOf(*action->menu());
                    // A group without a submenu gives an empty list, so the size checks below fail
                    // instead of a null menu being read.
                    for (QAction *group : action->menu()->actions())
                        entries << (group->menu() ? entriesOf(*group->menu()) : QStringList());
                }
            }
        });
        QCOMPARE(groups, (QStringList{QStringLiteral("&Digits and punctuation"), QStringLiteral("&Letters"), QStringLiteral("&Picture symbols")}));
        QCOMPARE(entries.size(), 3);
        // The 38 are 0x20 to 0x40, which is 33, and 0x5B to 0x5F, which is 5. That is why index 32
        // is 0x40 and index 33 jumps to 0x5B. With 26 letters and the 16 from 0x60 to 0x6F they
        // make 80.
        QCOMPARE(entries[0].size(), 38);
        QCOMPARE(entries[1].size(), 26);
        QCOMPARE(entries[2].size(), 16);
        QCOMPARE(entries[0].first(), QStringLiteral("0x20 space, key Space"));
        // In a menu text "&&" shows as one ampersand; a single one would mark an access key.
        QCOMPARE(entries[0][6], QStringLiteral("0x26 ampersand, key &&"));
        QCOMPARE(entries[0][32], QStringLiteral("0x40 at sign, key @"));
        QCOMPARE(entries[0][33], QStringLiteral("0x5B left square bracket, key ["));
        QCOMPARE(entries[0].last(), QStringLiteral("0x5F underscore, key _"));
        QCOMPARE(entries[1].first(), QStringLiteral("0x41 capital letter A, key A"));
        QCOMPARE(entries[1].last(), QStringLiteral("0x5A capital letter Z, key Z"));
        QCOMPARE(entries[2].first(), QStringLiteral("0x60 car seen from the side, key `"));
        QCOMPARE(entries[2][1], QStringLiteral("0x61 arrow pointing up, key a"));
        QCOMPARE(entries[2][7], QStringLiteral("0x67 copyright sign, letter C inside a ring, key g"));
        QCOMPARE(entries[2][12], QStringLiteral("0x6C infinity sign, two small rings side by side, joined in the middle, key l"));
        QCOMPARE(entries[2].last(), QStringLiteral("0x6F full block, solid block, all eight columns wide, key o"));

        // Every entry inserts its own character, and together they are the 80.
        QString inserted;
        for (qsizetype group = 0; group < groups.size(); ++group) {
            for (const QString &entry : entries[group]) {
                // The box is emptied each time, so length 1 and the character at 0 belong to the
                // entry just chosen.
                textbox::setText(*vText(*window), QString());
                withContextMenu(vText(*window), MenuOpening::RightClick, [&](QMenu &menu) { choose(menu, {QStringLiteral("&Insert console symbol"), groups[group], entry}); });
                QCOMPARE(textbox::length(*vText(*window)), 1);
                const QChar character = textbox::text(*vText(*window)).at(0);
                inserted += character;
                // The expected prefix is built from the inserted character: for "o" the number
                // gives "0x6f ", upper case makes it "0X6F ", and the replacement restores the
                // small x.
                QVERIFY2(entry.startsWith(QStringLiteral("0x%1 ").arg(character.unicode(), 2, 16).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x"))), qPrintable(entry));
            }
        }
        // In the order of the groups, so the characters from "[" to "_" come before the letters.
        QCOMPARE(inserted, QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_ABCDEFGHIJKLMNOPQRSTUVWXYZ`abcdefghijklmno"));
    }

    // As a typed key would: at the caret or in place of the selection, one step to undo, and the
    // focus stays in the input box; the palette's images never take it.
    void symbolSubmenuInsertsAtTheCaret_data()
    {
        // The texts to choose one after another: the submenu, the group, the entry.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        const QString symbols = QStringLiteral("&Insert console symbol");
        QTest::newRow("space between") << QStringList{symbols, "&Digits and punctuation", "0x20 space, key Space"} << "AB" << 1 << 0 << "A B" << 2;
        QTest::newRow("ampersand at the end") << QStringList{symbols, "&Digits and punctuation", "0x26 ampersand, key &&"} << "AB" << 2 << 0 << "AB&" << 3;
        QTest::newRow("letter at the start") << QStringList{symbols, "&Letters", "0x51 capital letter Q, key Q"} << "AB" << 0 << 0 << "QAB" << 1;
        // The arrow has the code of the letter a, so replacing BC gives "AaD".
        QTest::newRow("arrow in place of the selection") << QStringList{symbols, "&Picture symbols", "0x61 arrow pointing up, key a"} << "ABCD" << 1 << 2 << "AaD" << 2;
        // Offset 3 lies behind A, CR and LF. The caret ends at document position 3, after A, the
        // break and the inserted o.
        QTest::newRow("block after a line break") << QStringList{symbols, "&Picture symbols", "0x6F full block, solid block, all eight columns wide, key o"}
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
        withContextMenu(input, MenuOpening::RightClick, [&path](QMenu &menu) { choose(menu, path); });
        QCOMPARE(textbox::text(*input), text);
        QCOMPARE(input->textCursor().position(), caret);
        QVERIFY(!input->textCursor().hasSelection());
        QCOMPARE(window->focusWidget(), input);
        // With this policy neither a click nor the Tab key can move the focus to the images.
        QCOMPARE(vec(*window)->focusPolicy(), Qt::NoFocus);
        input->undo();
        QCOMPARE(textbox::text(*input), before);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestConsoleMenu)
#include "tst_console_menu.moc"
