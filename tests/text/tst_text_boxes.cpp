#include "support/TextWindow.h"
#include "support/UserInput.h"
#include "text/TextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <memory>

using namespace support;

namespace {

// A drag's or the clipboard's data whose text is another at every read, and none once its answers
// have run out, as some clipboard owners serve it.
class ChangingMimeData : public QMimeData {
public:
    explicit ChangingMimeData(QStringList served) : served_(std::move(served)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    mutable int reads = 0;

protected:
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        if (format != QLatin1String("text/plain"))
            return {};
        const int read = reads++;
        return read < served_.size() ? QVariant(served_[read]) : QVariant();
    }

private:
    QStringList served_;
};

// Opens the box's context menu as a right-click does, picks the entry `entry` and gives what the
// clipboard then holds; the menu's entries before the pick go to `entries`.
QString copyThroughContextMenu(QPlainTextEdit *box, const QString &entry, QStringList *entries = nullptr)
{
    QApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    QTimer::singleShot(0, box, [entry, entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (entries && !action->isSeparator())
                *entries << action->text();
        }
        for (QAction *action : menu->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
        menu->close();
    });
    const QPoint inside(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(box->viewport(), &event);
    return QApplication::clipboard()->text();
}

}  // namespace

class TestTextBoxes : public QObject {
    Q_OBJECT

private slots:
    void contextMenusCopyTheInputForTheConsole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");
        QTest::newRow("input box, assembler") << "vText" << "Copy as &assembler data" << "HI\n!" << "\tFCC \"HI\"\n\tFCB $0D\n\tFCB $0A\n\tFCC \"!\"\n\tFCB $80\n";
        QTest::newRow("input box, C") << "vText" << "Copy as C &string" << "HI\n!" << "\"HI\\015\\012!\\200\"";
        QTest::newRow("listing box, assembler") << "db" << "Copy as &assembler data" << "HI" << "\tFCC \"HI\"\n\tFCB $80\n";
        QTest::newRow("listing box, C") << "db" << "Copy as C &string" << "HI" << "\"HI\\200\"";
        QTest::newRow("empty input") << "db" << "Copy as C &string" << "" << "\"\\200\"";
        QTest::newRow("past the length limit") << "vText" << "Copy as C &string" << QString(400, u'x') << "\"" + QString(400, u'x') + "\\200\"";
    }

    void contextMenusCopyTheInputForTheConsole()
    {
        QFETCH(QString, box);
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(text);
        const QString listing = textbox::text(*db(*window));
        QCOMPARE(copyThroughContextMenu(control<QPlainTextEdit>(*window, qPrintable(box)), entry), copied);
        QCOMPARE(textbox::text(*vText(*window)), QString(text).replace(u'\n', QStringLiteral("\r\n")));
        QCOMPARE(textbox::text(*db(*window)), listing);
    }

    // The box's own entries stay, and no other entry uses the access keys A and S of the copies.
    void contextMenuKeepsTheBoxsOwnEntries()
    {
        auto window = startWindow<TextWindow>();
        QStringList entries;
        copyThroughContextMenu(vText(*window), QString(), &entries);
        QVERIFY2(entries.size() == 9, qPrintable(entries.join(u'|')));
        QCOMPARE(entries.mid(7), (QStringList{QStringLiteral("Copy as &assembler data"), QStringLiteral("Copy as C &string")}));
        QCOMPARE(entries.at(3), QStringLiteral("&Copy\tCtrl+C"));
        for (const QString &own : entries.mid(0, 7)) {
            QVERIFY2(!own.contains(QStringLiteral("&a"), Qt::CaseInsensitive), qPrintable(own));
            QVERIFY2(!own.contains(QStringLiteral("&s"), Qt::CaseInsensitive), qPrintable(own));
        }
    }

