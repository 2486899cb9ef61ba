#include "ListingBox.h"
#include "TextBox.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QScrollBar>

using namespace support;

namespace {

// What `window` shows of `listing`, against a box set up like it and given its text and selection
// afresh: empty when they match pixel for pixel, at the screen's own scale.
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
    auto *fresh = new MultiLineTextBox(&reference);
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
