/*
 * Drives a whole text window by key presses, pastes, mouse clicks and accessibility actions, and
 * checks what comes out at the far end: the length, the hex listing, the last character's code and
 * the glyph cells. Text enters through the input box, either directly or by a palette click that
 * appends a character. A change that leaves at most 399 characters updates all four outputs; of
 * these, a longer text updates only the length. In the other direction, a click on a cell selects
 * the character it stands for. Each test starts its own window and the class has no members, so no
 * test relies on another's state or order.
 */
#include "TextBox.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QAccessible>
#include <QElapsedTimer>

using namespace support;

// Expected glyph numbers are the character's code minus 0x20: A is 0x41, which gives 33, and o is
// 0x6F, which gives 79. The rows for p (0x70), code 233 and both halves of a line break expect 80,
// the red dot. Qt Test runs a slot once for each row of the slot with the same name plus _data, so
// the two names must stay matched, and QFETCH must repeat a column's name and type exactly.
class TestTextPipeline : public QObject {
    Q_OBJECT

private slots:
    void screenReaderPressOnThePaletteRunsThePipeline()
    {
        auto window = startWindow<TextWindow>();
        type(vText(*window), QStringLiteral("H"));
        QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(vec(*window));
        // Child 65 is palette image 65, and 65 + 0x20 = 0x61, the code of a. The press has to do
        // the same as a mouse click: append the character behind the typed H and run the pipeline.
        palette->child(65)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("Ha"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("2"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("48.61."));
        QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(Image1(*window));
        // Row 0, column 1 is the second cell, where the a landed. The name describes the picture
        // the console draws for 0x61, an arrow, and not the letter.
        QCOMPARE(preview->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("0x61 arrow pointing up"));
    }

    // A cell's name depends on the picture in it and on whether the present text still reaches
    // that cell. The rows cover live glyphs, characters without one, cells never drawn and cells
    // left over from a longer text.
    void previewCellNamesFollowTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");  // of cells 0 to 5
        QTest::newRow("Hi p") << "Hi p" << QStringList{"0x48 capital letter H", "0x69 stick figure of a person with arms spread and legs apart", "space", "p, no console glyph", "empty", "empty"};
        QTest::newRow("line break") << "A\nB" << QStringList{"0x41 capital letter A", "carriage return, no console glyph", "line feed, no console glyph", "0x42 capital letter B", "empty", "empty"};
        // Deleting B shortens the text to one character but does not blank cell 1, so the cell
        // still shows B and its name has to say that the picture is out of date.
        QTest::newRow("deleting keeps the cell") << "AB\b" << QStringList{"0x41 capital letter A", "0x42 capital letter B, left from an earlier text", "empty", "empty", "empty", "empty"};
        // Eight characters are typed, all eight deleted, then five typed again. Cells 0 to 4 are
        // live once more and carry no "left from" note. Cell 5 still has the first text's space,
        // whose blank picture reads as "empty", not as a leftover. The W and x in cells 6 and 7
        // lie beyond the six names compared.
        QTest::newRow("HELLO over a longer text") << "HELLO Wx\b\b\b\b\b\b\b\bHELLO"
            << QStringList{"0x48 capital letter H", "0x45 capital letter E", "0x4C capital letter L", "0x4C capital letter L", "0x4F capital letter O", "empty"};
        // While x was in the text its cell could be named after the character, as the p is in the
        // first row. Once it is deleted only the red dot remains, so the name can no longer say
        // which character it was.
        QTest::newRow("a red dot left behind") << "ABx\b" << QStringList{"0x41 capital letter A", "0x42 capital letter B", "red dot: no glyph for this character, left from an earlier text", "empty", "empty", "empty"};
    }

    void previewCellNamesFollowTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        auto window = startWindow<TextWindow>();
        // Characters go in one at a time so that each "\b" can become a real Backspace press
        // between them. Every step is a change of its own, which is what leaves older pictures
        // behind.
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

