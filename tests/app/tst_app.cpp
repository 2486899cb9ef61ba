#include "ErrorGuard.h"
#include "FocusRing.h"
#include "GuardedApplication.h"
#include "Icon.h"
#include "Module1.h"
#include "PlatformFailureReport.h"
#include "PreviewGrid.h"
#include "QuennixWindow.h"
#include "RuntimeError.h"
#include "StartUp.h"
#include "TextPipeline.h"
#include "MessageBoxes.h"
#include "UserInput.h"

#include <QAccessible>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointingDevice>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace support;

namespace {

// The accessible of the control named `name` in the tree below `parent`, as a screen reader walks it.
QAccessibleInterface *findAccessible(QAccessibleInterface *parent, const QString &name)
{
    // Depth first: a candidate is tested before its own children, and its whole subtree before its
    // next sibling, so with two controls of one name the first in that order is returned.
    for (int child = 0; child < parent->childCount(); ++child) {
        QAccessibleInterface *candidate = parent->child(child);
        // An accessible for a part of a widget can have no QObject behind it, so object() is
        // checked for null before its name is read.
        if (candidate->object() && candidate->object()->objectName() == name)
            return candidate;
        if (QAccessibleInterface *below = findAccessible(candidate, name))
            return below;
    }
    // Null tells the recursive call above to go on with the next sibling, and tells the caller at
    // the top that no control has the name.
    return nullptr;
}

// Every fatal error reported while the guard lives goes to `reports`; the reporter before comes
// back with the guard's end.
[[nodiscard]] auto reportingInto(QStringList &reports)
{
    return qScopeGuard([previous = setFatalErrorReporter([&reports](const QString &m) { reports << m; })] {
        setFatalErrorReporter(previous);
    });
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Counting begins at construction, so a counter has to be made after the paints that are not
    // to count. The filter ends with the counter, because QObject removes it on destruction.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for others. The base class then returns
        // false, so the event still reaches the widget and it paints as usual.
        paints += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// The WCAG contrast ratio of two colours, from their relative luminances.
double contrast(QColor a, QColor b)
{
    // Each channel is taken from its sRGB encoding back to linear light before the weighted sum.
    // The weights add up to 1, so black gives 0 and white gives 1.
    auto luminance = [](QColor c) {
        auto channel = [](int value) {
            const double v = value / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. Black and white give 1.05 / 0.05 = 21, two equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Read in main(), before any test has loaded a window.
qint16 lastCellIndexAtProcessStart = -1;

}  // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void createdStateBeforeLoad()
    {
        // The value saved in main() is compared with 0. The live one is compared only with itself
        // from before the window's creation, since it is 399 once any window of this process has
        // been loaded.
        QCOMPARE(lastCellIndexAtProcessStart, qint16(0));
        const qint16 beforeCreation = Module1::lastCellIndex;
        Quennix window;
        QCOMPARE(Module1::lastCellIndex, beforeCreation);  // only loading writes it
        QVERIFY(!window.isVisible());
        for (int cell : {0, 200, 399})
            QVERIFY(Image1(window)->picture(cell).isNull());
        // The palette's cell 80 still shows at this stage. It is loading that hides it, as
        // startUpState() checks.
        for (int image : {0, 79, 80}) {
            QVERIFY(!vec(window)->isCellHidden(image));
            QVERIFY(!vec(window)->picture(image).isNull());
        }
        QCOMPARE(vText(window)->toPlainText(), QString());
        QCOMPARE(db(window)->toPlainText(), QStringLiteral("ASCii HEX VALUES\n"));
        QCOMPARE(txtLen(window)->text(), QStringLiteral("0"));
        QCOMPARE(txtASCii(window)->text(), QStringLiteral("0"));
    }

    void startUpState()
    {
        auto window = startQuennix();
        // 399 is the index of the last of the 400 preview cells, 40 columns by 10 rows counted
        // from 0.
        QCOMPARE(Module1::lastCellIndex, qint16(399));
        QCOMPARE(QApplication::focusWidget(), vText(*window));
        QVERIFY(vec(*window)->isCellHidden(80));
        QCOMPARE(db(*window)->toPlainText(), QStringLiteral("ASCii HEX VALUES\n"));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("0"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("0"));

        const QImage grab = grabWindow(*window);
        QCOMPARE(grab.size(), QSize(1202, 762));
        // The grid's corners follow from its first and last cells: cell 0 starts at (14, 21), and
        // cell 399 at (1106, 336) is 29 by 36, so it ends at 1106 + 28 = 1134 and 336 + 35 = 371.
        // Without pictures the whole area is black.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(14, 21), QPoint(1134, 371)), Qt::black));
        // The background shows all around the grid, and between it and the controls below.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(0, 0), QPoint(1201, 20)), kBackground));
        // The band stops at row 382 because the input box starts at row 385 and its two-pixel
        // focus ring takes rows 383 and 384.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(0, 372), QPoint(1201, 382)), kBackground));
        // Just above the input box, which has the focus, its focus ring.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(0, 383), QPoint(67, 384)), kBackground));
        // The box covers columns 70 to 674. The ring reaches two pixels further on both sides,
        // which gives 68 to 676.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(68, 383), QPoint(676, 384)), QColor(120, 180, 230)));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(677, 383), QPoint(1201, 384)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(0, 21), QPoint(13, 371)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1135, 21), QPoint(1201, 371)), kBackground));
    }

    // Only loading writes it: no button and no text changes it afterwards.
    void lastCellIndexStaysAfterEveryHandler()
    {
        auto window = startQuennix();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        QCOMPARE(Module1::lastCellIndex, qint16(399));
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        QCOMPARE(Module1::lastCellIndex, qint16(399));
        // 450 characters are more than the 399 the preview draws and one character is less, so the
        // index is checked after a text on either side of that limit.
        vText(*window)->setPlainText(QString(450, u'A'));
        vText(*window)->setPlainText(QStringLiteral("A"));
        QCOMPARE(Module1::lastCellIndex, qint16(399));
    }

    // The handlers go, and their connections with them, before any control: nothing a control does
    // while it goes can reach one.
    void handlersGoBeforeTheControls()
    {
        auto window = createLoadedWindow();
        QStringList gone;
        const auto record = [&gone](QObject *object, const QString &what) {
            QObject::connect(object, &QObject::destroyed, [&gone, what] { gone << what; });
        };
        record(&window->previewGrid(), QStringLiteral("handler"));
        record(&window->textPipeline(), QStringLiteral("handler"));
        for (const char *name : {"db", "txtASCii", "txtLen", "cmdClear", "cmdTest", "vText", "vec", "Image1"})
            record(control<QWidget>(*window, name), QStringLiteral("control"));
        window.reset();
        QCOMPARE(gone, QStringList(2, QStringLiteral("handler")) + QStringList(8, QStringLiteral("control")));
    }

    void windowSettings()
    {
        auto window = startQuennix();
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Quennix  //  ")));
        // The fixed start of the title is 13 characters long, so this asks for something to follow
        // it.
        QVERIFY(window->windowTitle().size() > 13);
        QCOMPARE(window->size(), QSize(1202, 762));
        QCOMPARE(window->palette().color(QPalette::Window), kBackground);
        // The frame, title bar included, is centred on the screen's available area.
        const QRect screen = window->screen()->availableGeometry();
        // The test needs a desktop that puts a frame round windows. Without one the two rectangles
        // are equal, and centring the frame could not be told from centring the window.
        QVERIFY(window->frameGeometry() != window->geometry());
        // QRect::center() rounds to whole pixels for both rectangles, so a centred frame can be
        // one pixel off in either direction.
        const QPoint offCentre = window->frameGeometry().center() - screen.center();
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(window->findChildren<QMenuBar *>().isEmpty());
        QVERIFY(!cmdTest(*window)->isDefault() && !cmdTest(*window)->autoDefault());
        QVERIFY(!cmdClear(*window)->isDefault() && !cmdClear(*window)->autoDefault());
    }

    // Run on screens of several sizes and densities: the frame lies on the available area, the
    // window is as large as the layout or as fits, and every control can be scrolled to.
    void windowSizeForTheRoom_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("size");
        QTest::newRow("room enough") << QSize(1920, 1055) << QSize(1202, 762);
        QTest::newRow("exactly the layout") << QSize(1202, 762) << QSize(1202, 762);
        // The bar is 14 pixels thick in this test. At 743 high the layout's 762 does not fit, so a
        // vertical bar is needed, and the window widens to 1202 + 14 = 1216 to keep the layout's
        // full width in view.
        QTest::newRow("too short, wide enough for a bar") << QSize(1366, 743) << QSize(1216, 743);
        // The 1216 pixels for layout and bar exceed the 1210 there are, so the width stops at the
        // room.
        QTest::newRow("too short, part of a bar across") << QSize(1210, 700) << QSize(1210, 700);
        // The same the other way round: 1100 is narrower than 1202, so a horizontal bar is needed
        // and the height grows to 762 + 14 = 776.
        QTest::newRow("too narrow, high enough for a bar") << QSize(1100, 1000) << QSize(1100, 776);
        // Only 770 of those 776 pixels are there, so the height stops at the room.
        QTest::newRow("too narrow, part of a bar high") << QSize(1100, 770) << QSize(1100, 770);
        QTest::newRow("too small both ways") << QSize(1024, 600) << QSize(1024, 600);
    }
    void windowSizeForTheRoom()
    {
        QFETCH(QSize, room);
        QFETCH(QSize, size);
        QCOMPARE(windowSizeFor(QSize(1202, 762), room, QSize(14, 14)), size);
    }

    void fitsTheScreen()
    {
        auto window = startQuennix();
        const QRect available = window->screen()->availableGeometry();
        qInfo("available %dx%d, window %dx%d", available.width(), available.height(), window->width(), window->height());
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame at %1, %2").arg(window->frameGeometry().x()).arg(window->frameGeometry().y())));
        // The frame's thickness on each side, in the order QMargins takes them: left, top, right,
        // bottom. Right and bottom are subtracted the other way round because the frame lies
        // outside the window there.
        const QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                             window->geometry().top() - window->frameGeometry().top(),
                             window->frameGeometry().right() - window->geometry().right(),
                             window->frameGeometry().bottom() - window->geometry().bottom());
        // As large as fits: at a fractional scale, where the frame is rounded, a pixel of room is kept.
        // Where only the height does not fit, wider by the vertical bar, as far as the screen allows.
        auto *scroller = window->findChild<QScrollArea *>();
        QVERIFY(scroller);
        // The greatest window the screen allows is the available area less the frame, but no more
        // than the layout itself.
        QSize largest = available.size().shrunkBy(frame).boundedTo(QSize(1202, 762));
        // This is the case of a screen too low but wide enough. Were the width left at 1202, the
        // vertical bar would cover part of the layout and bring up a horizontal bar as well.
        if (largest.height() < 762 && largest.width() == 1202)
            largest.setWidth(std::min(available.width() - frame.left() - frame.right(),
                                      1202 + scroller->verticalScrollBar()->width()));
        // At a whole scale factor such as 1 or 2 the size must match exactly. At 1.25 or 1.5 the
        // window may be up to two pixels smaller, but not larger.
        const int room = window->devicePixelRatioF() == std::floor(window->devicePixelRatioF()) ? 0 : 2;
        QVERIFY2(window->width() <= largest.width() && window->width() >= largest.width() - room &&
                     window->height() <= largest.height() && window->height() >= largest.height() - room,
                 qPrintable(QStringLiteral("%1 x %2, not %3 x %4").arg(window->width()).arg(window->height())
                                .arg(largest.width()).arg(largest.height())));
        const QPoint offCentre = window->frameGeometry().center() - available.center();
        QVERIFY(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1);

        const bool fits = largest == QSize(1202, 762);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), !fits);
        // A vertical bar takes its width from the viewport, so when it shows, the layout needs
        // that much more window width before the horizontal bar can stay away.
        const int wideEnough = fits ? 1202 : 1202 + scroller->verticalScrollBar()->width();
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), window->width() < wideEnough);
        // Scrolled down, all rows of the listing box, the lowest and widest control, show; scrolled
        // left and right, both its ends.
        QScrollBar *down = scroller->verticalScrollBar(), *across = scroller->horizontalScrollBar();
        // Going to the bottom first brings the lowest control's rows into view. The loop then
        // moves only sideways, so its checks on rows must hold at both ends.
        down->setValue(down->maximum());
        for (int position : {across->minimum(), across->maximum()}) {
            across->setValue(position);
            // The visible region is in the box's own coordinates, so 0 and height() - 1 are its
            // first and last rows wherever the layout has been scrolled to.
            const QRect shown = db(*window)->visibleRegion().boundingRect();
            QVERIFY2(shown.top() == 0 && shown.bottom() == db(*window)->height() - 1,
                     qPrintable(QStringLiteral("rows %1 to %2 of the listing box show").arg(shown.top()).arg(shown.bottom())));
            // The window may be too narrow to show the whole box at once, so the left end is asked
            // for at the leftmost position and the right end at the rightmost.
            QVERIFY2(position == across->minimum() ? shown.left() == 0 : shown.right() == db(*window)->width() - 1,
                     qPrintable(QStringLiteral("columns %1 to %2 of the listing box show").arg(shown.left()).arg(shown.right())));
        }
        // Scrolling must not have taken the focus from the input box.
        QCOMPARE(QApplication::focusWidget(), vText(*window));
    }

    // Where the window is smaller than its layout, two fingers drawn across a bare part of it
    // scroll it, as they scroll any scrolling area; grown to fit and shrunk again, it still does.
    // Too low alone or too narrow alone is enough.
    void twoFingersScrollTheLayoutWhereItDoesNotFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("across");  // whether the pan must scroll across, and not only down
        QTest::addColumn<bool>("down");
        // The last two columns name the directions the pan has to scroll in. A direction marked
        // false is not checked while the window is small.
        QTest::newRow("too small both ways") << QSize(700, 450) << true << true;
        QTest::newRow("too low only") << QSize(1202, 450) << false << true;
        QTest::newRow("too narrow only") << QSize(700, 762) << true << false;
    }
    void twoFingersScrollTheLayoutWhereItDoesNotFit()
    {
        QFETCH(QSize, size);
        QFETCH(bool, across);
        QFETCH(bool, down);
        auto window = startQuennix();
        auto *scroller = window->findChild<QScrollArea *>();
        QWidget *viewport = scroller->viewport();
        // The device is created for this test and handed over as a plain pointer, so the
        // unique_ptr deletes it on every way out, a failed check included.
        const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
        // Presses two fingers on a bare point, draws them 80 pixels up and to the left, lifts
        // them, and returns where the two scroll bars then stand. Dragging that way asks for a
        // larger scroll value on both axes.
        auto panUpAndLeft = [&] {
            QPoint bare;  // a point of the layout that no control covers
            // A null point means none has been found yet. The search starts at 10, so (0, 0)
            // cannot be a real result, and both loops end at the first hit.
            for (int y = 10; y < viewport->height() && bare.isNull(); y += 10) {
                for (int x = 10; x < viewport->width() && bare.isNull(); x += 10) {
                    // childAt() wants coordinates of the layout, which differ from the viewport's
                    // once it is scrolled, hence the mapping. A null result means no control lies
                    // at the point.
                    if (!scroller->widget()->childAt(scroller->widget()->mapFrom(viewport, QPoint(x, y))))
                        bare = QPoint(x, y);
                }
            }
            const QPoint apart(0, 20);
            QTest::touchEvent(viewport, touchScreen.get()).press(0, bare, viewport).press(1, bare + apart, viewport);
            // Ten steps of 8 pixels reach the offset of (-80, -80) at which the fingers are
            // released, so the release adds no jump of its own.
            for (int step = 1; step <= 10; ++step)
                QTest::touchEvent(viewport, touchScreen.get()).move(0, bare - QPoint(8, 8) * step, viewport)
                    .move(1, bare + apart - QPoint(8, 8) * step, viewport);
            QTest::touchEvent(viewport, touchScreen.get()).release(0, bare - QPoint(80, 80), viewport)
                .release(1, bare + apart - QPoint(80, 80), viewport);
            // Lets pending events run before the bars are read.
            QCoreApplication::processEvents();
            return QPoint(scroller->horizontalScrollBar()->value(), scroller->verticalScrollBar()->value());
        };
        // The second pass comes after the window has been at its full size, so it shows that
        // panning still works once the bars have gone and come back.
        for (int pass = 0; pass < 2; ++pass) {
            window->resize(size);
            // Both bars go back to 0 so that a value above 0 after the pan can come only from the
            // pan.
            scroller->horizontalScrollBar()->setValue(0);
            scroller->verticalScrollBar()->setValue(0);
            const QPoint scrolled = panUpAndLeft();
            // Only the required directions are checked, because the bar for one direction narrows
            // the viewport in the other: 1202 pixels less a vertical bar no longer hold the
            // layout's width, so "too low only" may scroll across too.
            QVERIFY2((!across || scrolled.x() > 0) && (!down || scrolled.y() > 0),
                     qPrintable(QStringLiteral("scrolled to %1, %2").arg(scrolled.x()).arg(scrolled.y())));
            window->resize(1202, 762);
            // At 1202 by 762 the whole layout fits, the bars have no range, and the same pan must
            // leave both at 0.
            QCOMPARE(panUpAndLeft(), QPoint(0, 0));
        }
    }

    // What a screen reader finds in the window, in the window's own order of children.
    void everyControlHasANameAndAnExplanation_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("toolTip");  // for the controls that have one
        QTest::newRow("db") << "db" << QAccessible::EditableText << "Hex listing"
                            << "The hexadecimal code of every character of the input text, each followed by a full stop"
                            << "The hexadecimal code of every character of the input text, each followed by a full stop";
        QTest::newRow("txtASCii") << "txtASCii" << QAccessible::EditableText << "Last code"
                                  << "The hexadecimal code of the last character of the input text"
                                  << "The hexadecimal code of the last character of the input text";
        QTest::newRow("txtLen") << "txtLen" << QAccessible::EditableText << "Length"
                                << "The number of characters of the input text, in decimal, a line break counting two; "
                                   "only texts of up to 399 characters are drawn"
                                << "The number of characters of the input text, in decimal, a line break counting two; "
                                   "only texts of up to 399 characters are drawn";
        QTest::newRow("cmdClear") << "cmdClear" << QAccessible::Button << "Clear"
                                  << "Blanks every cell of the preview; the text stays as it is"
                                  << "Blanks every cell of the preview; the text stays as it is";
        QTest::newRow("cmdTest") << "cmdTest" << QAccessible::Button << "Test"
                                 << "Shows the console's 80 characters in code order in the first two rows of the preview"
                                 << "Shows the console's 80 characters in code order in the first two rows of the preview";
        // The input box's description says what the preview cannot show of its text.
        QTest::newRow("vText") << "vText" << QAccessible::EditableText << "Input" << "All characters have console glyphs"
                               << "The text to preview: a text of up to 399 characters is drawn in the preview above";
        QTest::newRow("vec") << "vec" << QAccessible::Grouping << "Glyph palette"
                             << "The console's 80 characters; pressing one appends it to the input text" << QString();
        QTest::newRow("Image1") << "Image1" << QAccessible::Table << "Preview"
                                << "The input text as the console draws it, 40 characters to a row, 10 rows" << QString();
    }
    void everyControlHasANameAndAnExplanation()
    {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, toolTip);
        auto window = startQuennix();
        QAccessibleInterface *found = findAccessible(QAccessible::queryAccessibleInterface(window.get()), control);
        QVERIFY(found);
        QCOMPARE(found->role(), role);
        QCOMPARE(found->text(QAccessible::Name), name);
        QCOMPARE(found->text(QAccessible::Description), description);
        if (!toolTip.isEmpty())
            QCOMPARE(static_cast<QWidget *>(found->object())->toolTip(), toolTip);
    }

    void windowReportsItselfAsAWindow()
    {
        auto window = startQuennix();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.get());
        QCOMPARE(accessible->role(), QAccessible::Window);
        QVERIFY(accessible->text(QAccessible::Name).startsWith(QStringLiteral("Quennix  //  ")));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Previews text in the character set of the Vectrex console"));
    }

    // The press goes through the window's binding of the click, as a mouse click does.
    void pressingAPaletteButtonAppendsItsCharacter()
    {
        auto window = startQuennix();
        QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(vec(*window));
        QCOMPARE(palette->childCount(), 80);
        palette->child(33)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        palette->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(vText(*window)->toPlainText(), QStringLiteral("A "));
        QCOMPARE(txtLen(*window)->text(), QStringLiteral("2"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("20"));
        QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(Image1(*window));
        QCOMPARE(preview->child(0)->text(QAccessible::Name), QStringLiteral("0x41 capital letter A"));
        QCOMPARE(preview->child(1)->text(QAccessible::Name), QStringLiteral("space"));
    }

    void controlGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("db") << "db" << QRect(7, 609, 1128, 148);
        QTest::newRow("txtASCii") << "txtASCii" << QRect(14, 413, 50, 19);
        QTest::newRow("txtLen") << "txtLen" << QRect(14, 385, 50, 19);
        QTest::newRow("cmdClear") << "cmdClear" << QRect(14, 469, 50, 22);
        QTest::newRow("cmdTest") << "cmdTest" << QRect(14, 441, 50, 22);
        QTest::newRow("vText") << "vText" << QRect(70, 385, 605, 214);
    }
    void controlGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // The window is created but not loaded, so these places have to be set by its construction
        // alone.
        Quennix window;
        auto *widget = window.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void cellGeometry_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("count");  // of the array's cells
        QTest::newRow("Image1 0") << "Image1" << 0 << QRect(14, 21, 29, 36) << 400;
        QTest::newRow("Image1 1") << "Image1" << 1 << QRect(42, 21, 29, 36) << 400;
        QTest::newRow("Image1 39") << "Image1" << 39 << QRect(1106, 21, 29, 36) << 400;
        QTest::newRow("Image1 40") << "Image1" << 40 << QRect(14, 56, 29, 36) << 400;
        QTest::newRow("Image1 360") << "Image1" << 360 << QRect(14, 336, 29, 36) << 400;
        QTest::newRow("Image1 399") << "Image1" << 399 << QRect(1106, 336, 29, 36) << 400;
        QTest::newRow("vec 0") << "vec" << 0 << QRect(686, 385, 29, 36) << 81;
        QTest::newRow("vec 15") << "vec" << 15 << QRect(1106, 385, 29, 36) << 81;
        QTest::newRow("vec 16") << "vec" << 16 << QRect(686, 420, 29, 36) << 81;
        QTest::newRow("vec 79") << "vec" << 79 << QRect(1106, 525, 29, 36) << 81;
        QTest::newRow("vec 80") << "vec" << 80 << QRect(1106, 560, 29, 36) << 81;
    }
    void cellGeometry()
    {
        QFETCH(QString, array);
        QFETCH(int, index);
        QFETCH(QRect, geometry);
        QFETCH(int, count);
        Quennix window;
        auto *cells = window.findChild<ImageCellArray *>(array);
        QVERIFY(cells);
        QCOMPARE(cells->cellGeometry(index), geometry);
        QCOMPARE(cells->count(), count);
    }

    void tabCyclesThroughTheSixControls()
    {
        auto window = startQuennix();
        // The order starts at the stop after the input box, which has the focus at first, and ends
        // with the input box itself, so six Tabs make one full round.
        const QList<QWidget *> forward{cmdTest(*window), cmdClear(*window), txtLen(*window),
                                       txtASCii(*window), db(*window), vText(*window)};
        for (QWidget *expected : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        QCOMPARE(vText(*window)->toPlainText(), QString());  // Tab moved on, typed nothing
        // The focus is on the last entry by now, so going back starts at the one before it. At i =
        // -1 the focus was on the first entry and must wrap round to the input box. The signed
        // index is what lets the loop reach -1.
        for (qsizetype i = forward.size() - 2; i >= -1; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), i >= 0 ? forward[i] : vText(*window));
        }
    }

    // The scroll bars come and go with the resize itself, not a pass of the event loop later, so
    // that the window paints once for its new size, not first without the bars it needs and then
    // again with them; and the bars paint once with it, not again a pass later.
    void scrollBarsSettleWithTheResize_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        QTest::newRow("shrunk below the layout") << QSize(1202, 762) << QSize(1000, 600) << true << true;
        QTest::newRow("grown to fit") << QSize(1000, 600) << QSize(1202, 762) << false << false;
        // 1300 leaves 98 pixels beyond the layout's width, enough for the vertical bar, so no
        // horizontal bar is expected.
        QTest::newRow("too low only") << QSize(1202, 762) << QSize(1300, 500) << false << true;
        QTest::newRow("too narrow only") << QSize(1202, 762) << QSize(1100, 900) << true << false;
        // The width of 1210 exceeds the layout by only 8 pixels. The vertical bar that the height
        // of 700 calls for takes more than that, so the horizontal bar has to show as well.
        QTest::newRow("too low, and too narrow beside the bar") << QSize(1300, 900) << QSize(1210, 700) << true << true;
    }
    void scrollBarsSettleWithTheResize()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(bool, across);
        QFETCH(bool, down);
        auto window = startQuennix();
        window->resize(from);
        // The window system may confirm the new size later, so the test waits for it, and the
        // short wait after it lets the paints for that size pass before the counters are attached.
        QTRY_COMPARE(window->size(), from);
        QTest::qWait(20);
        auto *scroller = window->findChild<QScrollArea *>();
        // Attached between the two resizes, so the counts cover the change under test and nothing
        // of the start-up.
        PaintCounter layout(scroller->widget()), horizontal(scroller->horizontalScrollBar()),
            vertical(scroller->verticalScrollBar());
        window->resize(to);
        // An X11 window paints as soon as the server reports its new size.
        window->repaint();
        // Settled as soon as the window has its new size, before any later pass of the event loop.
        QCOMPARE(window->size(), to);
        // Checked before the event loop runs again. Bars that were shown or hidden by a delayed
        // event would still be in their old state and fail.
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), down);
        // Gives late events time to arrive. A bar that changes again, or a second paint, then
        // shows up in the checks below.
        QTest::qWait(50);
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), down);
        // One paint exactly: 0 would mean the new size was not painted, 2 that the layout was
        // painted once before and once after the bars changed. A bar that does not show must not
        // be painted at all.
        QCOMPARE(layout.paints, 1);
        QCOMPARE(horizontal.paints, across ? 1 : 0);
        QCOMPARE(vertical.paints, down ? 1 : 0);
    }

    // The control with the focus has a ring of two pixels round it, on the window's colour, and
    // a control without it nothing there, at least 3:1 against the window's colour; nothing else
    // round it changes. At every scale.
    void focusRingShowsOnEveryStop_data()
    {
        QTest::addColumn<QString>("stop");
        for (const char *stop : {"vText", "cmdTest", "cmdClear", "txtLen", "txtASCii", "db"})
            QTest::newRow(stop) << stop;
    }

    void focusRingShowsOnEveryStop()
    {
        QFETCH(QString, stop);
        const QColor ring(120, 180, 230);
        auto window = startQuennix();
        QWidget *control = window->findChild<QWidget *>(stop);
        QVERIFY(control);
        // The text is entered before both pictures, so the contents are the same in the two and
        // the focus is what differs.
        type(vText(*window), QStringLiteral("HELLO"));
        // Six is the number of stops in the Tab order, so this ends even if the control cannot be
        // reached, and the check that follows then fails. For the input box, which may have the
        // focus already, no Tab is needed.
        for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != control; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        // Pending events run first so that the change of focus has taken effect when the picture
        // is taken. The fixed format makes colours of the two pictures comparable.
        auto shown = [&window] {
            QCoreApplication::processEvents();
            return window->grab().toImage().convertToFormat(QImage::Format_RGB32);  // in device pixels
        };
        const QImage focused = shown();
        QTest::keyClick(control, Qt::Key_Tab);
        const QImage unfocused = shown();
        const qreal ratio = window->devicePixelRatioF();
        // The control's rectangle in window coordinates, two pixels larger on each side: the outer
        // edge of its ring.
        auto ringAround = [&window](const QWidget *widget) {
            return QRectF(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()).adjusted(-2, -2, 2, 2);
        };
        const QRectF inner(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        const QRectF outer = ringAround(control);
        // Where the next stop, which has the focus in the second picture, has its ring.
        const QRectF next = ringAround(QApplication::focusWidget());
        // Device pixels wholly inside the ring, wholly outside it nearby, and the ring's pixels
        // through the middle of each side.
        int inRing = 0;
        // How many ring pixels lie on the middle lines of the control: above, below, left and
        // right of it, in that order.
        QList<int> across(4, 0);
        // Three pixels beyond the ring are examined too, to catch anything that changes just
        // outside it.
        const QRect near = inDevicePixels(outer.adjusted(-3, -3, 3, 3).toAlignedRect(), ratio);
        for (int y = near.top(); y <= near.bottom(); ++y) {
            for (int x = near.left(); x <= near.right(); ++x) {
                // The device pixel as a rectangle in the window's logical units. At a ratio of
                // 1.5, device pixel 3 covers 2 to 2.67. A pixel cut by an edge of the ring
                // therefore meets neither condition below and is left unchecked, since its colour
                // may be a blend.
                const QRectF pixel(x / ratio, y / ratio, 1 / ratio, 1 / ratio);
                const QColor now = focused.pixelColor(x, y), before = unfocused.pixelColor(x, y);
                // Pixels inside the control are not compared, because its own look may change with
                // the focus.
                if (outer.contains(pixel) && !inner.intersects(pixel)) {
                    ++inRing;
                    if (now != ring || before != kBackground)
                        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) of the ring is %3 focused and %4 unfocused")
                                             .arg(x).arg(y).arg(now.name(), before.name())));
                    // In device pixels, to match x and y. The column through this point crosses
                    // the ring above and below the control, the row through it left and right.
                    const QPointF middle = inner.center() * ratio;
                    if (x == int(middle.x()))
                        ++across[y < middle.y() ? 0 : 1];
                    if (y == int(middle.y()))
                        ++across[x < middle.x() ? 2 : 3];
                } else if (!outer.intersects(pixel) && !next.intersects(pixel) && now != before) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) outside the ring changed").arg(x).arg(y)));
                }
            }
        }
        // Guards against passing for want of anything to compare.
        QVERIFY(inRing > 0);
        // The check above judges only the pixels it meets, so this one asks for thickness on each
        // side. At scale 1.5 the input box's upper ring runs from 383 * 1.5 = 574.5 to 385 * 1.5 =
        // 577.5, which holds two whole device pixels, 575 and 576.
        for (int side = 0; side < 4; ++side)
            QVERIFY2(across[side] >= 2, qPrintable(QStringLiteral("side %1: %2 pixels").arg(side).arg(across[side])));
        // The ring's luminance is about 0.42, so a ratio of 3 needs a background of about 0.108 or
        // less. No lighter colour would do, as even white reaches only about 2.2 against it.
        QVERIFY(contrast(ring, kBackground) >= 3.0);
    }

    // No ring is drawn before a control of its window has the focus: it would stand at the
    // window's top left, over the grid.
    void focusRingWaitsForAFocusedControl()
    {
        QWidget window;
        window.resize(200, 100);
        auto *unfocusable = new QPushButton(QStringLiteral("no focus"), &window);
        unfocusable->setFocusPolicy(Qt::NoFocus);
        auto *ring = new FocusRing(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!ring->isVisible());
    }

    // The ring stays in the window: a message box's focus is the message box's own.
    void focusRingStaysInTheWindow()
    {
        auto window = startQuennix();
        auto *ring = window->findChild<FocusRing *>();
        QVERIFY(ring);
        vText(*window)->setFocus();
        QTRY_VERIFY(ring->isVisible());
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Message"), QStringLiteral("A message"), QMessageBox::Ok,
                        window.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &box);
        QCOMPARE(ring->window(), window.get());
        QVERIFY(!ring->isVisible());
        box.close();
        window->activateWindow();  // as the desktop does when the box goes
        QTRY_COMPARE(QApplication::focusWidget(), vText(*window));
        QTRY_VERIFY(ring->isVisible());
    }

    // What the program says when no platform starts: a display it cannot reach, on X11 or on
    // Wayland, is a missing display.
    void platformFailureIsExplained_data()
    {
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("explanation");
        const QString noDisplay = QStringLiteral(
            "Quennix needs a graphical display and found none: run it in a desktop session, or set DISPLAY to a "
            "running X server (for example DISPLAY=:0) or WAYLAND_DISPLAY to a Wayland one.");
        QTest::newRow("X11") << QStringList{QStringLiteral("qt.qpa.xcb: could not connect to display :9")} << noDisplay;
        QTest::newRow("Wayland") << QStringList{QStringLiteral("Failed to create wl_display (No such file or directory)")}
                                 << noDisplay;
        QTest::newRow("another failure") << QStringList{QStringLiteral("Cannot load library")}
                                         << QStringLiteral("Quennix could not start its graphical platform: Cannot load library "
                                                           "This application failed to start.");
    }
    void platformFailureIsExplained()
    {
        QFETCH(QStringList, said);
        QFETCH(QString, explanation);
        QCOMPARE(PlatformFailureReport::explanation(said, QStringLiteral("This application failed to start.")), explanation);
    }

    void resizingMovesNothing()
    {
        auto window = startQuennix();
        // Larger than the layout both ways. The layout keeps its places at the top left, and the
        // strips beyond column 1201 and row 761 must be plain background.
        window->resize(1600, 1000);
        QCOMPARE(vText(*window)->geometry(), QRect(70, 385, 605, 214));
        QCOMPARE(Image1(*window)->cellGeometry(399), QRect(1106, 336, 29, 36));
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1202, 0), QPoint(1599, 999)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(0, 762), QPoint(1201, 999)), kBackground));
    }

    void iconIsTheBlackPictogram()
    {
        const QImage icon = quennixIconImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(64, 64));
        int opaque = 0;
        QRect bounds;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QRgb p = icon.pixel(x, y);
                // Only fully transparent pixels are passed over. The rest must be opaque black, so
                // a half-transparent edge fails the test.
                if (qAlpha(p) == 0)
                    continue;
                QCOMPARE(p, qRgba(0, 0, 0, 255));
                ++opaque;
                // Uniting with the null rectangle gives the other one, so bounds starts at the
                // first opaque pixel and grows from there.
                bounds |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(opaque, 1209);
        QCOMPARE(bounds, QRect(QPoint(3, 2), QPoint(60, 60)));
        Quennix window;
        QVERIFY(!window.windowIcon().isNull());
    }

    void errorInAHandlerIsReportedAndStopsIt()
    {
        auto window = startQuennix();
        QStringList reports;
        const auto reporting = reportingInto(reports);
        bool ranOn = false;
        guarded([&] {
            window->previewGrid().showGlyph(0, 33);
            window->previewGrid().showGlyph(400, 0);
            ranOn = true;
        })();
        guarded([&] { window->previewGrid().showGlyph(0, 81); })();

        QCOMPARE(reports.size(), 2);
        QVERIFY2(reports[0].contains(QLatin1String("400")), qPrintable(reports[0]));
        QVERIFY2(reports[1].contains(QLatin1String("81")), qPrintable(reports[1]));
        QVERIFY(!ranOn);
        // What the handler did before the error stays done.
        QUENNIX_EXPECT_EMPTY(compareGridCell(grabWindow(*window), 0, 33));
    }

    void overflowingSumIsAnError()
    {
        QStringList reports;
        const auto reporting = reportingInto(reports);
        auto window = startQuennix();
        guarded([&] { window->textPipeline().vec_Click(32767); })();
        QCOMPARE(reports, QStringList{QStringLiteral("Overflow")});
        QCOMPARE(vText(*window)->toPlainText(), QString());
    }

    // The real reporter, in a child process: a message box naming the error, then a failing exit.
    void fatalErrorShowsAMessageAndEndsTheProcess_data()
    {
        QTest::addColumn<QString>("failure");  // what the child makes fail
        QTest::addColumn<QString>("scale");  // the child's screen scale, when not its own
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArrayList>("alsoPrinted");
        QTest::newRow("overflow in a handler") << "overflow" << QString()
                                               << QByteArray("message box: Run-time error: Overflow\nwindows shown: 1") << QByteArrayList();
        // Without its pictures the window cannot be created: the process ends before any is shown.
        QTest::newRow("pictures that do not decode") << "no pictures" << QString()
                                                     << QByteArray("message box: Run-time error: Invalid picture :/glyphs/0.gif")
                                                     << QByteArrayList{"windows shown: 0"};
        // The larger pictures are decoded on first use, when a cell is painted on a dense screen.
        QTest::newRow("a picture that does not decode while painting")
            << "painting" << "2" << QByteArray("message box: Run-time error: Invalid picture :/glyphs/")
            << QByteArrayList{"@2x.gif", "windows shown: 1"};
    }
    void fatalErrorShowsAMessageAndEndsTheProcess()
    {
        QFETCH(QString, failure);
        QFETCH(QString, scale);
        QFETCH(QByteArray, output);
        QFETCH(QByteArrayList, alsoPrinted);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUENNIX_TEST_FATAL_CHILD"), failure);
        if (!scale.isEmpty())
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        const QByteArray printed = child.readAllStandardOutput().trimmed();
        QVERIFY2(printed.startsWith(output), printed.constData());
        // However often the failure comes round while the box is up, there is one box.
        QVERIFY2(printed.endsWith("boxes up: 1"), printed.constData());
        for (const QByteArray &part : alsoPrinted)
            QVERIFY2(printed.contains(part), printed.constData());
    }

    // F1 shows the help wherever the focus is in the window, and the window keeps its text.
    void f1ShowsTheHelp_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("input box") << "vText";
        QTest::newRow("Test") << "cmdTest";
        QTest::newRow("listing box") << "db";
    }
    void f1ShowsTheHelp()
    {
        QFETCH(QString, focus);
        auto window = startQuennix();
        QTest::keyClicks(vText(*window), QStringLiteral("HI"));
        control<QWidget>(*window, qPrintable(focus))->setFocus();
        support::MessageBoxes boxes;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTRY_COMPARE(boxes.objectNames, QStringList{QStringLiteral("help")});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Quennix Help")});
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("The preview stops at 399 characters")), qPrintable(boxes.texts.first()));
        QCOMPARE(vText(*window)->toPlainText(), QStringLiteral("HI"));
    }

    // --help and --version print and end with 0 before any platform starts, so with no display;
    // any other argument is left to Qt or ignored, and the program goes on to its window.
    void helpAndVersionPrintWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("printed");  // the start of standard output
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Quennix 1.00\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quennix [--help | --version]\n";
        QTest::newRow("after Qt's own argument") << QStringList{"-platform", "xcb", "--version"} << 0 << "Quennix 1.00\n";
        // Not ours: the program goes on to start its platform, which finds no display.
        QTest::newRow("an unknown argument") << QStringList{"--versions"} << 1 << QString();
    }
    void helpAndVersionPrintWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, printed);
        QProcess quennix;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        quennix.setProcessEnvironment(environment);
        quennix.start(QStringLiteral(QUENNIX_BINARY), arguments);
        QVERIFY(quennix.waitForFinished(30000));
        QCOMPARE(quennix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quennix.exitCode(), status);
        const QString output = QString::fromUtf8(quennix.readAllStandardOutput());
        if (status == 0) {
            QVERIFY2(output.startsWith(printed), qPrintable(output));
            QVERIFY(output.endsWith(u'\n'));
            QCOMPARE(quennix.readAllStandardError(), QByteArray());
        } else {
            QVERIFY(output.isEmpty());
            QVERIFY(quennix.readAllStandardError().startsWith("Quennix needs a graphical display"));
        }
    }

    // The program itself, started where it can show no window: one line that says why, and status 1.
    void withoutAPlatformItSaysWhyAndEnds_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");  // "-" for none at all
        QTest::addColumn<QString>("said");
        const QString noDisplay = QStringLiteral(
            "Quennix needs a graphical display and found none: run it in a desktop session, or set DISPLAY to a "
            "running X server (for example DISPLAY=:0) or WAYLAND_DISPLAY to a Wayland one.");
        // The four rows differ in what the variable holds: not set, set but empty, naming a server
        // that does not answer, and, last, a platform name for which there is no plugin.
        QTest::newRow("no DISPLAY") << "xcb" << "-" << noDisplay;
        QTest::newRow("empty DISPLAY") << "xcb" << "" << noDisplay;
        QTest::newRow("no server at DISPLAY") << "xcb" << ":9876" << noDisplay;
        QTest::newRow("no such platform plugin") << "nosuchplatform" << ":9876"
            << "Quennix could not start its graphical platform: Could not find the Qt platform plugin \"nosuchplatform\"";
    }
    void withoutAPlatformItSaysWhyAndEnds()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, said);
        QProcess quennix;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // Both variables are removed first, or the display of the session running the tests would
        // reach the program and let it start.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        // An empty string in the table sets DISPLAY to nothing, which is a different case from
        // leaving it out.
        if (display != QLatin1String("-"))
            environment.insert(QStringLiteral("DISPLAY"), display);
        quennix.setProcessEnvironment(environment);
        quennix.start(QStringLiteral(QUENNIX_BINARY), {});
        QVERIFY(quennix.waitForFinished(30000));
        QCOMPARE(quennix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quennix.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(quennix.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        // Only the beginning is compared, so the line may go on after the expected words.
        QVERIFY2(lines.first().startsWith(said), qPrintable(lines.first()));
        QVERIFY(quennix.readAllStandardOutput().isEmpty());
    }
};

