/*
 * Drives the text window with key, mouse, clipboard and drag events and checks what its parts then
 * hold or show. A change in the input box vText runs a pipeline: the listing db, the read-outs
 * txtLen and txtASCii and the preview cells follow the new text, while past 399 characters the
 * length alone follows it. Some tests call the conversions and the textbox functions directly,
 * without a window. Checks of drawing compare grabbed pixels, either with expected glyphs or with
 * boxes set up alike and drawn afresh. Each test makes its own window, but the clipboard, the
 * style and the caret's flash time belong to the whole application.
 */
#include "glyphs/GlyphTable.h"
#include "support/TextWindow.h"
#include "text/CodePage.h"
#include "text/ConsoleStrings.h"
#include "text/TextBox.h"
#include "text/TextBoxes.h"
#include "text/TextRules.h"

#include <QAccessible>
#include <QClipboard>
#include <QMimeData>
#include <QElapsedTimer>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>

#include <memory>

using namespace support;

// Gives the optional code a meta-type, so that hexText_data can put an absent code in the same
// column as the numbers.
Q_DECLARE_METATYPE(std::optional<qint16>)

namespace {
// What a read-out has on it beside its text when it is compared with a standard box.
enum class OnReadOut { Nothing, Selection, CaretAtEnd, Drag };
}  // namespace
// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace closes before it and opens again after it.
Q_DECLARE_METATYPE(OnReadOut)