    void startUpReadOuts()
    {
        auto window = startWindow<TextWindow>();
        // The heading stands in the listing until a first text is processed. It does not come
        // back: emptying the box later gives an empty listing, as deletingLeavesLaterCellsAlone
        // checks. The break at its end is read as CR LF.
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("ASCii HEX VALUES\r\n"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("0"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("0"));
    }

    // Codes are listed in hex without a leading zero, each followed by a full stop. A line break
    // counts as two characters, CR and LF, so "A\nB" has length 4, lists as 41.D.A.42. and fills
    // four cells.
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
        // The last character is the line feed, so the last code is "A" for 0x0A. It is not the
        // letter A, whose code would read 41.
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

    // Both read-outs are written on every run, even with the same number or code: what the user
    // selected in them goes.
    void everyRunWritesBothReadOuts()
    {
        auto window = startWindow<TextWindow>();
        type(vText(*window), QStringLiteral("A"));
        for (QLineEdit *readOut : {txtLen(*window), txtASCii(*window)})
            readOut->setSelection(1, 1);
        vText(*window)->setFocus();
        // Typing over the full selection replaces A with A, so the run ends with the same length
        // and code as before.
        vText(*window)->selectAll();
        type(vText(*window), QStringLiteral("A"));  // the same length and the same last code
        for (QLineEdit *readOut : {txtLen(*window), txtASCii(*window)}) {
            // The object name in the message tells which of the two boxes failed, as the loop runs
            // the same check on both.
            QVERIFY2(!readOut->hasSelectedText(), qPrintable(readOut->objectName()));
            // QLineEdit's setText leaves the caret at the end, so a caret at 0 shows that writing
            // a read-out also moves it back to the start.
            QCOMPARE(readOut->cursorPosition(), 0);
        }
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("1"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("41"));
    }

    void deletingLeavesLaterCellsAlone()
    {
        auto window = startWindow<TextWindow>();
        type(vText(*window), QStringLiteral("AB"));
        QTest::keyClick(vText(*window), Qt::Key_Backspace);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("1"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41."));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("41"));
        // Cell 1 keeps glyph 34, the deleted B. A run draws the cells of the present text and
        // leaves those after it as they were.
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 34}));

