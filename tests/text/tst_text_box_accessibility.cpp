/*
 * Checks what a screen reader is told about the text boxes of a TextWindow. Each test makes a
 * window, takes a box from it, asks QAccessible for the box's interface and compares the answers
 * with literal values, with the box's own layout or with the pixels it draws. The offsets count a
 * line break as one character, unlike the length read-out, where it counts two. Where text has to
 * be typed, that comes before the interface is questioned, as the answers follow the box's current
 * content.
 */
#include "TextBox.h"
#include "TextBoxAccessibility.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QAccessible>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextLayout>

using namespace support;

class TestTextBoxAccessibility : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("input box") << "vText" << "Input" << inputBox << "All characters have console glyphs";
        // The last three boxes have one text for both tooltip and description, so the same
        // constant fills both columns.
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
        // The qualification is needed: the variable being declared is already in scope here and
        // hides the function template of the same name.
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
        // An empty box still has a face to report, so this row expects the full attribute string
        // over a run of length 0.
        QTest::newRow("input box, empty") << "vText" << QString() << QString() << 0 << input;
        QTest::newRow("input box, HELLO") << "vText" << "HELLO" << "HELLO" << 5 << input;
        QTest::newRow("input box, two lines") << "vText" << "AB\nCD" << "AB\nCD" << 5 << input;
        // With no input the listing shows its heading: 16 characters and a break, 17 in all.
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
        // The offset just after the last character counts as inside the run too. In the empty box
        // all three offsets are 0.
        for (int offset : {0, count / 2, count}) {
            // -2 is neither an offset in the text nor the -1 expected outside it, so an argument
            // that is left unset fails the comparison.
            int start = -2, end = -2;
            QCOMPARE(reader->attributes(offset, &start, &end), attributes);
            QCOMPARE(start, 0);
            QCOMPARE(end, count);
        }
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
        // The letters take offsets 0 to 59, the break is 60, and BC takes 61 and 62, so the text
        // ends at 63.
        type(box, QString(60, u'A') + QStringLiteral("\nBC"));
        // Where the box wraps the first paragraph, a long word broken anywhere.
        const int wrap = box->document()->firstBlock().layout()->lineAt(0).textLength();
        // Below 60 the long word did wrap, which gives the checks a second line to ask for. The
        // wrap depends on the box's width and font, so it is read from the layout and not fixed.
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
        // Compares text, start and end together: an empty string means a match, anything else is a
        // message with the line received and the line expected.
        auto expect = [](const Line &line, const QString &text, int start, int end) {
            return line.text == text && line.start == start && line.end == end
                ? QString()
                : QStringLiteral("\"%1\" %2..%3, not \"%4\" %5..%6").arg(line.text).arg(line.start).arg(line.end).arg(text).arg(start).arg(end);
        };
        const QString first(wrap, u'A'), second(60 - wrap, u'A');
        QUENNIX_EXPECT_EMPTY(expect(at(0), first, 0, wrap));
        QUENNIX_EXPECT_EMPTY(expect(at(wrap - 1), first, 0, wrap));
        // The offset at the wrap belongs to the second line, whose first letter it is, and not to
        // the end of the first.
        QUENNIX_EXPECT_EMPTY(expect(at(wrap), second, wrap, 60));
        QUENNIX_EXPECT_EMPTY(expect(at(62), QStringLiteral("BC"), 61, 63));
        QUENNIX_EXPECT_EMPTY(expect(after(0), second, wrap, 60));
        // The next line starts at 61, past the break at 60, which belongs to neither line's text.
        QUENNIX_EXPECT_EMPTY(expect(after(wrap), QStringLiteral("BC"), 61, 63));
        // No line follows the last one: the answer is an empty text with both ends at -1, and
        // likewise for the line before the first.
        QUENNIX_EXPECT_EMPTY(expect(after(61), QString(), -1, -1));
        QUENNIX_EXPECT_EMPTY(expect(before(61), second, wrap, 60));
        QUENNIX_EXPECT_EMPTY(expect(before(wrap), first, 0, wrap));
        QUENNIX_EXPECT_EMPTY(expect(before(3), QString(), -1, -1));
    }

    // A screen reader reads a read-out up to the end of the run of attributes it is in: the
    // standard line edit reports an empty run, and "12" is read as "1". Both digits are in one run.
    void readOutsReportOneAttributeRun_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<QString>("text");
        QTest::newRow("length at start") << QString() << "txtLen" << "0";
        // Five letters, two spaces and five letters make 12; the last one, D, has the code 0x44
        // that the next row expects.
        QTest::newRow("length 12") << "HELLO  WORLD" << "txtLen" << "12";
        QTest::newRow("last code 44") << "HELLO  WORLD" << "txtASCii" << "44";
        QTest::newRow("last code E9") << QStringLiteral("caf\u00E9") << "txtASCii" << "E9";
    }

    void readOutsReportOneAttributeRun()
    {
        QFETCH(QString, typed);
        QFETCH(QString, readOut);
        QFETCH(QString, text);
        auto window = startWindow<TextWindow>();
        type(vText(*window), typed);
        QLineEdit *box = control<QLineEdit>(*window, qPrintable(readOut));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QVERIFY(!accessible->state().multiLine);
        QCOMPARE(accessible->text(QAccessible::Value), text);
        QAccessibleTextInterface *reader = accessible->textInterface();
        QVERIFY(reader);
        QVERIFY(accessible->editableTextInterface());
        const int count = int(text.size());
        QCOMPARE(reader->characterCount(), count);
        QCOMPARE(reader->text(0, count), text);
        // The window's default face, which the read-outs are drawn in.
        const QString attributes = QStringLiteral("font-family:\"%1\";font-size:9pt;font-weight:normal;font-style:normal;text-position:baseline;text-align:left")
                                       .arg(QFontInfo(QFont()).family());
        // Runs up to and including count, the caret's place after the last character. For "12"
        // that is 0, 1 and 2, each answering with the run 0 to 2.
        for (int offset = 0; offset <= count; ++offset) {
            int start = -2, end = -2;
            QCOMPARE(reader->attributes(offset, &start, &end), attributes);
            QCOMPARE(start, 0);
            QCOMPARE(end, count);
        }
        int start = -2, end = -2;
        QCOMPARE(reader->attributes(count + 1, &start, &end), QString());
        QCOMPARE(start, -1);
        QCOMPARE(end, -1);
        // Each character's place is where a click puts the caret before it.
        for (int offset = 0; offset < count; ++offset) {
            const QRect place = reader->characterRect(offset);
            // The checks below probe one pixel in from the left edge; in a place at least three
            // pixels wide that point is not yet at the right edge, where the caret would go after
            // the character.
            QVERIFY(place.width() > 2);
            // characterRect() answers in screen coordinates while cursorPositionAt() takes the
            // box's own, hence the mapping. offsetAtPoint() takes the screen point as it is.
            QCOMPARE(box->cursorPositionAt(box->mapFromGlobal(place.topLeft() + QPoint(1, place.height() / 2))), offset);
            QCOMPARE(reader->offsetAtPoint(place.topLeft() + QPoint(1, place.height() / 2)), offset);
        }
        // The places cover the text as drawn: all its ink lies within them, and each holds some.
        const QImage drawn = box->grab().toImage();
        // Gives the smallest rectangle around the dark pixels of an area, or a null one if there
        // are none. A pixel is ink when its grey value is below 128, the darker half of the scale.
        // QRect's right() and bottom() are the last pixels inside it, so the loops include them.
        auto inkIn = [&drawn](const QRect &area) {
            QRect ink;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    if (qGray(drawn.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
                }
            }
            return ink;
        };
        // The place in the box's coordinates, which are those of the grabbed image.
        auto placeInBox = [&](int offset) {
            const QRect place = reader->characterRect(offset);
            return QRect(box->mapFromGlobal(place.topLeft()), place.size());
        };
        // Leaves out three pixels along each edge, so that a dark frame drawn there does not count
        // as ink.
        const QRect ink = inkIn(box->rect().adjusted(3, 3, -3, -3));
        // The text is a single line, so the first and last places united span those between. With
        // one character both are the same place.
        const QRect places = placeInBox(0).united(placeInBox(count - 1));
        QVERIFY2(places.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5,%6 %7x%8")
                                                       .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                                                       .arg(places.x()).arg(places.y()).arg(places.width()).arg(places.height())));
        // Catches places that lie beside the glyphs although their union covers all the ink.
        for (int offset = 0; offset < count; ++offset)
            QVERIFY(!inkIn(placeInBox(offset)).isNull());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTextBoxAccessibility)
#include "tst_text_box_accessibility.moc"