    void textBoxesExplainThemselves_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("input box") << "vText" << "Input text"
                                   << "The text to preview: a text of up to 399 characters is drawn in the preview above";
        QTest::newRow("listing box") << "db" << "Hex listing"
                                     << "The hexadecimal code of every character of the input text, each followed by a full stop";
        QTest::newRow("length") << "txtLen" << "Length"
                                << "The number of characters of the input text, in decimal, a line break counting two; "
                                   "only texts of up to 399 characters are drawn";
        QTest::newRow("last code") << "txtASCii" << "Last code"
                                   << "The hexadecimal code of the last character of the input text";
    }

    void textBoxesExplainThemselves()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, explanation);
        TextWindow window;
        QWidget *control = support::control<QWidget>(window, qPrintable(box));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), explanation);
        QCOMPARE(control->toolTip(), explanation);
    }

    void adapterSeesLineBreaksAsCrLf()
    {
        QPlainTextEdit box;
        QSignalSpy changes(&box, &QPlainTextEdit::textChanged);
        textbox::setText(box, QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(textbox::text(box), QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(textbox::length(box), 6);
        textbox::setText(box, QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(changes.size(), 1);  // the same text again is no change
        textbox::append(box, QStringLiteral("C"));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(textbox::text(box), QStringLiteral("A\r\nB\r\nC"));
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
        QTest::newRow("middle") << "41.42.43." << "41.4A.43.";
        QTest::newRow("repeated tail") << "ABCABC" << "ABC";
        QTest::newRow("break replaced") << "A\r\nB" << "AB";
        QTest::newRow("break inserted") << "AB" << "A\r\nB";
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
        QSignalSpy changes(&box, &QPlainTextEdit::textChanged);
        textbox::setText(box, after);
        QCOMPARE(textbox::text(box), after);
        QCOMPARE(textbox::length(box), after.size());
        QCOMPARE(changes.size(), 1);
        QVERIFY(!box.document()->isUndoAvailable());
    }

    // Whichever modifier is held, Return and the keypad's Enter type a line break.
    void shiftReturnTypesALineBreak_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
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
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A."));
    }

    // The input box breaks its lines at word boundaries, as a desktop's multi-line box does, and
    // inside a word only where it is longer than a line; so again after a word too long to wrap at
    // its ends has come and gone.
    void inputBoxWrapsAtWordBoundaries()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        auto firstLines = [box] {
            QStringList lines;
            const QTextBlock block = box->document()->firstBlock();
            const QTextLayout &layout = *block.layout();
            for (int line = 0; line < std::min(layout.lineCount(), 3); ++line)
                lines << block.text().mid(layout.lineAt(line).textStart(), layout.lineAt(line).textLength());
            return lines;
        };
        const QString words = QStringLiteral("HELLO WORLD ").repeated(8);
        for (const QString &before : {QString(), QString(5000, u'X')}) {
            box->selectAll();
            paste(box, before);
            box->selectAll();
            type(box, words);
            box->document()->documentLayout()->blockBoundingRect(box->document()->firstBlock());  // laid out
            const QStringList lines = firstLines();
            QVERIFY2(lines.size() == 3, qPrintable(lines.join(u'|')));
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
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("X\u2028Y"), -1, 1);  // replaces the Z before the caret
        QApplication::sendEvent(box, &committed);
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
        const ChangingMimeData &read = *source;
        if (how == QLatin1String("pasted")) {
            QApplication::clipboard()->setMimeData(source.release());
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            const QPoint at = box->viewport()->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, source.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, source.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &move);
            QDropEvent dropped(at, Qt::CopyAction, source.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &dropped);
        }
        QCOMPARE(read.reads, 1);
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nB"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("4"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A.42."));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 80, 80, 34}));
    }


    // However it arrives, a line or paragraph separator is the box's line break.
    void separatorsBecomeLineBreaks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QChar>("separator");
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
        const QString text = QString(separator) + u'B';
        if (how == QLatin1String("typed")) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(separator), Qt::NoModifier);
            type(box, QStringLiteral("B"));
        } else if (how == QLatin1String("pasted")) {
            paste(box, text);
        } else {
            drop(box, text);
        }
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nB"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("4"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A.42."));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 80, 80, 34}));
    }
};

QTEST_MAIN(TestTextBoxes)
#include "tst_text_boxes.moc"
