#include "SilentMimeData.h"
#include "TextBox.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace support;

namespace {

// How text reaches the input box.
enum class Arrival { Typed, Pasted, Dropped };

const char *nameOf(Arrival arrival)
{
    switch (arrival) {
    case Arrival::Typed: return "typed";
    case Arrival::Pasted: return "pasted";
    case Arrival::Dropped: return "dropped";
    }
    return "";
}

// A drag's or the clipboard's data whose text is another at every read, and none once its answers
// have run out, as some clipboard owners serve it; `reads` counts the reads and outlives it, as
// the clipboard deletes what it held.
class ChangingMimeData : public QMimeData {
public:
    ChangingMimeData(QStringList served, int &reads) : served_(std::move(served)), reads_(reads) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }

protected:
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        if (format != QLatin1String("text/plain"))
            return {};
        const int read = reads_++;
        return read < served_.size() ? QVariant(served_[read]) : QVariant();
    }

private:
    QStringList served_;
    int &reads_;
};

}  // namespace

Q_DECLARE_METATYPE(Arrival)

class TestMultiLineTextBox : public QObject {
    Q_OBJECT

private slots:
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

    // Shift+F10 opens either box's context menu, as the Menu key does, and types nothing; F10
    // alone does not.
    void shiftF10OpensTheContextMenu_data()
    {
        QTest::addColumn<bool>("listing");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("input box, Shift+F10") << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("listing, Shift+F10") << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("input box, F10") << false << Qt::KeyboardModifiers() << false;
        QTest::newRow("input box, Ctrl+Shift+F10") << false << (Qt::ControlModifier | Qt::ShiftModifier) << false;
    }
    void shiftF10OpensTheContextMenu()
    {
        QFETCH(bool, listing);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit &box = listing ? static_cast<QPlainTextEdit &>(*db(*window)) : *vText(*window);
        QTest::keyClicks(vText(*window), QStringLiteral("AB"));
        box.setFocus();
        const QString before = textbox::text(box);
        bool shown = false;
        QTimer once;  // closes the menu from inside its own event loop
        once.setSingleShot(true);
        connect(&once, &QTimer::timeout, [&shown] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                shown = true;
                menu->close();
            }
        });
        once.start(0);
        QTest::keyClick(&box, Qt::Key_F10, modifiers);
        QTRY_VERIFY(!once.isActive());
        QCOMPARE(shown, opens);
        QCOMPARE(textbox::text(box), before);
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
        QTest::addColumn<Arrival>("how");
        QTest::addColumn<QStringList>("served");  // the answer to each read, then nothing
        for (Arrival how : {Arrival::Pasted, Arrival::Dropped}) {
            QTest::addRow("%s, served once", nameOf(how)) << how << QStringList{QStringLiteral("A\u2028B")};
            QTest::addRow("%s, other text the second time", nameOf(how))
                << how << QStringList{QStringLiteral("A\u2028B"), QStringLiteral("XYZ")};
        }
    }
    void pasteReadsItsSourceOnce()
    {
        QFETCH(Arrival, how);
        QFETCH(QStringList, served);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        int reads = 0;
        auto source = std::make_unique<ChangingMimeData>(served, reads);
        if (how == Arrival::Pasted)
            paste(box, std::move(source));
        else
            drop(box, *source);
        QCOMPARE(reads, 1);
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nB"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("4"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A.42."));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 80, 80, 34}));
    }

    // A drop is taken only when it brings text, which the box then holds; only then is a move
    // reported to the source, which would delete what it sent.
    void dropIsTakenOnlyWithText_data()
    {
        QTest::addColumn<QString>("offered");  // "-": addresses alone; "+B": addresses, their text B
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("reported");
        QTest::addColumn<QString>("text");
        QTest::newRow("addresses alone, for a move") << "-" << int(Qt::MoveAction) << int(Qt::IgnoreAction) << "A";
        QTest::newRow("addresses alone, for a copy") << "-" << int(Qt::CopyAction) << int(Qt::IgnoreAction) << "A";
        QTest::newRow("empty text, for a move") << "" << int(Qt::MoveAction) << int(Qt::IgnoreAction) << "A";
        QTest::newRow("text, for a move") << "B" << int(Qt::MoveAction) << int(Qt::MoveAction) << "AB";
        QTest::newRow("text, for a copy") << "B" << int(Qt::CopyAction) << int(Qt::CopyAction) << "AB";
        // A source told of a move of addresses would delete the files they name.
        QTest::newRow("addresses with text, for a move") << "+B" << int(Qt::MoveAction) << int(Qt::IgnoreAction) << "A";
        QTest::newRow("addresses with text, for a copy or a move")
            << "+B" << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::CopyAction) << "AB";
    }
    void dropIsTakenOnlyWithText()
    {
        QFETCH(QString, offered);
        QFETCH(int, actions);
        QFETCH(int, reported);
        QFETCH(QString, text);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("A"));
        QMimeData data;
        if (offered.startsWith(u'-') || offered.startsWith(u'+'))
            data.setUrls({QUrl(QStringLiteral("file:///tmp/B"))});
        if (offered.startsWith(u'+'))
            data.setText(offered.mid(1));
        else if (!offered.startsWith(u'-'))
            data.setText(offered);
        QCOMPARE(int(drop(box, data, Qt::DropActions(actions))), reported);
        QCOMPARE(textbox::text(*box), text);
    }

    // The pointer is the busy cursor while a paste's or a drop's text goes in, which may hold up
    // the window, and is the box's own again after.
    void busyCursorWhileTheTextGoesIn_data()
    {
        QTest::addColumn<Arrival>("how");
        QTest::newRow("pasted") << Arrival::Pasted;
        QTest::newRow("dropped") << Arrival::Dropped;
    }
    void busyCursorWhileTheTextGoesIn()
    {
        QFETCH(Arrival, how);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        QList<int> during;  // the override cursor's shape at each change of the text, -1 for none
        connect(box->document(), &QTextDocument::contentsChange, box, [&during] {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            during << (cursor ? int(cursor->shape()) : -1);
        });
        if (how == Arrival::Pasted) {
            paste(box, QStringLiteral("AB"));
        } else {
            QMimeData data;
            data.setText(QStringLiteral("AB"));
            drop(box, data);
        }
        QCOMPARE(textbox::text(*box), QStringLiteral("AB"));
        QVERIFY(!during.isEmpty());
        for (int shape : std::as_const(during))
            QCOMPARE(shape, int(Qt::WaitCursor));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A paste from an owner that never answers asks it once, so the window waits for one timeout.
    void pasteAsksASilentOwnerOnce()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("A"));
        int requests = 0;
        paste(box, std::make_unique<SilentMimeData>(requests));
        QCOMPARE(requests, 1);
        QCOMPARE(textbox::text(*box), QStringLiteral("A"));
    }

    // A paste of the very text it would replace is no edit: the text does not change, and the
    // caret goes after it.
    void pasteOfTheSelectionItselfChangesNothing()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("A\nBC"));
        textbox::select(*box, 1, 3);  // the line break and B
        QSignalSpy changes(box, &QPlainTextEdit::textChanged);
        paste(box, QStringLiteral("\r\nB"));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nBC"));
        QCOMPARE(box->textCursor().position(), 3);
        QVERIFY(!box->textCursor().hasSelection());
    }

    // The two noncharacters that the box's document marks a frame's edges with would be line
    // breaks; each stays one character, outside the code page, as the other noncharacters do.
    void noncharactersStayCharacters_data()
    {
        QTest::addColumn<Arrival>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QList<int>>("glyphs");
        // A key that types U+FDEF types nothing, in any Qt box: it is no assigned character.
        QTest::addRow("typed") << Arrival::Typed << QStringLiteral("\uFDD0B\uFDD1C") << QStringLiteral("A\uFFFDB\uFFFDC")
                               << QList<int>{33, 31, 34, 31, 35};
        for (Arrival how : {Arrival::Pasted, Arrival::Dropped})
            QTest::addRow("%s", nameOf(how)) << how << QStringLiteral("\uFDD0B\uFDD1C\uFDEF")
                                             << QStringLiteral("A\uFFFDB\uFFFDC\uFDEF") << QList<int>{33, 31, 34, 31, 35, 31};
    }
    void noncharactersStayCharacters()
    {
        QFETCH(Arrival, how);
        QFETCH(QString, text);
        QFETCH(QString, held);
        QFETCH(QList<int>, glyphs);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("A"));
        switch (how) {
        case Arrival::Typed:
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            break;
        case Arrival::Pasted: paste(box, text); break;
        case Arrival::Dropped: drop(box, text); break;
        }
        QCOMPARE(textbox::text(*box), held);
        QCOMPARE(box->document()->blockCount(), 1);
        QCOMPARE(txtLen(*window)->text(), QString::number(held.size()));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));
    }

    // However it arrives, a line or paragraph separator is the box's line break.
    void separatorsBecomeLineBreaks_data()
    {
        QTest::addColumn<Arrival>("how");
        QTest::addColumn<QChar>("separator");
        for (Arrival how : {Arrival::Typed, Arrival::Pasted, Arrival::Dropped})
            for (char16_t separator : {u'\u2028', u'\u2029'})
                QTest::addRow("%s U+%04X", nameOf(how), unsigned(separator)) << how << QChar(separator);
    }

    void separatorsBecomeLineBreaks()
    {
        QFETCH(Arrival, how);
        QFETCH(QChar, separator);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("A"));
        const QString text = QString(separator) + u'B';
        switch (how) {
        case Arrival::Typed:
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(separator), Qt::NoModifier);
            type(box, QStringLiteral("B"));
            break;
        case Arrival::Pasted: paste(box, text); break;
        case Arrival::Dropped: drop(box, text); break;
        }
        QCOMPARE(textbox::text(*box), QStringLiteral("A\r\nB"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("4"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A.42."));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 80, 80, 34}));
    }
};

QTEST_MAIN(TestMultiLineTextBox)
#include "tst_multi_line_text_box.moc"