        vText(*window)->selectAll();
        QTest::keyClick(vText(*window), Qt::Key_Delete);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("0"));
        QCOMPARE(textbox::text(*db(*window)), QString());
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("0"));
        // An empty text has no cells to draw, so both old glyphs stay even though length and last
        // code have gone back to 0.
        QUENNIX_EXPECT_EMPTY(compareCells(*window, {33, 34}));
    }

    void textsAtTheLengthLimit()
    {
        auto window = startWindow<TextWindow>();
        // Puts a marker, glyph 79, in the last of the 400 cells. A run that wrote or blanked cell
        // 399 would destroy it.
        window->grid->showGlyph(399, 79);
        // The pattern has 40 characters, so ten copies make 400 and left(399) drops the final %.
        // The text therefore ends in $, whose code 0x24 is the last code expected below.
        const QString full = QString(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ@#$%")).repeated(10).left(399);
        // Every character is ASCII, its code its own, in two hex digits.
        QString listing;
        for (QChar c : full)
            listing += QString::asprintf("%02X.", c.unicode());
        paste(vText(*window), full);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("399"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("24"));
        QCOMPARE(textbox::text(*db(*window)), listing);
        QList<int> glyphs;
        for (QChar c : full)
            glyphs << c.unicode() - 0x20;
        glyphs << 79;  // cell 399 is never written
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));

        // The 400th character changes only the length.
        const QImage before = grabWindow(*window);
        type(vText(*window), QStringLiteral("!"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("400"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("24"));
        QCOMPARE(textbox::text(*db(*window)), listing);
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*window).copy(kGridArea), before.copy(kGridArea)));

        // Deleting back to 399 characters draws the whole text again.
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        vText(*window)->setFocus();
        // The caret is still behind the "!", so one Backspace removes just that character and
        // restores the 399 of before.
        QTest::keyClick(vText(*window), Qt::Key_Backspace);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("399"));
        glyphs.last() = 0;
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));
    }

    // Past the limit, the controls that keep showing the text as it last fitted say so to a
    // listener, and say it no more once the text fits again; their values do not change.
    void heldControlsSaySo()
    {
        auto window = startWindow<TextWindow>();
        const QString lastCode = QStringLiteral("The hexadecimal code of the last character of the input text");
        const QString listing = QStringLiteral("The hexadecimal code of every character of the input text, each followed by a full stop");
        const QString preview = QStringLiteral("The input text as the console draws it, 40 characters to a row, 10 rows");
        const QString held = QStringLiteral("; the text is now over 399 characters, and this shows it as it last was at 399 or fewer");
        paste(vText(*window), QString(399, u'A'));
        // B is the 400th character. Its code would be 42, so the 41 expected next shows that the
        // last code is held and not recomputed.
        type(vText(*window), QStringLiteral("B"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("41"));
        QCOMPARE(txtASCii(*window)->accessibleDescription(), lastCode + held);
        QCOMPARE(db(*window)->accessibleDescription(), listing + held);
        QCOMPARE(window->grid->cells().accessibleDescription(), preview + held);
        // The input box is not one of the held controls: its description is replaced by the notice
        // about the limit instead of getting the suffix.
        QCOMPARE(vText(*window)->accessibleDescription(), QStringLiteral("Over 399 characters: the preview does not draw the text"));
        QTest::keyClick(vText(*window), Qt::Key_Backspace);
        QCOMPARE(txtASCii(*window)->accessibleDescription(), lastCode);
        QCOMPARE(db(*window)->accessibleDescription(), listing);
        QCOMPARE(window->grid->cells().accessibleDescription(), preview);
    }

    void buttonsTouchOnlyCells()
    {
        auto window = startWindow<TextWindow>();
        const QString hundred = QString(QStringLiteral("ABCDEFGHIJ")).repeated(10);
        // A hundred characters reach past the cells that the Test button fills, so both kinds of
        // cell can be checked after one click.
        vText(*window)->setPlainText(hundred);
        const QString listing = db(*window)->toPlainText();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareGridCells(grab, testGlyphs()));
        // Cells 80 to 99 still show the text. The text repeats A to J every ten characters, so
        // cell 80 holds 33 + 0 = 33, an A, and cell 99 holds 33 + 9 = 42, a J.
        for (int cell = 80; cell < 100; ++cell)
            QUENNIX_EXPECT_EMPTY(compareGridCell(grab, cell, 33 + cell % 10));
        // Clear empties cells and not the input: the text, the listing, the length and the last
        // code (4A for J) must all come through unchanged.
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        QCOMPARE(vText(*window)->toPlainText(), hundred);
        QCOMPARE(db(*window)->toPlainText(), listing);
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("100"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("4A"));
    }

    // The pipeline is the context of its connections: once it has gone, neither the input box's
    // change nor a click reaches it.
    void controlsGoUnboundWithThePipeline()
    {
        auto window = startWindow<TextWindow>();
        // The window and its controls live on without the pipeline. The box still takes the typed
        // A, but the palette click adds no B and the cell click selects nothing.
        delete window->pipeline;
        type(vText(*window), QStringLiteral("A"));
        clickWindowAt(*window, paletteCentre(34));
        clickWindowAt(*window, cellCentre(0));
        QCOMPARE(vText(*window)->toPlainText(), QStringLiteral("A"));
        QCOMPARE(vText(*window)->textCursor().selectedText(), QString());
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("0"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("ASCii HEX VALUES\r\n"));
        // The read-outs keep their start-up values and the grid is still plain black, so the typed
        // A was not drawn either.
        QUENNIX_EXPECT_EMPTY(compareArea(grabWindow(*window), kGridArea, Qt::black));
    }

    void changeAfterTestRedrawsOnlyTheTextsCells()
    {
        auto window = startWindow<TextWindow>();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        vText(*window)->setFocus();
        type(vText(*window), QStringLiteral("B"));
        QList<int> glyphs = testGlyphs();
        // The new text is one B, glyph 0x42 - 0x20 = 34, so just cell 0 changes and the rest of
        // the test pattern stays.
        glyphs[0] = 34;
        QUENNIX_EXPECT_EMPTY(compareCells(*window, glyphs));
    }

    // The listing holds codes of the console's code page. A UTF-16 unit with no code there becomes
    // 3F, the question mark, so an emoji, being a surrogate pair, gives two of them.
    void unusualPastes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("listing");
        QTest::newRow("control characters") << QStringLiteral("\u0000\t\u001b") << "0.9.1B.";
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << "3F.3F.";
        QTest::newRow("right-to-left") << QStringLiteral("\u05D0\u05D1") << "3F.3F.";
        QTest::newRow("combining") << QStringLiteral("e\u0301") << "65.3F.";
        // These have codes of their own in Windows-1252: the euro sign is 80 and the curly
        // apostrophe 92. A0 also shows that the no-break space survives, whereas QTextDocument's
        // toPlainText would turn it into a plain space, listed as 20.
        QTest::newRow("Windows-1252 punctuation") << QStringLiteral("\u20AC\u2019\u00A0") << "80.92.A0.";
        // The box takes a lone CR as a line break, and a break is listed as CR and LF, so three
        // pasted characters give four codes.
        QTest::newRow("lone CR") << QStringLiteral("A\rB") << "41.D.A.42.";
    }

    void unusualPastes()
    {
        QFETCH(QString, text);
        QFETCH(QString, listing);
        auto window = startWindow<TextWindow>();
        paste(vText(*window), text);
        QCOMPARE(textbox::text(*db(*window)), listing);
        // Each code ends in one full stop, so counting the stops gives the expected length without
        // another column.
        QCOMPARE(txtLen(*window)->text(), QString::number(listing.count(u'.')));
    }

    void hugePasteOnlyCounts()
    {
        auto window = startWindow<TextWindow>();
        const QString line = QString(QStringLiteral("0123456789")).repeated(8) + QStringLiteral("\n");
        // A line is 81 characters with its break, and 10485760 / 81 rounds down to 129453 lines,
        // 10485693 characters in all. The division keeps the text made of whole lines.
        const QString huge = line.repeated(10 * 1024 * 1024 / line.size());
        QElapsedTimer timer;
        timer.start();
        paste(vText(*window), huge);
        // The time is only logged. No limit is checked, so a slow machine does not fail the test.
        qInfo("pasting %lld characters took %lld ms", qlonglong(huge.size()), timer.elapsed());
        const qsizetype lines = huge.count(u'\n');
        // A break is one character in the pasted string but two in the length, so every line adds
        // one: 10485693 + 129453 = 10615146.
        QCOMPARE(txtLen(*window)->text(), QString::number(huge.size() + lines));
        // No text has fitted yet in this window, so the listing still has its start-up heading.
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("ASCii HEX VALUES\r\n"));
        QCOMPARE(vText(*window)->toPlainText(), huge);
    }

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

    // Five palette clicks must leave the same state as five keys, down to the pixels of the grid.
    // The images are the codes of H, e, l, l and o, each less 0x20.
    void clickingHelloMatchesTypingIt()
    {
        auto clicked = startWindow<TextWindow>();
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

    void paletteClickKeepsSelectionFocusAndUndo()
    {
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        type(box, QStringLiteral("AB"));
        // With A selected, an insertion at the text cursor would replace it. The click has to
        // append at the end of the text instead and leave this selection standing.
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
        // Image 35 is C, so the text is now ABBC and the caret has moved along from 3 to 4.
        QCOMPARE(box->textCursor().position(), 4);

        // One undo takes one palette character back.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textbox::text(*box), QStringLiteral("ABB"));
        // The second undo removes the B of the first click and stops there. Each click is its own
        // undo step and is not merged with its neighbour or with the typed AB.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textbox::text(*box), QStringLiteral("AB"));

        // The focus stays wherever it was.
        cmdTest(*window)->setFocus();
        clickWindowAt(*window, paletteCentre(33));
        QCOMPARE(QApplication::focusWidget(), cmdTest(*window));
    }

    void paletteClickPastTheLimitOnlyCounts()
    {
        auto window = startWindow<TextWindow>();
        paste(vText(*window), QString(399, u'A'));
        const QString listing = textbox::text(*db(*window));
        const QImage before = grabWindow(*window);
        // This click would add a B with code 42. Only the length moves to 400; the last code stays
        // at 41 for the last A that fitted.
        clickWindowAt(*window, paletteCentre(34));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("400"));
        QCOMPARE(textbox::text(*db(*window)), listing);
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("41"));
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*window).copy(kGridArea), before.copy(kGridArea)));
    }

    // Neighbouring images overlap by a line of pixels, and a click there must go to exactly one of
    // them. In both cases below it is the lower number: 79 over 80, and 0 (a space) over 1.
    void paletteHiddenImageAndSharedLine()
    {
        auto window = startWindow<TextWindow>();
        clickWindowAt(*window, QPoint(1120, 580));  // the empty place of image 80
        QCOMPARE(textbox::text(*vText(*window)), QString());
        clickWindowAt(*window, QPoint(1120, 560));  // image 79's bottom row lies on image 80's top row
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("o"));
        clickWindowAt(*window, QPoint(714, 400));  // the line shared by images 0 and 1
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("o "));
    }

    void doubleClicksActAsOneClickAndOnlyTheLeftButtonClicks()
    {
        auto window = startWindow<TextWindow>();
        doubleClickWindowAt(*window, paletteCentre(33));
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("A"));
        clickWindowAt(*window, paletteCentre(34), Qt::RightButton);
        clickWindowAt(*window, paletteCentre(34), Qt::MiddleButton);
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("A"));
        // The caret followed the palette's A, so the keys land behind it and make ABC. Cell 1 is
        // therefore B.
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
        // The two points lie 2 pixels either side of the left edge of image 37, only 4 pixels
        // apart, and so fall on images 36 (D) and 37 (E). Taking off the palette's position turns
        // them into the widget's own coordinates, which a directly sent event needs.
        const QPoint onThe36th = paletteOrigin(37) + QPoint(-2, 18) - palette->pos();
        const QPoint onThe37th = paletteOrigin(37) + QPoint(2, 18) - palette->pos();
        auto send = [palette](QEvent::Type type, QPoint at) {
            QMouseEvent event(type, at, palette->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(palette, &event);
        };
        send(QEvent::MouseButtonPress, onThe36th);
        send(QEvent::MouseButtonRelease, onThe36th);
        // Qt delivers the second press of a double-click as MouseButtonDblClick in place of
        // MouseButtonPress. A palette that ignored it would lose the E.
        send(QEvent::MouseButtonDblClick, onThe37th);
        send(QEvent::MouseButtonRelease, onThe37th);
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("DE"));
        // On one image the double-click is still one click.
        send(QEvent::MouseButtonPress, onThe37th);
        send(QEvent::MouseButtonRelease, onThe37th);
        send(QEvent::MouseButtonDblClick, onThe37th);
        send(QEvent::MouseButtonRelease, onThe37th);
        // Just one E was added: here the double-click fell on the image that had taken the press
        // before it, so it does not count again.
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("DEE"));
    }

    void cellClickSelectsItsCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::newRow("ABC, cell 0") << "ABC" << 0 << 0 << 1;
        QTest::newRow("ABC, cell 2") << "ABC" << 2 << 2 << 3;
        // A cell behind the text selects nothing and puts the caret at the end. Cell 100 does the
        // same, however far away it is.
        QTest::newRow("ABC, cell 3") << "ABC" << 3 << 3 << 3;
        QTest::newRow("ABC, cell 100") << "ABC" << 100 << 3 << 3;
        // In the document the break is one character: A, break, B.
        QTest::newRow("CR LF, cell 3 is B") << "A\nB" << 3 << 2 << 3;
        QTest::newRow("CR LF, cell 1 is the break") << "A\nB" << 1 << 1 << 2;
        QTest::newRow("CR LF, cell 2 is the break") << "A\nB" << 2 << 1 << 2;
        // The cells hold A, CR, LF, CR, LF, B, so B is in cell 5. The document holds A, break,
        // break, B, so B is at position 3. Each break before a cell takes one off its number.
        QTest::newRow("two breaks, cell 5") << "A\n\nB" << 5 << 3 << 4;
        // A text over the limit is not drawn, but the cells still map to it by position. The
        // single Q at 10 is found although the text has 450 characters.
        QTest::newRow("past 399, cell 10") << QString(450, u'x').replace(10, 1, u'Q') << 10 << 10 << 11;
        // Either half of a character outside the BMP stands for the whole character.
        QTest::newRow("emoji, cell 0") << QStringLiteral("\U0001F600B") << 0 << 0 << 2;
        QTest::newRow("emoji, cell 1") << QStringLiteral("\U0001F600B") << 1 << 0 << 2;
        QTest::newRow("emoji, cell 2 is B") << QStringLiteral("\U0001F600B") << 2 << 2 << 3;
        // The cells hold A, CR, LF and the two halves of the emoji, so cell 4 is its second half.
        // The break takes one off, and the selection widens to the whole pair, positions 2 to 4.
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
        // Moves the focus away from the input box, so the check after the click proves that the
        // click brought it back.
        cmdClear(*window)->setFocus();
        clickWindowAt(*window, cellCentre(cell));
        QCOMPARE(QApplication::focusWidget(), vText(*window));
        const QTextCursor cursor = vText(*window)->textCursor();
        QCOMPARE(cursor.selectionStart(), selectionStart);
        QCOMPARE(cursor.selectionEnd(), selectionEnd);
    }

    void typingOverAClickedEmojiReplacesAllOfIt()
    {
        auto window = startWindow<TextWindow>();
        vText(*window)->setPlainText(QStringLiteral("A\U0001F600B"));
        // The pair takes cells 1 and 2. If only the half in cell 2 were selected, typing would
        // leave a lone surrogate in the text, and the listing would have a 3F between 41 and 58.
        clickWindowAt(*window, cellCentre(2));  // the emoji's second half
        QTest::keyClick(vText(*window), 'X');
        QCOMPARE(textbox::text(*vText(*window)), QStringLiteral("AXB"));
        QCOMPARE(textbox::text(*db(*window)), QStringLiteral("41.58.42."));
    }

    // What the input box's description tells a screen reader of the preview after each change:
    // which characters show as the red dot and which as "?", counted from 1 as the length is, a
    // line break two, and a surrogate pair two.
    void descriptionNamesTheCharactersWithoutGlyphs_data()
    {
        QTest::addColumn<QString>("pastedFirst");  // before the keys
        QTest::addColumn<QString>("typed");  // keys, "\b" for Backspace
        QTest::addColumn<QString>("pasted");  // after the keys
        QTest::addColumn<QString>("description");
        QTest::newRow("nothing typed") << QString() << QString() << QString() << "All characters have console glyphs";
        QTest::newRow("all drawn") << QString() << "HELLO a_" << QString() << "All characters have console glyphs";
        QTest::newRow("one") << QString() << "ABx" << QString() << "1 character has no console glyph and shows as a red dot: x at 3";
        QTest::newRow("two") << QString() << QStringLiteral("ABCxEF\u00E9") << QString()
                             << "2 characters have no console glyph and show as a red dot: x at 4, \u00E9 at 7";
        QTest::newRow("line break") << QString() << "A\nB" << QString()
                                    << "2 characters have no console glyph and show as a red dot: carriage return at 2, line feed at 3";
        QTest::newRow("tab and control") << QString() << "A" << QStringLiteral("\t\u0001\u00A0")
                                         << "3 characters have no console glyph and show as a red dot: tab at 2, "
                                            "control character U+0001 at 3, no-break space at 4";
        // The twelve x stand at 2 to 13. The first ten, up to position 11, are named and the other
        // two are only counted.
        QTest::newRow("more than ten") << QString() << "AxxxxxxxxxxxxB" << QString()
                                       << "12 characters have no console glyph and show as a red dot: x at 2, x at 3, x at 4, "
                                          "x at 5, x at 6, x at 7, x at 8, x at 9, x at 10, x at 11, and 2 more";
        QTest::newRow("deleted again") << QString() << "Ax\b" << QString() << "All characters have console glyphs";
        QTest::newRow("outside the code page: drawn as ?") << QString() << QString() << QStringLiteral("A\u03A9B")
                                                           << QStringLiteral("1 character is not in the console's code page and shows as ?: \u03A9 at 2");
        // A typed question mark looks the same in the preview as a character replaced by one, but
        // it is what the user entered and must not be reported.
        QTest::newRow("a question mark is in the code page") << QString() << "A?" << QString() << "All characters have console glyphs";
        QTest::newRow("emoji: one character each, two positions")
            << QString() << QString() << QStringLiteral("\U0001F600A\U0001F44D")
            << QStringLiteral("2 characters are not in the console's code page and show as ?: \U0001F600 at 1-2, \U0001F44D at 4-5");
        QTest::newRow("beside characters without glyphs")
            << QString() << QString() << QStringLiteral("A\u03A9\U0001F600\u00E9x")
            << QStringLiteral("2 characters have no console glyph and show as a red dot: \u00E9 at 5, x at 6; "
                              "2 characters are not in the console's code page and show as ?: \u03A9 at 2, \U0001F600 at 3-4");
        QTest::newRow("more than ten outside the code page")
            << QString() << QString() << QString(12, QChar(0x03A9))
            << QStringLiteral("12 characters are not in the console's code page and show as ?: \u03A9 at 1, \u03A9 at 2, \u03A9 at 3, "
                              "\u03A9 at 4, \u03A9 at 5, \u03A9 at 6, \u03A9 at 7, \u03A9 at 8, \u03A9 at 9, \u03A9 at 10, and 2 more");
        QTest::newRow("399 characters") << QString() << QString() << QString(398, u'A') + u'x'
                                        << "1 character has no console glyph and shows as a red dot: x at 399";
        QTest::newRow("400 characters") << QString() << QString() << QString(400, u'x') << "Over 399 characters: the preview does not draw the text";
        // Starts over the limit and deletes back under it, so the notice about the limit must give
        // way to the normal description.
        QTest::newRow("back to 399") << QString(400, u'A') << "\b" << QString() << "All characters have console glyphs";
    }

    void descriptionNamesTheCharactersWithoutGlyphs()
    {
        QFETCH(QString, pastedFirst);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, description);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *box = vText(*window);
        // Rows leave the steps they do not need as null strings, and those are skipped. In the row
        // "nothing typed" no change happens at all, so it checks the description the window starts
        // with.
        if (!pastedFirst.isEmpty())
            paste(box, pastedFirst);
        for (QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                type(box, QString(c));
        }
        if (!pasted.isEmpty())
            paste(box, pasted);
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), description);
    }
};

// QTEST_MAIN supplies the main function that sets up the application and runs the slots. The moc
// include after it must stay, because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestTextPipeline)
#include "tst_text_pipeline.moc"