// An object whose handling of an event fails, as a control's could.
class FailingObject : public QObject {
protected:
    // The exception leaves through the application's delivery of an event and not through
    // guarded(), so it takes another route to the reporter than a failing handler does.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw RuntimeError(QStringLiteral("Second failure"));
        return QObject::event(event);
    }
};

// In the child: once the message box is up, fail twice more, in a handler and in the handling of
// an event, and keep the box up a while so that both come round; then report what the box said,
// how many boxes are up and how many windows had been shown, and answer it.
static int runFatalChild(const QString &failure, int argc, char **argv)
{
    // Created before the timer, which needs an application object to run.
    GuardedApplication application(argc, argv);
    QTimer poll;
    QElapsedTimer boxUp;
    FailingObject failing;
    // Connected before anything fails. The message box runs an event loop of its own while it
    // waits for an answer, and it is in that loop that this function looks at the box and answers
    // it. The captured objects are locals of the same function and outlive the timer's use of
    // them.
    QObject::connect(&poll, &QTimer::timeout, [&boxUp, &failing] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The clock is invalid until the first tick that finds the box, so the two further
        // failures are raised once and not at each tick.
        if (!boxUp.isValid()) {
            boxUp.start();
            // Fails at once, inside this tick, while the posted event below fails on a later pass
            // of the box's event loop. The event is made with new because postEvent() takes
            // ownership of it.
            guarded([] { throw RuntimeError(QStringLiteral("Second failure")); })();
            QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        }
        // Later ticks come back here until 300 ms have passed, which leaves the posted event time
        // to be delivered before the boxes are counted.
        if (boxUp.elapsed() < 300)
            return;
        const auto windows = QApplication::topLevelWidgets();
        const auto shown = std::count_if(windows.begin(), windows.end(),
                                         [](QWidget *w) { return qobject_cast<Quennix *>(w) && w->isVisible(); });
        const auto boxes = std::count_if(windows.begin(), windows.end(),
                                         [](QWidget *w) { return qobject_cast<QMessageBox *>(w) && w->isVisible(); });
        std::printf("message box: %s\nwindows shown: %d\nboxes up: %d\n", qPrintable(box->text()), int(shown), int(boxes));
        // Output to a pipe is buffered, so it is flushed here and reaches the parent however the
        // process ends after the box is closed.
        std::fflush(stdout);
        // Closing the box lets the reporter that opened it go on and end the process.
        box->accept();
    });
    poll.start(10);
    if (failure == QLatin1String("no pictures")) {
        // Takes the embedded pictures away before the window is created, so creation fails at the
        // first one, :/glyphs/0.gif, and no window gets shown.
        Q_CLEANUP_RESOURCE(glyph_pictures);
        return runQuennix(application);
    }
    // Created while the pictures are still there. For "painting" they are removed only afterwards,
    // so creation succeeds and the first use of a larger picture fails.
    auto window = createLoadedWindow();
    if (failure == QLatin1String("painting")) {
        Q_CLEANUP_RESOURCE(glyph_pictures);
        window->showCentred();
        return application.exec();  // not left: the first paint fails
    }
    // Shown before the failing call, so that the report counts one window.
    window->showCentred();
    guarded([&] { window->textPipeline().vec_Click(32767); })();
    return 0;  // not reached: the reporter ends the process
}

int main(int argc, char **argv)
{
    // Has to stay first: loading a window changes the value to 399, and createdStateBeforeLoad()
    // needs the one from before.
    lastCellIndexAtProcessStart = Module1::lastCellIndex;
    // Decided before QApplication is created, because a process can have one application object
    // and the child makes a GuardedApplication of its own.
    if (qEnvironmentVariableIsSet("QUENNIX_TEST_FATAL_CHILD"))
        return runFatalChild(qEnvironmentVariable("QUENNIX_TEST_FATAL_CHILD"), argc, argv);
    QApplication application(argc, argv);
    TestApp test;
    // The number of failed tests becomes the exit status, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