namespace {

// Types `keys` into the focused input box; "\n" is the Return key.
void type(QWidget *box, const QString &keys)
{
    // Splitting gives one part more than there are breaks, and Return is pressed before each part
    // but the first. "Z\n" splits into "Z" and an empty part, so it sends Z and then Return; empty
    // keys give one empty part and send nothing.
    const QStringList lines = keys.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        for (QChar c : lines[i]) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else  // as a keyboard layout with the character on a key sends it
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Goes through the clipboard and Ctrl+V, so the box's own handling of pasted data runs, which a
// direct change of the document would skip. The clipboard keeps the text afterwards.
void paste(QPlainTextEdit *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Drops `text` in the middle of the box, as a drag from another program would.
void drop(QPlainTextEdit *box, const QString &text)
{
    // The data can live on the stack, because sendEvent delivers each event before it returns and
    // no event outlives this function.
    QMimeData data;
    data.setText(text);
    // When the box holds one short line, its middle lies past the end of the text, so the drop
    // lands there: separatorsBecomeLineBreaks counts on "A" staying in front of what is dropped.
    const QPoint at = box->viewport()->rect().center();
    // Enter, move and drop follow one another as in a drag by hand; a box that has not accepted
    // the enter would not be offered the drop. They go to the viewport, which is the widget under
    // the pointer in a scrolling box.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &dropped);
}

// Takes a new grab at each call, so it shows the cells as they are now. Tests that check several
// things about one moment grab once themselves and call the grid functions on that image.
QString compareCells(QWidget &window, const QList<int> &glyphs)
{
    return compareGridCells(grabWindow(window), glyphs);
}

// Clicks on the window pixel `point` through the platform, as a mouse would; the toolkit
// finds the control under it.
void clickWindowAt(QWidget &window, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    // windowHandle() is null until the widget has a native window, so the window has to be shown
    // before this is called.
    QTest::mouseClick(window.windowHandle(), button, {}, point);
}

void doubleClickWindowAt(QWidget &window, QPoint point)
{
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, point);
}

// The device pixels that show `area` of a widget drawn at `ratio` device pixels to the pixel.
QRect inDevicePixels(const QRect &area, qreal ratio)
{
    // Rounds outwards to whole device pixels, so an edge that falls inside a pixel keeps that
    // pixel. At a ratio of 1.75 an area from 7 to 17 covers 12.25 to 29.75 and becomes 12 to 30.
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
}

// Opens the box's context menu as a right-click does, picks the entry `entry` and gives what the
// clipboard then holds; the menu's entries before the pick go to `entries`.
// What `window` shows of `listing`, against a box set up like it and given its text and selection
// afresh: empty when they match pixel for pixel, at the screen's own scale.
QString compareWithFreshListing(QWidget &window, const QPlainTextEdit &listing)
{
    // Grabs what the screen holds instead of rendering the widget, since rendering would repaint
    // it and hide pixels that a partial repaint left behind. Pending events are handled first so
    // that repaints already asked for are included, and one image format makes the two pictures
    // comparable.
    auto onScreen = [&listing](QWidget *w) {
        QCoreApplication::processEvents();
        const QRect area = inDevicePixels(listing.geometry(), w->devicePixelRatioF());
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(area);
    };
    // The reference window has the same size and palette, and the fresh box the same place in it,
    // so that one rectangle cuts the same area out of both grabs, even where its edges fall inside
    // device pixels.
    QWidget reference;
    reference.setPalette(window.palette());
    reference.resize(window.size());
    auto *fresh = new MultiLineTextBox(&reference);
    fresh->setGeometry(listing.geometry());
    fresh->setFont(listing.font());
    // The text option holds the wrapping rule; with another one the lines would break elsewhere
    // and the pictures would differ for no fault of the repaint.
    fresh->document()->setDefaultTextOption(listing.document()->defaultTextOption());
    fresh->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fresh->setPlainText(listing.toPlainText());
    // The text has to be in place before the selection, whose positions must exist in the
    // document. Setting the anchor first and then moving with KeepAnchor also copies the direction
    // of the selection, not just its range.
    QTextCursor selection(fresh->document());
    selection.setPosition(listing.textCursor().anchor());
    selection.setPosition(listing.textCursor().position(), QTextCursor::KeepAnchor);
    fresh->setTextCursor(selection);
    fresh->setFocusPolicy(Qt::NoFocus);  // no caret: the listing box has none either
    reference.show();
    if (!QTest::qWaitForWindowExposed(&reference))
        return QStringLiteral("the reference box was not shown");
    // The scroll range is compared before the pixels, because a wrong document height need not
    // show in the visible part. The first number in the message is the tested box's, the second
    // the fresh one's.
    if (fresh->verticalScrollBar()->maximum() != listing.verticalScrollBar()->maximum())
        return QStringLiteral("the listing box scrolls to %1, not %2")
            .arg(listing.verticalScrollBar()->maximum()).arg(fresh->verticalScrollBar()->maximum());
    const QImage expected = onScreen(&reference);
    const QImage shown = onScreen(&window);
    if (const QString difference = compareImages(shown, expected); !difference.isEmpty())
        return QStringLiteral("the listing box shows stale pixels for %1: %2").arg(listing.toPlainText(), difference);
    return {};
}

// Returns the clipboard's text after the pick, and adds the text of the menu's entries, separators
// left out, to `entries` when that is given. An entry that matches no action leaves the clipboard
// at the marker text set first.
QString copyThroughContextMenu(QPlainTextEdit *box, const QString &entry, QStringList *entries = nullptr)
{
    // The marker tells a menu that copied nothing from one that copied the expected text, and
    // covers up what an earlier test left on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    // Queued before the menu is asked for, so that it runs once the event loop turns with the menu
    // open. The clipboard is read as soon as sendEvent returns, so this relies on the menu keeping
    // the event handler busy until the pick is done.
    QTimer::singleShot(0, box, [entry, entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The entries are collected in a loop of their own, before any of them is triggered, so
        // the list shows the menu as it opened.
        for (QAction *action : menu->actions()) {
            if (entries && !action->isSeparator())
                *entries << action->text();
        }
        for (QAction *action : menu->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
        // Closed on each path that found a menu, whether or not an entry matched; an open popup
        // would hold the handler and catch later input.
        menu->close();
    });
    const QPoint inside(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(box->viewport(), &event);
    return QApplication::clipboard()->text();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with a namesake ending in _data runs once for
// each row that one adds, and QFETCH reads the columns by name, so the names in the two must
// agree. Tests build their own window and leave it at the end, so their order does not matter to
// its state.
class TestText : public QObject {
    Q_OBJECT

private slots:
    // Codes from $20 to $6F go into quoted FCC strings, the double quote excepted, and others
    // become FCB bytes; a final $80 ends the data. So "op~" gives FCC "o", then $70 and $7E on
    // lines of their own.
    void assemblerData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("HELLO") << "HELLO" << "\tFCC \"HELLO\"\n\tFCB $80\n";
        QTest::newRow("empty") << "" << "\tFCB $80\n";
        QTest::newRow("double quotes") << "SAY \"HI\""
                                       << "\tFCC \"SAY \"\n\tFCB $22\n\tFCC \"HI\"\n\tFCB $22\n\tFCB $80\n";
        QTest::newRow("line break") << "A\r\nB" << "\tFCC \"A\"\n\tFCB $0D\n\tFCB $0A\n\tFCC \"B\"\n\tFCB $80\n";
        QTest::newRow("lower case: the console's symbols") << "a`o" << "\tFCC \"a`o\"\n\tFCB $80\n";
        QTest::newRow("past the glyphs") << "op~" << "\tFCC \"o\"\n\tFCB $70\n\tFCB $7E\n\tFCB $80\n";
        QTest::newRow("outside the code page") << QString(QChar(0x03A9)) << "\tFCC \"?\"\n\tFCB $80\n";
        // The euro sign is code $80 in Windows-1252, the same byte that ends the data, so the
        // expected lines hold $80 twice.
        QTest::newRow("upper half of the code page") << QString(QChar(0xE9)) + QChar(0x20AC) << "\tFCB $E9\n\tFCB $80\n\tFCB $80\n";
        QTest::newRow("tab, backslash") << "\t\\" << "\tFCB $09\n\tFCC \"\\\"\n\tFCB $80\n";
        // A quoted string holds at most 40 characters, so 45 of them split into 40 and 5.
        QTest::newRow("45 characters: a line of 40 and one of 5")
            << QString(45, u'A') << "\tFCC \"" + QString(40, u'A') + "\"\n\tFCC \"AAAAA\"\n\tFCB $80\n";
    }
    void assemblerData()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(::assemblerData(text), lines);
    }

    void assemblerDataOfALongText()
    {
        // A thousand letters make 25 full lines of 40. With the line for the quote and the one for
        // the final $80 that is 27 line ends, so no empty FCC line may appear at the boundary.
        const QString data = ::assemblerData(QString(1000, u'B') + u'"');
        QCOMPARE(data.count(QStringLiteral("\tFCC \"") + QString(40, u'B') + QStringLiteral("\"\n")), 25);
        QVERIFY(data.endsWith(QStringLiteral("\"\n\tFCB $22\n\tFCB $80\n")));
        QCOMPARE(data.count(u'\n'), 27);
    }

    // What cannot stand in the literal as itself becomes an octal escape of three digits, and \200
    // ends it. Unlike the assembler data, the literal keeps printable characters past the glyphs,
    // such as x, as they are.
    void cStringLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("HELLO") << "HELLO" << "\"HELLO\\200\"";
        QTest::newRow("empty") << "" << "\"\\200\"";
        QTest::newRow("double quote") << "SAY \"HI\"" << "\"SAY \\042HI\\042\\200\"";
        // An octal escape takes at most three digits, so in \0121 the compiler reads \012 and then
        // the digit 1. A shorter escape such as \12 would swallow the 1.
        QTest::newRow("line break, then a digit") << "A\r\n1" << "\"A\\015\\0121\\200\"";
        QTest::newRow("lower case: the console's symbols") << "abc" << "\"abc\\200\"";
        QTest::newRow("outside the code page") << QString(QChar(0x03A9)) << "\"?\\200\"";
        QTest::newRow("upper half of the code page") << QString(QChar(0xE9)) << "\"\\351\\200\"";
        QTest::newRow("backslash") << "\\n" << "\"\\134n\\200\"";
        QTest::newRow("no trigraph") << "?\?=?\?\?" << "\"?\\077=?\\077?\\200\"";
        QTest::newRow("delete") << QString(QChar(0x7F)) << "\"\\177\\200\"";
    }
    void cStringLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(::cStringLiteral(text), literal);
    }

    // The copies take the input text whichever box the menu belongs to: on the listing box "HI"
    // comes out as HI and not as its hex codes. They are not bound by the 399 characters that the
    // preview draws either.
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
        // Kept before the copy, so that the last check can show that copying changes neither box.
        // The listing's content differs from row to row, and for 400 characters it is not the
        // listing of the text at all.
        const QString listing = textbox::text(*db(*window));
        QCOMPARE(copyThroughContextMenu(control<QPlainTextEdit>(*window, qPrintable(box)), entry), copied);
        // The text goes in with \n and is read back with CR LF, which is how textbox::text gives a
        // line break.
        QCOMPARE(textbox::text(*vText(*window)), QString(text).replace(u'\n', QStringLiteral("\r\n")));
        QCOMPARE(textbox::text(*db(*window)), listing);
    }

