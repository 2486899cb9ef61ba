#include "ListingBox.h"
#include "TextBox.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QAccessible>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

using namespace support;

namespace {

// What `window` shows of `listing`, against a listing box set up like it and given its text and
// selection afresh, drawn whole: empty when they match pixel for pixel, at the screen's own scale.
QString compareWithFreshListing(QWidget &window, const QPlainTextEdit &listing)
{
    auto onScreen = [&listing](QWidget *w) {
        QCoreApplication::processEvents();
        const QRect area = inDevicePixels(listing.geometry(), w->devicePixelRatioF());
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(area);
    };
    QWidget reference;
    reference.setPalette(window.palette());
    reference.resize(window.size());
    auto *fresh = new ListingBox(&reference);
    fresh->setGeometry(listing.geometry());
    fresh->setFont(listing.font());
    fresh->document()->setDefaultTextOption(listing.document()->defaultTextOption());
    fresh->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fresh->setPlainText(listing.toPlainText());
    QTextCursor selection(fresh->document());
    selection.setPosition(listing.textCursor().anchor());
    selection.setPosition(listing.textCursor().position(), QTextCursor::KeepAnchor);
    fresh->setTextCursor(selection);
    fresh->setFocusPolicy(Qt::NoFocus);  // no caret: the listing box has none either
    reference.show();
    if (!QTest::qWaitForWindowExposed(&reference))
        return QStringLiteral("the reference box was not shown");
    if (fresh->verticalScrollBar()->maximum() != listing.verticalScrollBar()->maximum())
        return QStringLiteral("the listing box scrolls to %1, not %2")
            .arg(listing.verticalScrollBar()->maximum()).arg(fresh->verticalScrollBar()->maximum());
    const QImage expected = onScreen(&reference);
    const QImage shown = onScreen(&window);
    if (const QString difference = compareImages(shown, expected); !difference.isEmpty())
        return QStringLiteral("the listing box shows stale pixels for %1: %2").arg(listing.toPlainText(), difference);
    return {};
}

// The text of each line the listing shows, from its block's layout.
QStringList shownLines(const QPlainTextEdit &listing)
{
    QStringList lines;
    const QTextBlock block = listing.document()->firstBlock();
    const QTextLayout &layout = *block.layout();
    for (int i = 0; i < layout.lineCount(); ++i)
        lines += block.text().mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return lines;
}

// The text of each line a screen reader reads of the listing, line by line from its start.
QStringList heardLines(QPlainTextEdit &listing)
{
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&listing)->textInterface();
    QStringList lines;
    int start = 0, end = 0;
    for (QString line = reader->textAtOffset(0, QAccessible::LineBoundary, &start, &end); start >= 0 && end > start;
         line = reader->textAfterOffset(start, QAccessible::LineBoundary, &start, &end))
        lines += line;
    return lines;
}

// What is wrong with `lines` of the listing `text` in a box whose lines are `available` pixels
// wide: empty when they hold the text in order, every one but the last ends after an entry's full
// stop and none could have taken the next line's first entry too.
QString entryBreakFaults(const QStringList &lines, const QString &text, const QFont &font, qreal available)
{
    if (lines.join(QString()) != text)
        return QStringLiteral("the lines %1 do not make the text").arg(lines.join(u'|'));
    const QFontMetricsF metrics(font);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].endsWith(u'.'))
            return QStringLiteral("line %1 ends inside a code: %2").arg(i).arg(lines.join(u'|'));
        const QString nextEntry = lines[i + 1].left(lines[i + 1].indexOf(u'.') + 1);
        if (metrics.horizontalAdvance(lines[i] + nextEntry) <= available)
            return QStringLiteral("line %1 had room for %2: %3").arg(i).arg(nextEntry, lines.join(u'|'));
    }
    return {};
}

// The width the listing's lines have, inside its frame and the document's margins.
qreal lineWidth(const QPlainTextEdit &listing)
{
    return listing.viewport()->width() - 2 * listing.document()->documentMargin();
}

}  // namespace