    // The box's own entries stay, and no other entry uses the access keys A and S of the copies.
    void contextMenuKeepsTheBoxsOwnEntries()
    {
        auto window = startWindow<TextWindow>();
        QStringList entries;
        // An empty entry name picks none of the named entries; the call is made here for the list
        // it fills.
        copyThroughContextMenu(vText(*window), QString(), &entries);
        // Seven entries are the box's own and the two copies follow them, at index 7 and 8. Index
        // 3 is the standard Copy, whose text carries its shortcut after a tab.
        QVERIFY2(entries.size() == 9, qPrintable(entries.join(u'|')));
        QCOMPARE(entries.mid(7), (QStringList{QStringLiteral("Copy as &assembler data"), QStringLiteral("Copy as C &string")}));
        QCOMPARE(entries.at(3), QStringLiteral("&Copy\tCtrl+C"));
        for (const QString &own : entries.mid(0, 7)) {
            QVERIFY2(!own.contains(QStringLiteral("&a"), Qt::CaseInsensitive), qPrintable(own));
            QVERIFY2(!own.contains(QStringLiteral("&s"), Qt::CaseInsensitive), qPrintable(own));
        }
    }

    // The rows hold the texts word for word as a screen reader gets them. The explanation is
    // expected twice, as the accessible description and as the tool tip, so the two have to change
    // together.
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
        // The local variable is itself called control and hides the helper function of that name
        // from here on, so the helper needs its namespace.
        QWidget *control = support::control<QWidget>(window, qPrintable(box));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), explanation);
        QCOMPARE(control->toolTip(), explanation);
    }

    // Pressing a palette image through the accessibility interface has to do what a mouse click
    // does: add the character and update length, listing and preview. Image 65 stands for code
    // 0x20 + 65 = 0x61, the letter a, which the console draws as an arrow.
    void screenReaderPressOnThePaletteRunsThePipeline()
    {
        auto window = startWindow<TextWindow>();
        type(vText(*window), QStringLiteral("H"));
        QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(vec(*window));
        palette->child(65)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("Ha"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("2"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("48.61."));
        QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(Image1(*window));
        QCOMPARE(preview->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("0x61 arrow pointing up"));
    }

    // A cell is named after the glyph it shows. CR and LF each take a cell and have no glyph, so
    // "A\nB" puts B in cell 3; a cell past the text is blank unless an earlier, longer text drew
    // there.
    void previewCellNamesFollowTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");  // of cells 0 to 5
        QTest::newRow("Hi p") << "Hi p" << QStringList{"0x48 capital letter H", "0x69 stick figure of a person with arms spread and legs apart", "blank", "red dot: no glyph for this character", "blank", "blank"};
        QTest::newRow("line break") << "A\nB" << QStringList{"0x41 capital letter A", "red dot: no glyph for this character", "red dot: no glyph for this character", "0x42 capital letter B", "blank", "blank"};
        QTest::newRow("deleting keeps the cell") << "AB\b" << QStringList{"0x41 capital letter A", "0x42 capital letter B", "blank", "blank", "blank", "blank"};
    }
    void previewCellNamesFollowTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        auto window = startWindow<TextWindow>();
        // The keys go one at a time, so that the preview is updated between them: in "AB\b" the B
        // must have been drawn before Backspace takes it out of the text.
        for (QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(vText(*window), Qt::Key_Backspace);
            else
                type(vText(*window), QString(c));
        }
        QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(Image1(*window));
        QStringList shown;
        for (int cell = 0; cell < names.size(); ++cell)
            shown << preview->child(cell)->text(QAccessible::Name);
        QCOMPARE(shown, names);
    }

    // Codes are written in upper case without leading zeros. Negative ones show their 16-bit
    // pattern, so -1 is FFFF and -32768 is 8000; an absent code reads 0, just as code 0 does.
    void hexText_data()
    {
        QTest::addColumn<std::optional<qint16>>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("9") << std::optional<qint16>(9) << "9";
        QTest::newRow("13") << std::optional<qint16>(13) << "D";
        QTest::newRow("32") << std::optional<qint16>(32) << "20";
        QTest::newRow("65") << std::optional<qint16>(65) << "41";
        QTest::newRow("233") << std::optional<qint16>(233) << "E9";
        QTest::newRow("0") << std::optional<qint16>(0) << "0";
        QTest::newRow("-1") << std::optional<qint16>(-1) << "FFFF";
        QTest::newRow("-32768") << std::optional<qint16>(-32768) << "8000";
        QTest::newRow("absent") << std::optional<qint16>() << "0";
    }
    void hexText()
    {
        QFETCH(std::optional<qint16>, code);
        QFETCH(QString, text);
        QCOMPARE(::hexText(code), text);
    }

    // Codes 0x20 to 0x6F map to glyphs 0 to 79 by taking off 0x20, so 0x41 gives 33. The rest,
    // negative codes included, give 80, the glyph for a character the console lacks. The rows
    // stand on both sides of each end of the range.
    void glyphIndexForCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("glyph");
        for (auto [code, glyph] : std::initializer_list<std::pair<int, int>>{
                 {0x1F, 80}, {0x20, 0}, {0x41, 33}, {0x5F, 63}, {0x60, 64}, {0x61, 65}, {0x6F, 79},
                 {0x70, 80}, {0xE9, 80}, {0, 80}, {-5, 80}, {32767, 80}, {-32768, 80}})
            QTest::addRow("%d", code) << code << glyph;
    }
    void glyphIndexForCode()
    {
        QFETCH(int, code);
        QFETCH(int, glyph);
        QCOMPARE(::glyphIndexForCode(qint16(code)), glyph);
    }

    // The conversion sees one UTF-16 unit at a time, so half of a surrogate pair is as unknown to
    // it as a Hebrew letter, and both become 0x3F, the question mark.
    void ansiCode_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("code");
        for (auto [unit, code] : std::initializer_list<std::pair<int, int>>{
                 {0x00, 0x00}, {0x41, 0x41}, {0x61, 0x61}, {0x7F, 0x7F}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF},
                 {0x20AC, 0x80}, {0x201A, 0x82}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x0081, 0x3F}, {0x009D, 0x3F},
                 {0x0100, 0x3F}, {0x05D0, 0x3F}, {0x0301, 0x3F}, {0xD83D, 0x3F}, {0xFFFD, 0x3F}, {0x2028, 0x3F}})
            QTest::addRow("U+%04X", unit) << unit << code;
    }
    void ansiCode()
    {
        QFETCH(int, unit);
        QFETCH(int, code);
        QCOMPARE(int(::ansiCode(QChar(char16_t(unit)))), code);
        // The way back is checked where the code belongs to one unit alone. Many units end up at
        // 0x3F, so from that code the original cannot be had again.
        if (code != 0x3F)
            QCOMPARE(int(characterForAnsiCode(qint16(code)).unicode()), unit);
    }

    // The published Windows-1252 table for 0x80 to 0x9F; 0 where it assigns no character.
    void windows1252HighRange_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unit");
        constexpr std::array<int, 32> kTable{
            0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
            0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
        // The table starts at 0x80, so the row for 0x99 reads entry 25, which is 0x2122.
        for (int code = 0x80; code <= 0x9F; ++code)
            QTest::addRow("0x%02X", code) << code << kTable[std::size_t(code - 0x80)];
    }
    void windows1252HighRange()
    {
        QFETCH(int, code);
        QFETCH(int, unit);
        if (unit != 0) {
            QCOMPARE(int(::ansiCode(QChar(char16_t(unit)))), code);
            QCOMPARE(int(characterForAnsiCode(qint16(code)).unicode()), unit);
        } else {
            // An unassigned code, such as 0x81, shows as a question mark and not as the control
            // character of the same number.
            QCOMPARE(characterForAnsiCode(qint16(code)), QChar(u'?'));
        }
        // The C1 control of the same number is no character of the code page.
        QCOMPARE(int(::ansiCode(QChar(char16_t(code)))), 0x3F);
    }

    // The document keeps a break as one character, while the textbox functions count and return it
    // as CR LF: "A\r\nB\r\n" has length 6. One call gives at most one textChanged, and none when
    // the text stays the same, so a handler of that signal runs once for each real change.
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
        // QPlainTextEdit's own toPlainText turns no-break spaces into ordinary ones, which would
        // list them as 20 instead of A0.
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
        // The old and the new text share both their first and their last three characters. Taken
        // together these are longer than the new text, so a search for the common start and end
        // has to stop before the two overlap.
        QTest::newRow("repeated tail") << "ABCABC" << "ABC";
        QTest::newRow("break replaced") << "A\r\nB" << "AB";
        QTest::newRow("break inserted") << "AB" << "A\r\nB";
        // Dropping one of two equal breaks must not cut a CR LF pair in half, since the document
        // has no position between the two.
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
        // In each row the two texts differ, so one signal is due; a second one would mean that a
        // half-changed text had been visible to the handlers.
        QCOMPARE(changes.size(), 1);
        // A text set by the program leaves nothing to undo, so Ctrl+Z cannot bring back the text
        // before it.
        QVERIFY(!box.document()->isUndoAvailable());
    }

    // The listing box repaints only from its first changed line down; what the screen shows of it
    // must still be what a box that drew the same text from scratch shows.
    void listingBoxOnScreenMatchesAFreshDrawing()
    {
        // The steps build on one another: each check compares what is left on the screen after a
        // change from the step before. In a different order, or with a window for each step, the
        // partial repaints would start elsewhere.
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *listing = db(*window);
        auto checkAgainstFreshBox = [&] { return compareWithFreshListing(*window, *listing); };
        QPlainTextEdit *box = vText(*window);
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        for (const char *step : {"A", "B", "CDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789012345678901234567890123456789"}) {
            type(box, QString::fromLatin1(step));
            QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        }
        box->moveCursor(QTextCursor::Start);  // a change near the start redraws everything after it
        type(box, QStringLiteral("Z"));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        textbox::select(*box, 5, 40);  // the listing loses a line
        QTest::keyClick(box, Qt::Key_Delete);
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        // Longer than the box shows, and back: the box can scroll exactly as far as its text goes.
        textbox::setText(*listing, QString(QStringLiteral("7E.")).repeated(1000));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        textbox::setText(*listing, QString(QStringLiteral("7E.")).repeated(100));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        // After a run of codes, so that the change starts well into its line: what is put into a
        // right-to-left run (of letters and digits, which the listing's face draws) moves what is
        // drawn left of it; a combining mark is drawn over the letter before it.
        const QString codes = QString(QStringLiteral("41.")).repeated(20);
        QString rightToLeft;
        for (int digit = 0; digit < 10; ++digit)
            rightToLeft += QChar(0x05D0 + digit) + QString::number(digit);
        // The second tail puts one more letter into the middle of the right-to-left run, and the
        // last adds a mark to the "e" of the one before it. Each is set over its predecessor, so
        // the list's order is part of the test.
        for (const QString &tail : {rightToLeft, rightToLeft.left(10) + QChar(0x05EA) + rightToLeft.mid(10),
                                    QStringLiteral("e"), QStringLiteral("e\u0301")}) {
            textbox::setText(*listing, codes + tail);
            QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        }
        // A paragraph separator makes a block as a line break does, and what follows moves down.
        textbox::setText(*listing, QStringLiteral("A\r\nB\r\nC"));
        textbox::setText(*listing, QStringLiteral("X\u2029A\r\nB\r\nC"));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        // In a face that falls back to others for what it lacks, the letters from another face make
        // their line taller, and it is lower again once they go.
        QFont fallingBack = listing->font();
        fallingBack.setStyleStrategy(QFont::PreferNoShaping);
        listing->setFont(fallingBack);
        // The letters come first and "e" second, so the line grows and then shrinks again; the
        // shrinking has to redraw what the taller line had covered.
        for (const QString &tail : {rightToLeft, QStringLiteral("e")}) {
            textbox::setText(*listing, codes + tail);
            QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        }
    }

    // At a fractional scale the edge of a repaint that starts inside a line falls inside a device
    // pixel; selected text there must still look as in a box drawn afresh. Run at 1.75 as
    // tst_text_scaled; the box stands at the window's top left, where the offscreen screen's
    // grab of a scaled window holds it whole.
    void listingKeepsItsSelectionAtAnyScale()
    {
        QWidget window;
        window.resize(2300, 350);
        QPlainTextEdit *listing = textboxes::createListingBox(&window);
        listing->move(7, 7);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // All 13 characters are selected. The next two texts share the first ten with it, so one
        // change takes "852" away and the other adds "D33", and both repaints start after the
        // tenth character, inside the line.
        textbox::setText(*listing, QStringLiteral("AB2FF69C5F852"));
        textbox::select(*listing, 0, 13);
        for (const QString &text : {QStringLiteral("AB2FF69C5F"), QStringLiteral("AB2FF69C5FD33")}) {
            textbox::setText(*listing, text);
            QUENNIX_EXPECT_EMPTY(compareWithFreshListing(window, *listing));
        }
    }

    // The read-outs look exactly as standard text boxes of the same size and text do, with and
    // without the focus, after the pipeline has written them, with a text wider than the box, a
    // text the program never writes, a selection, text dragged over them, and in another style.
    void readOutsMatchStandardBoxes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("written");  // given to both read-outs after the keys
        QTest::addColumn<QString>("focused");
        QTest::addColumn<OnReadOut>("extra");
        QTest::addColumn<QString>("style");  // the application's, when not its own
        QTest::newRow("start") << QString() << QString() << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("typed") << "Hello" << QString() << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("length focused") << "AB" << QString() << "txtLen" << OnReadOut::Nothing << QString();
        QTest::newRow("last code focused") << QStringLiteral("\u00E9") << QString() << "txtASCii" << OnReadOut::Nothing << QString();
        QTest::newRow("wider than the box") << QString() << "1048576" << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("every hex digit") << QString() << "0123456789ABCDEF" << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("wider, caret at the end") << QString() << "9876543210" << QString() << OnReadOut::CaretAtEnd << QString();
        QTest::newRow("not a number") << QString() << "x, y?" << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("selected") << "Hello" << QString() << QString() << OnReadOut::Selection << QString();
        QTest::newRow("text dragged over") << "Hello" << QString() << QString() << OnReadOut::Drag << QString();
        QTest::newRow("another style") << "Hello" << QString() << QString() << OnReadOut::Nothing << "Windows";
        QTest::newRow("another style, focused") << "Hello" << QString() << "txtLen" << OnReadOut::Nothing << "Windows";
    }
    void readOutsMatchStandardBoxes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, written);
        QFETCH(QString, focused);
        QFETCH(OnReadOut, extra);
        QFETCH(QString, style);
        const QString ownStyle = QApplication::style()->name();
        // A failing check returns from the test at once, so the style is put back by a guard.
        // Declared before the two windows, it runs after they are destroyed.
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(ownStyle); });
        if (!style.isEmpty())
            QApplication::setStyle(style);
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);  // a caret that does not blink looks the same in both
        auto window = startWindow<TextWindow>();
        type(vText(*window), keys);
        const QList<QLineEdit *> readOuts{txtLen(*window), txtASCii(*window)};
        if (!written.isEmpty()) {
            // Goes through setReadOutText, as a text given by the program does, and comes after
            // the typing, whose pipeline would otherwise write over it.
            for (QLineEdit *readOut : readOuts)
                textbox::setReadOutText(*readOut, written);
        }
        QWidget reference;
        reference.setPalette(window->palette());
        reference.setAutoFillBackground(true);
        reference.resize(window->size());
        reference.setFocusPolicy(Qt::StrongFocus);  // holds the focus that the input box holds in the window
        // The standard boxes take text, place and caret position from the read-outs after these
        // have been written. They also take the object names, by which the picture below finds the
        // matching box in either window.
        for (QLineEdit *readOut : readOuts) {
            auto *standard = new QLineEdit(readOut->text(), &reference);
            standard->setObjectName(readOut->objectName());
            standard->setGeometry(readOut->geometry());
            standard->setCursorPosition(readOut->cursorPosition());
        }
        reference.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reference));
        QMimeData dragged;
        dragged.setText(QStringLiteral("dragged"));
        // Each window is grabbed while it is the active one, so that the focus shows.
        auto picture = [&](QWidget &top) {
            // Activating one window takes the activity from the other, so each is prepared and
            // grabbed in one go and both pictures show an active window.
            top.activateWindow();
            if (!QTest::qWaitForWindowActive(&top))
                qWarning("the window did not become active");
            QList<QLineEdit *> boxes;
            for (const QLineEdit *readOut : readOuts)
                boxes << top.findChild<QLineEdit *>(readOut->objectName());
            // Every box has had the focus once, as a standard box first shown in a window has:
            // only then does it show a caret without the focus, over a selection or a drop.
            for (QLineEdit *box : boxes)
                box->setFocus();
            if (!focused.isEmpty())
                top.findChild<QLineEdit *>(focused)->setFocus();
            else if (&top == &reference)
                reference.setFocus();
            else
                vText(*window)->setFocus();
            // Handles the events that the focus changes caused before the extras are put on, so
            // that these are the last change ahead of the grab.
            QCoreApplication::processEvents();
            for (QLineEdit *box : boxes) {
                if (extra == OnReadOut::Selection) {
                    box->setSelection(0, 1);
                } else if (extra == OnReadOut::CaretAtEnd) {
                    box->end(false);
                } else if (extra == OnReadOut::Drag) {
                    // A drag that has entered and not yet been dropped makes a text box show where
                    // the text would go, and it is this state that is grabbed. No drop follows, so
                    // the text stays as it was.
                    QDragEnterEvent enter(QPoint(20, 9), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(box, &enter);
                }
                box->repaint();  // at once: the selection would not outlast the events still to come
            }
            return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage shown = picture(*window);
        const QImage expected = picture(reference);
        // Put back ahead of the comparisons, because a failed one ends the test.
        QApplication::setCursorFlashTime(flashTime);
        // Compares the area of the two boxes only, since the reference window holds nothing else
        // that the text window shows.
        for (QLineEdit *readOut : readOuts) {
            auto *standard = reference.findChild<QLineEdit *>(readOut->objectName());
            QCOMPARE(readOut->text(), standard->text());
            QUENNIX_EXPECT_EMPTY(compareImages(shown.copy(inDevicePixels(readOut->geometry(), window->devicePixelRatioF())),
                                               expected.copy(inDevicePixels(standard->geometry(), reference.devicePixelRatioF()))));
        }
    }

    // The heading stands in the listing until a first text of drawable length replaces it. It does
    // not come back: deletingLeavesLaterCellsAlone expects an empty listing for an emptied box.
    void startUpReadOuts()
    {
        auto window = startWindow<TextWindow>();
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("ASCii HEX VALUES\r\n"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("0"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("0"));
    }

    // A break counts as two characters, D and A in the listing and glyph 80 twice in the preview,
    // so "A\nB" has length 4. After a trailing break the last code is that of the LF, hence A.
    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("lastCode");
        QTest::addColumn<QList<int>>("glyphs");
        QTest::newRow("A") << "A" << "1" << "41." << "41" << QList<int>{33};
        QTest::newRow("Hello") << "Hello" << "5" << "48.65.6C.6C.6F." << "6F" << QList<int>{40, 69, 76, 76, 79};
        QTest::newRow("grave, a, o") << "`ao" << "3" << "60.61.6F." << "6F" << QList<int>{64, 65, 79};
        QTest::newRow("p") << "p" << "1" << "70." << "70" << QList<int>{80};
        QTest::newRow("space") << " " << "1" << "20." << "20" << QList<int>{0};
        QTest::newRow("code 233") << QStringLiteral("\u00E9") << "1" << "E9." << "E9" << QList<int>{80};
        QTest::newRow("line break") << "A\nB" << "4" << "41.D.A.42." << "42" << QList<int>{33, 80, 80, 34};
        QTest::newRow("trailing break") << "Z\n" << "3" << "5A.D.A." << "A" << QList<int>{58, 80, 80};
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, length);
        QFETCH(QString, listing);
        QFETCH(QString, lastCode);
        QFETCH(QList<int>, glyphs);
        auto window = startWindow<TextWindow>();
        type(vText(*window), keys);
        QCOMPARE(txtLen(*window)->text(), length);
        QCOMPARE(textbox::text(*db(*window)), listing);
        QCOMPARE(txtASCii(*window)->text(), lastCode);
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));
    }

    // Left to itself, the toolkit puts a line separator, U+2028, into the text for Shift+Return.
    // Here it must be an ordinary break, which the codes D and A in the listing show.
    void shiftReturnTypesALineBreak()
    {
        auto window = startWindow<TextWindow>();
        QTest::keyClick(vText(*window), 'A');
        QTest::keyClick(vText(*window), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("A\r\n"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.D.A."));
    }

    // A shorter text redraws its own cells and leaves those behind it, so the B of "AB" stays in
    // cell 1 after Backspace, and both cells stay when the box is emptied. Blanking is left to the
    // Clear button.
    void deletingLeavesLaterCellsAlone()
    {
        auto window = startWindow<TextWindow>();
        type(vText(*window), QStringLiteral("AB"));
        QTest::keyClick(vText(*window), Qt::Key_Backspace);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("1"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41."));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("41"));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 34}));

        vText(*window)->selectAll();
        QTest::keyClick(vText(*window), Qt::Key_Delete);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("0"));
        QCOMPARE(textbox::text(*db(*window)), QString());
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("0"));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 34}));
    }

    void textsAtTheLengthLimit()
    {
        auto window = startWindow<TextWindow>();
        // A mark in the cell after the last one a text can reach; if drawing ever ran one cell too
        // far, glyph 79 would be gone from it.
        window->grid->showGlyph(399, 79);
        // The pattern has 40 characters, so ten of them make 400 and the cut at 399 drops the last
        // %. The text therefore ends in $, code 24, and its characters all lie in the glyph range,
        // so taking off 0x20 below gives the glyph directly.
        const QString full = QString(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ@#$%")).repeated(10).left(399);
        paste(vText(*window), full);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("399"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("24"));
        QCOMPARE(textbox::text(*db(*window)), hexListing(full));
        QList<int> glyphs;
        for (QChar c : full)
            glyphs << c.unicode() - 0x20;
        glyphs << 79;  // cell 399 is never written
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));

        // The 400th character changes only the length.
        const QImage before = grabWindow(*window);
        // The pasted text left the caret at its end, so this is character 400. Listing, last code
        // and cells keep describing the 399 characters before it.
        type(vText(*window), QStringLiteral("!"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("400"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("24"));
        QCOMPARE(textbox::text(*db(*window)), hexListing(full));
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*window).copy(kGridArea), before.copy(kGridArea)));

        // Deleting back to 399 characters draws the whole text again.
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        vText(*window)->setFocus();
        QTest::keyClick(vText(*window), Qt::Key_Backspace);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("399"));
        glyphs.last() = 0;
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));
    }

    // The hundred letters fill cells 0 to 99. After the Test button cells 80 to 99 must still show
    // them: cell 80 is A, glyph 33, and cell 99 is J, glyph 42. Neither button may touch the text,
    // the listing or the read-outs.
    void buttonsTouchOnlyCells()
    {
        auto window = startWindow<TextWindow>();
        const QString hundred = QString(QStringLiteral("ABCDEFGHIJ")).repeated(10);
        vText(*window)->setPlainText(hundred);
        const QString listing = db(*window)->toPlainText();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareGridCells(grab, testGlyphs()));
        for (int cell = 80; cell < 100; ++cell)
            QUENNIX_EXPECT_EMPTY(compareGridCell(grab, cell, 33 + cell % 10));
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        QCOMPARE(vText(*window)->toPlainText(), hundred);
        QCOMPARE(db(*window)->toPlainText(), listing);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("100"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("4A"));
    }

    // The text "B" has one character, so only cell 0 changes, to glyph 34, and the rest of the
    // test pattern stays.
    void changeAfterTestRedrawsOnlyTheTextsCells()
    {
        auto window = startWindow<TextWindow>();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        vText(*window)->setFocus();
        type(vText(*window), QStringLiteral("B"));
        QList<int> glyphs = testGlyphs();
        glyphs[0] = 34;
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));
    }

    // Each UTF-16 unit has one code in the listing. An emoji is two units and gives 3F twice, a
    // combining mark is a unit of its own, and a lone CR becomes a full line break, D and A.
    void unusualPastes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("listing");
        QTest::newRow("control characters") << QStringLiteral("\u0000\t\u001b") << "0.9.1B.";
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << "3F.3F.";
        QTest::newRow("right-to-left") << QStringLiteral("\u05D0\u05D1") << "3F.3F.";
        QTest::newRow("combining") << QStringLiteral("e\u0301") << "65.3F.";
        QTest::newRow("Windows-1252 punctuation") << QStringLiteral("\u20AC\u2019\u00A0") << "80.92.A0.";
        QTest::newRow("lone CR") << QStringLiteral("A\rB") << "41.D.A.42.";
    }
    void unusualPastes()
    {
        QFETCH(QString, text);
        QFETCH(QString, listing);
        auto window = startWindow<TextWindow>();
        paste(vText(*window), text);
        QCOMPARE(textbox::text(*db(*window)), listing);
        // Each code is followed by one full stop, so the number of full stops is the length the
        // read-out must show, line breaks counted as two.
        QCOMPARE(txtLen(*window)->text(), QString::number(listing.count(u'.')));
    }

    // About ten million characters are counted but not listed or drawn, so the heading of the
    // listing survives. The time is reported and not checked, since it depends on the machine.
    void hugePasteOnlyCounts()
    {
        auto window = startWindow<TextWindow>();
        const QString line = QString(QStringLiteral("0123456789")).repeated(8) + QStringLiteral("\n");
        // The line has 81 characters with its break, and 10485760 / 81 gives 129453 whole lines.
        // The box counts each break twice, so the expected length is 10485693 + 129453 = 10615146.
        const QString huge = line.repeated(10 * 1024 * 1024 / line.size());
        QElapsedTimer timer;
        timer.start();
        paste(vText(*window), huge);
        qInfo("pasting %lld characters took %lld ms", qlonglong(huge.size()), timer.elapsed());
        const qsizetype lines = huge.count(u'\n');
        QCOMPARE(txtLen(*window)->text(), QString::number(huge.size() + lines));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("ASCii HEX VALUES\r\n"));
        QCOMPARE(vText(*window)->toPlainText(), huge);
    }

    // Image n stands for code 0x20 + n and shows glyph n, so the image number is also the glyph
    // expected in cell 0.
    void paletteClickAppendsItsCharacter_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("listing");
        QTest::newRow("0, space") << 0 << " " << "20.";
        QTest::newRow("33, A") << 33 << "A" << "41.";
        QTest::newRow("65, a") << 65 << "a" << "61.";
        QTest::newRow("79, o") << 79 << "o" << "6F.";
    }
    void paletteClickAppendsItsCharacter()
    {
        QFETCH(int, image);
        QFETCH(QString, character);
        QFETCH(QString, listing);
        auto window = startWindow<TextWindow>();
        clickWindowAt(*window, paletteCentre(image));
        QCOMPARE(textbox::text(*vText(*window)), character);
        QCOMPARE(textbox::text(*db(*window)), listing);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("1"));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {image}));
    }

    void clickingHelloMatchesTypingIt()
    {
        auto clicked = startWindow<TextWindow>();
        // Taking 0x20 off the codes 48, 65, 6C, 6C and 6F gives these images. The second window
        // takes the same word by keyboard, and the two must agree in text, listing, read-outs and
        // pixels.
        for (int image : {40, 69, 76, 76, 79})
            clickWindowAt(*clicked, paletteCentre(image));
        auto typed = startWindow<TextWindow>();
        type(vText(*typed), QStringLiteral("Hello"));
        QCOMPARE(textbox::text(*vText(*clicked)), QStringLiteral("Hello"));
        QCOMPARE(textbox::text(*db(*clicked)), textbox::text(*db(*typed)));
        QCOMPARE(txtLen(*clicked)->text(), txtLen(*typed)->text());
        QCOMPARE(txtASCii(*clicked)->text(), txtASCii(*typed)->text());
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*clicked).copy(kGridArea), grabWindow(*typed).copy(kGridArea)));
    }

    // A palette character is added at the end of the text and does not replace the selection,
    // which typing would do: with A selected in "AB", a click on B gives "ABB" and A stays
    // selected.
    void paletteClickKeepsSelectionFocusAndUndo()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("AB"));
        textbox::select(*box, 0, 1);
        clickWindowAt(*window, paletteCentre(34));
        QCOMPARE(textbox::text(*box), QStringLiteral("ABB"));
        QCOMPARE(box->textCursor().selectionStart(), 0);
        QCOMPARE(box->textCursor().selectionEnd(), 1);
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.42.42."));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("42"));
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 34, 34}));
        QCOMPARE(QApplication::focusWidget(), box);

        // A caret at the end stays at the end.
        box->moveCursor(QTextCursor::End);
        clickWindowAt(*window, paletteCentre(35));
        // The text is "ABBC" now, so position 4 is its end: the caret has moved along with the
        // added character.
        QCOMPARE(box->textCursor().position(), 4);

        // One undo takes one palette character back.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textbox::text(*box), QStringLiteral("ABB"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textbox::text(*box), QStringLiteral("AB"));

        // The focus stays wherever it was.
        cmdTest(*window)->setFocus();
        clickWindowAt(*window, paletteCentre(33));
        QCOMPARE(QApplication::focusWidget(), cmdTest(*window));
    }

    // The click adds character 400. As with typing, that changes the length alone: the last code
    // stays 41 although a B was added.
    void paletteClickPastTheLimitOnlyCounts()
    {
        auto window = startWindow<TextWindow>();
        paste(vText(*window), QString(399, u'A'));
        const QString listing = textbox::text(*db(*window));
        const QImage before = grabWindow(*window);
        clickWindowAt(*window, paletteCentre(34));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("400"));
        QCOMPARE(textbox::text(*db(*window)), listing);
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("41"));
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*window).copy(kGridArea), before.copy(kGridArea)));
    }

    void paletteHiddenImageAndSharedLine()
    {
        auto window = startWindow<TextWindow>();
        clickWindowAt(*window, QPoint(1120, 580));  // the empty place of image 80
        QCOMPARE(textbox::text(*vText(*window)), QString());
        clickWindowAt(*window, QPoint(1120, 560));  // image 79's bottom row lies on image 80's top row
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("o"));
        // The shared line belongs to image 0, so a space is added; image 1 would have added an
        // exclamation mark.
        clickWindowAt(*window, QPoint(714, 400));  // the line shared by images 0 and 1
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("o "));
    }

    // The second press of a double-click on one image adds nothing more. On the preview a
    // double-click selects the one character of the cell, B, and not the whole word ABC as it
    // would in a text box.
    void doubleClicksActAsOneClickAndOnlyTheLeftButtonClicks()
    {
        auto window = startWindow<TextWindow>();
        doubleClickWindowAt(*window, paletteCentre(33));
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("A"));
        clickWindowAt(*window, paletteCentre(34), Qt::RightButton);
        clickWindowAt(*window, paletteCentre(34), Qt::MiddleButton);
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("A"));
        type(vText(*window), QStringLiteral("BC"));
        doubleClickWindowAt(*window, cellCentre(1));
        QCOMPARE(vText(*window)->textCursor().selectedText(), QStringLiteral("B"));
    }

    // A second press soon after and near the first is a double-click to the toolkit; on the
    // neighbouring image it is that image's own click.
    void quickClicksOnNeighbouringImages()
    {
        auto window = startWindow<TextWindow>();
        ImageCellArray *palette = vec(*window);
        // Both points lie two pixels from the left edge of image 37, one on each side, and are
        // turned from window into palette coordinates. They are near enough for the toolkit to see
        // a double-click, yet on different images.
        const QPoint onThe36th = paletteOrigin(37) + QPoint(-2, 18) - palette->pos();
        const QPoint onThe37th = paletteOrigin(37) + QPoint(2, 18) - palette->pos();
        // The events are sent to the palette by hand, so that the second press arrives as a
        // double-click whatever the timing of the run. On release no button is held any more,
        // hence the empty button state.
        auto send = [palette](QEvent::Type type, QPoint at) {
            QMouseEvent event(type, at, palette->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(palette, &event);
        };
        send(QEvent::MouseButtonPress, onThe36th);
        send(QEvent::MouseButtonRelease, onThe36th);
        send(QEvent::MouseButtonDblClick, onThe37th);
        send(QEvent::MouseButtonRelease, onThe37th);
        // Image 36 is D and image 37 is E: the double-click counts as a first click on its own
        // image, since the press before it was on another.
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("DE"));
        // On one image the double-click is still one click.
        send(QEvent::MouseButtonPress, onThe37th);
        send(QEvent::MouseButtonRelease, onThe37th);
        send(QEvent::MouseButtonDblClick, onThe37th);
        send(QEvent::MouseButtonRelease, onThe37th);
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("DEE"));
    }

    // Cells count CR and LF separately while the document counts a break once, so a click has to
    // take one off for each break before it. In "A\n\nB" cell 5 is B: five units precede it, two
    // of them extra, which gives position 3. Cells past the text put the caret at its end, without
    // a selection.
    void cellClickSelectsItsCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::newRow("ABC, cell 0") << "ABC" << 0 << 0 << 1;
        QTest::newRow("ABC, cell 2") << "ABC" << 2 << 2 << 3;
        QTest::newRow("ABC, cell 3") << "ABC" << 3 << 3 << 3;
        QTest::newRow("ABC, cell 100") << "ABC" << 100 << 3 << 3;
        // In the document the break is one character: A, break, B.
        QTest::newRow("CR LF, cell 3 is B") << "A\nB" << 3 << 2 << 3;
        QTest::newRow("CR LF, cell 1 is the break") << "A\nB" << 1 << 1 << 2;
        QTest::newRow("CR LF, cell 2 is the break") << "A\nB" << 2 << 1 << 2;
        QTest::newRow("two breaks, cell 5") << "A\n\nB" << 5 << 3 << 4;
        // The text is too long to be drawn, so its cells show none of it, but a click still
        // selects the character that belongs to the cell.
        QTest::newRow("past 399, cell 10") << QString(450, u'x').replace(10, 1, u'Q') << 10 << 10 << 11;
        // Either half of a character outside the BMP stands for the whole character.
        QTest::newRow("emoji, cell 0") << QStringLiteral("\U0001F600B") << 0 << 0 << 2;
        QTest::newRow("emoji, cell 1") << QStringLiteral("\U0001F600B") << 1 << 0 << 2;
        QTest::newRow("emoji, cell 2 is B") << QStringLiteral("\U0001F600B") << 2 << 2 << 3;
        // A is cell 0, CR and LF are cells 1 and 2 and the emoji's halves are 3 and 4. Taking one
        // off for the break gives position 3, the second half, and the selection widens to the
        // whole pair, 2 to 4.
        QTest::newRow("emoji after a break, cell 4") << QStringLiteral("A\n\U0001F600") << 4 << 2 << 4;
    }
    void cellClickSelectsItsCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, cell);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(text);
        // Puts the focus elsewhere first, so that the check after the click shows that the click
        // moved it to the input box.
        cmdClear(*window)->setFocus();
        clickWindowAt(*window, cellCentre(cell));
        QCOMPARE(QApplication::focusWidget(), vText(*window));
        const QTextCursor cursor = vText(*window)->textCursor();
        QCOMPARE(cursor.selectionStart(), selectionStart);
        QCOMPARE(cursor.selectionEnd(), selectionEnd);
    }

    // If the click selected one half of the pair, typing would leave the other half behind as a
    // lone surrogate, which would be listed as an extra 3F.
    void typingOverAClickedEmojiReplacesAllOfIt()
    {
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(QStringLiteral("A\U0001F600B"));
        clickWindowAt(*window, cellCentre(2));  // the emoji's second half
        QTest::keyClick(vText(*window), 'X');
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("AXB"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.58.42."));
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
    // The separator reaches the box by key event, paste or drop, which are different paths into
    // the document. Each has to end in the same text, with the break listed as D and A and counted
    // as two.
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

    // A length too long for its box still shows from its first digit, as a box that was given
    // the same text and never scrolled does.
    void readOutsShowTheirFirstCharacters()
    {
        auto window = startWindow<TextWindow>();
        paste(vText(*window), QString(1000001, u'x'));
        QLineEdit *length = txtLen(*window);
        QCOMPARE(length->text(), QStringLiteral("1000001"));
        // A standard box moves its caret to the end when it is given a text, and so scrolls to the
        // last digits. Position 0 keeps the first digits in view.
        QCOMPARE(length->cursorPosition(), 0);
        QWidget holder;
        holder.setPalette(window->palette());
        holder.setAutoFillBackground(true);
        auto *reference = new QLineEdit(QStringLiteral("1000001"), &holder);
        reference->setGeometry(length->geometry());
        reference->setCursorPosition(0);
        holder.resize(window->size());
        // The holder is never shown; grab() renders a widget without that. Both boxes are drawn
        // anew here, so this compares their drawing and not what is left on a screen.
        QUENNIX_EXPECT_EMPTY(compareImages(length->grab().toImage(), reference->grab().toImage()));
        QCOMPARE(txtASCii(*window)->cursorPosition(), 0);  // as created
        // A one-character text brings the pipeline back below the limit, so both read-outs are
        // written again, and the caret has to stay at 0 through that as well.
        vText(*window)->selectAll();
        type(vText(*window), QStringLiteral("x"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("78"));
        QCOMPARE(length->cursorPosition(), 0);
        QCOMPARE(txtASCii(*window)->cursorPosition(), 0);
    }

    // A read-out that is a window of its own, as a standard box can be, looks as one does.
    void readOutStandsAlone()
    {
        // Without a parent no widget deletes the read-out, so the pointer owns it.
        const std::unique_ptr<QLineEdit> alone(textboxes::createLengthReadOut(nullptr));
        QLineEdit standard(alone->text());
        standard.setFont(QFont());
        // Both windows get the same fixed size before they are shown, since the two grabs can
        // match only at equal size.
        for (QLineEdit *box : {alone.get(), &standard}) {
            box->resize(50, 19);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
        }
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*alone), grabWindow(standard)));
    }

    // A click on a read-out puts the caret between the digits it falls between, as on a standard
    // box, after the box showed the end of a number too long for it and was given another.
    void clickInAReadOutFindsItsDigit_data()
    {
        QTest::addColumn<QString>("shownFirst");
        QTest::newRow("as long") << QStringLiteral("10485760");
        QTest::newRow("longer") << QStringLiteral("1048576010485760");
    }
    void clickInAReadOutFindsItsDigit()
    {
        QFETCH(QString, shownFirst);
        auto window = startWindow<TextWindow>();
        QWidget holder;
        holder.resize(window->size());
        holder.setFocusPolicy(Qt::StrongFocus);
        auto *standard = new QLineEdit(&holder);
        standard->setGeometry(txtLen(*window)->geometry());
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        // Runs the same steps on either box and returns where the click put the caret: show the
        // end of the first text, take the focus away, give the new number, then click. The paints
        // in between matter, because a text box settles how far it is scrolled when it paints.
        auto clickAfterTheEndShowed = [&shownFirst](QLineEdit &box, QWidget &elsewhere) {
            showActive(*box.window());
            textbox::setReadOutText(box, shownFirst);
            box.setFocus();
            box.end(false);
            box.repaint();
            elsewhere.setFocus();
            box.repaint();
            textbox::setReadOutText(box, QStringLiteral("10485761"));
            // A standard box scrolled further than the new number is wide takes two paints to
            // bring it back to its start.
            box.repaint();
            box.repaint();
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(12, box.height() / 2));
            return box.cursorPosition();
        };
        const int onStandard = clickAfterTheEndShowed(*standard, holder);
        QCOMPARE(clickAfterTheEndShowed(*txtLen(*window), *vText(*window)), onStandard);
        // Fixes the result as well as the agreement: the click falls behind the first digit, so
        // two boxes that both ignored it and stayed at 0 would not pass.
        QCOMPARE(onStandard, 1);
    }
};

// Makes the application object that the widgets need and runs the slots. The class is declared in
// a source file, so the output of moc for it has to be included after it.
QTEST_MAIN(TestText)
#include "tst_text.moc"