class TestListingBox : public QObject {
    Q_OBJECT

private slots:
    // The listing box repaints only from its first changed line down; what the screen shows of it
    // must still be what a box that drew the same text from scratch shows.
    void listingBoxOnScreenMatchesAFreshDrawing()
    {
        auto window = startWindow<TextWindow>();
        ListingBox *listing = window->db;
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
        listing->setText(QString(QStringLiteral("7E.")).repeated(1000));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        listing->setText(QString(QStringLiteral("7E.")).repeated(100));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        // After a run of codes, so that the change starts well into its line: what is put into a
        // right-to-left run (of letters and digits, which the listing's face draws) moves what is
        // drawn left of it; a combining mark is drawn over the letter before it.
        const QString codes = QString(QStringLiteral("41.")).repeated(20);
        QString rightToLeft;
        for (int digit = 0; digit < 10; ++digit)
            rightToLeft += QChar(0x05D0 + digit) + QString::number(digit);
        for (const QString &tail : {rightToLeft, rightToLeft.left(10) + QChar(0x05EA) + rightToLeft.mid(10),
                                    QStringLiteral("e"), QStringLiteral("e\u0301")}) {
            listing->setText(codes + tail);
            QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        }
        // A paragraph separator makes a block as a line break does, and what follows moves down.
        listing->setText(QStringLiteral("A\r\nB\r\nC"));
        listing->setText(QStringLiteral("X\u2029A\r\nB\r\nC"));
        QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        // In a face that falls back to others for what it lacks, the letters from another face make
        // their line taller, and it is lower again once they go.
        QFont fallingBack = listing->font();
        fallingBack.setStyleStrategy(QFont::PreferNoShaping);
        listing->setFont(fallingBack);
        for (const QString &tail : {rightToLeft, QStringLiteral("e")}) {
            listing->setText(codes + tail);
            QUENNIX_EXPECT_EMPTY(checkAgainstFreshBox());
        }
    }

    // Every line of the listing ends after an entry, seen and heard alike, at any width, with as
    // many entries as fit: the toolkit's own breaks fall anywhere, inside a code.
    void linesEndAfterEntries_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");  // empty: the listing's own face
        const QString mixed = QString(QStringLiteral("4D.D.A.FFE.9.20.41.42.FFFD.")).repeated(20);
        QTest::newRow("two digits, the window's width") << 1128 << QString(QStringLiteral("41.")).repeated(200) << "";
        QTest::newRow("two digits, narrow") << 301 << QString(QStringLiteral("41.")).repeated(60) << "";
        QTest::newRow("codes of one to four digits") << 1128 << mixed << "";
        QTest::newRow("codes of one to four digits, narrow") << 317 << mixed << "";
        QTest::newRow("a proportional face") << 400 << mixed << "Liberation Sans";
        QTest::newRow("one line") << 1128 << QStringLiteral("41.42.") << "";
        QTest::newRow("no entry ends on a line") << 1128 << QString(QStringLiteral("4")).repeated(300) + QStringLiteral(".") << "";
    }
    void linesEndAfterEntries()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QWidget window;
        window.resize(width + 20, 400);
        ListingBox *listing = textcontrols::createListingBox(&window);
        if (!family.isEmpty())
            listing->setFont(QFont(family, 10));
        listing->resize(width, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        listing->setText(text);
        const QStringList lines = shownLines(*listing);
        if (text.indexOf(u'.') == text.size() - 1) {
            // The last resort: an entry wider than a line breaks where the toolkit breaks it.
            QVERIFY(lines.size() > 1);
            QCOMPARE(lines.join(QString()), text);
            return;
        }
        QUENNIX_EXPECT_EMPTY(entryBreakFaults(lines, text, listing->font(), lineWidth(*listing)));
        QCOMPARE(heardLines(*listing), lines);
    }

    // Where the toolkit's own breaking splits "41.": the listing box's lines at the same width do
    // not, and a box that breaks anywhere shows ".41.4" and then "1.41." as the fault did.
    void listingDoesNotSplitWhatTheToolkitSplits()
    {
        QWidget window;
        window.resize(400, 200);
        ListingBox *listing = textcontrols::createListingBox(&window);
        auto *anywhere = new MultiLineTextBox(&window, MultiLineTextBox::Wrap::Anywhere);
        for (QPlainTextEdit *box : {static_cast<QPlainTextEdit *>(listing), static_cast<QPlainTextEdit *>(anywhere)}) {
            box->setFont(listing->font());
            box->setGeometry(0, 0, 301, 100);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = QString(QStringLiteral("41.")).repeated(40);
        listing->setText(text);
        anywhere->setPlainText(text);
        QVERIFY2(!shownLines(*anywhere).first().endsWith(u'.'), qPrintable(shownLines(*anywhere).join(u'|')));
        QUENNIX_EXPECT_EMPTY(entryBreakFaults(shownLines(*listing), text, listing->font(), lineWidth(*listing)));
        QUENNIX_EXPECT_EMPTY(entryBreakFaults(heardLines(*listing), text, listing->font(), lineWidth(*listing)));
    }

    // An entry wider than a whole line breaks inside, as the last resort; the next starts a line.
    void entryWiderThanALineBreaksInside()
    {
        QWidget window;
        window.resize(400, 200);
        ListingBox *listing = textcontrols::createListingBox(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qreal advance = QFontMetricsF(listing->font()).horizontalAdvance(u'F');
        const int frame = listing->width() - listing->viewport()->width();
        // Room for three characters and a half.
        listing->resize(qCeil(3.5 * advance + 2 * listing->document()->documentMargin()) + frame, 150);
        listing->setText(QStringLiteral("FFFD.41.9.FFFD."));
        QCOMPARE(shownLines(*listing), (QStringList{"FFF", "D.", "41.", "9.", "FFF", "D."}));
    }

    // Widening or narrowing the box lays the listing out again, by entries still.
    void resizeKeepsEntryBreaks_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("narrower") << 1128 << 317;
        QTest::newRow("wider") << 317 << 1001;
    }
    void resizeKeepsEntryBreaks()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QWidget window;
        window.resize(1200, 400);
        ListingBox *listing = textcontrols::createListingBox(&window);
        listing->resize(from, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = QString(QStringLiteral("4D.D.A.FFE.9.20.41.42.FFFD.")).repeated(10);
        listing->setText(text);
        const qsizetype linesBefore = shownLines(*listing).size();
        listing->resize(to, 300);
        QCoreApplication::processEvents();
        QVERIFY(shownLines(*listing).size() != linesBefore);
        QUENNIX_EXPECT_EMPTY(entryBreakFaults(shownLines(*listing), text, listing->font(), lineWidth(*listing)));
        QCOMPARE(heardLines(*listing), shownLines(*listing));
    }

    // The lines are the layout's alone: a copy of the whole listing and its text are the entries
    // with nothing put between them, and the caret moves and selects by the lines shown.
    void linesAreTheLayoutsAlone()
    {
        auto window = startWindow<TextWindow>();
        ListingBox *listing = window->db;
        QString text;
        for (int i = 0; i < 80; ++i)
            text += QStringLiteral("41.FFE.9.");
        listing->setText(text);
        listing->setFocus();
        QVERIFY(shownLines(*listing).size() > 2);
        const auto kept = clipboardKept();
        QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
        QCOMPARE(listing->toPlainText(), text);
        QCOMPARE(textbox::text(*listing), text);
        // From the start, Shift+End selects the first line shown, Shift+Down the second with it.
        listing->moveCursor(QTextCursor::Start);
        QTest::keyClick(listing, Qt::Key_End, Qt::ShiftModifier);
        const QString first = shownLines(*listing).first();
        QCOMPARE(listing->textCursor().selectedText(), first);
        QVERIFY(first.endsWith(u'.'));
        listing->moveCursor(QTextCursor::Start);
        QTest::keyClick(listing, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(listing->textCursor().selectedText(), first);
        // A click at the start of the second line puts the caret there: after the first line's last entry.
        const QRect second = listing->cursorRect(QTextCursor(listing->document()));
        QTest::mouseClick(listing->viewport(), Qt::LeftButton, {}, QPoint(second.left() + 1, second.center().y() + second.height()));
        QCOMPARE(listing->textCursor().position(), first.size());
    }

    // A changed entry that becomes short enough for the room left on the line above moves up onto
    // it: the repaint starts after the entry before it, not at the changed character.
    void entryMovingUpIsRepainted()
    {
        QWidget window;
        window.resize(1200, 350);
        ListingBox *listing = textcontrols::createListingBox(&window);
        listing->move(7, 7);
        // Characters wider than a line is high: a repaint that starts one line's height before the
        // changed character misses the entry's start.
        QFont wide = listing->font();
        wide.setStretch(QFont::UltraExpanded);
        listing->setFont(wide);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Entries that leave room for four characters on the first line.
        const int fitting = int(lineWidth(*listing) / QFontMetricsF(listing->font()).horizontalAdvance(u'4'));
        const int room = fitting - 4, fours = room % 3;
        const QString entries = QString(QStringLiteral("41.")).repeated((room - 4 * fours) / 3)
            + QString(QStringLiteral("FFE.")).repeated(fours);
        const QString tail = QString(QStringLiteral("41.")).repeated(60);
        listing->setText(entries + QStringLiteral("FFFD.") + tail);
        QCOMPARE(shownLines(*listing).first(), entries);
        QUENNIX_EXPECT_EMPTY(compareWithFreshListing(window, *listing));  // drawn before the change
        listing->setText(entries + QStringLiteral("FFF.") + tail);
        QCOMPARE(shownLines(*listing).first(), entries + QStringLiteral("FFF."));
        QUENNIX_EXPECT_EMPTY(compareWithFreshListing(window, *listing));
    }

    // A selection in the listing stays on the entries it held when entries come or go after it.
    void selectionKeepsToItsEntries_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        QTest::newRow("entries added after it") << "48.49." << 3 << 3 << "48.49.34.39.2E." << "49.";
        QTest::newRow("selected backwards") << "48.49." << 6 << -3 << "48.49.34.39.2E." << "49.";
        QTest::newRow("entries taken after it") << "48.49.34.39." << 3 << 3 << "48.49." << "49.";
    }
    void selectionKeepsToItsEntries()
    {
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        ListingBox listing;
        listing.setText(before);
        QTextCursor selection(listing.document());
        selection.setPosition(start);
        selection.setPosition(start + count, QTextCursor::KeepAnchor);
        listing.setTextCursor(selection);
        listing.setText(after);
        QCOMPARE(listing.textCursor().selectedText(), selected);
    }

    // At a fractional scale the edge of a repaint that starts inside a line falls inside a device
    // pixel; selected text there must still look as in a box drawn afresh. Run at 1.75 as
    // tst_text_scaled; the box stands at the window's top left, where the offscreen screen's
    // grab of a scaled window holds it whole.
    void listingKeepsItsSelectionAtAnyScale()
    {
        QWidget window;
        window.resize(2300, 350);
        ListingBox *listing = textcontrols::createListingBox(&window);
        listing->move(7, 7);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        listing->setText(QStringLiteral("AB2FF69C5F852"));
        textbox::select(*listing, 0, 13);
        for (const QString &text : {QStringLiteral("AB2FF69C5F"), QStringLiteral("AB2FF69C5FD33")}) {
            listing->setText(text);
            QUENNIX_EXPECT_EMPTY(compareWithFreshListing(window, *listing));
        }
    }
};

QTEST_MAIN(TestListingBox)
#include "tst_listing_box.moc"
