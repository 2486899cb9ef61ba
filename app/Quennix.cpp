#include "Quennix.h"

#include "ConsoleMenu.h"
#include "ErrorGuard.h"
#include "FocusRing.h"
#include "GlyphPalette.h"
#include "HelpDialogs.h"
#include "Icon.h"
#include "ListingBox.h"
#include "Module1.h"
#include "PreviewGrid.h"
#include "StartUp.h"
#include "StretchedScrollBarStyle.h"
#include "TextBox.h"
#include "TextControls.h"
#include "TextPipeline.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include <cmath>

namespace {

constexpr QSize kClientSize{1202, 762};
const QColor kBackground{48, 48, 48};

// A plain widget reads as a client area; this one is the program's window.
QAccessibleInterface *windowAccessibility(const QString &className, QObject *object)
{
    if (className == QLatin1String("Quennix") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// As every control of ours, the window installs its own factory when the first one is made.
void installWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

Quennix::Quennix(QWidget *parent) : QWidget(parent)
{
    installWindowAccessibility();
    setObjectName(QStringLiteral("Quennix"));
    setWindowTitle(QStringLiteral("Quennix  //  made by the Quennix developers"));
    setWindowIcon(quennixIcon());
    setAccessibleDescription(QStringLiteral("Previews text in the character set of the Vectrex console"));
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);
    resize(kClientSize);

    auto *content = new QWidget;
    content->resize(kClientSize);
    createControls(content);
    bindHandlers();
    // The controls stand at fixed places on a layout of the window's size. Where the screen is
    // too small for it, the layout scrolls; where the window is larger, it stays at the top left.
    // The scroll area comes after the handlers among the window's children, which the window
    // deletes in the order it was given them: the handlers and their connections go before any
    // control, so nothing a control does while it goes can reach one.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->viewport()->setBackgroundRole(QPalette::Window);
    scroller_->setWidget(content);
    // Two fingers drawn across the layout scroll it where it does not fit, as in any scrolling area.
    scroller_->viewport()->grabGesture(Qt::PanGesture);
    // The bars show the application's style, drawn from pieces: a resize redraws them at a new
    // length. The scroll area owns their style; a widget does not own the style it is given.
    auto *barStyle = new StretchedScrollBarStyle(style()->name());
    barStyle->setParent(scroller_);
    scroller_->horizontalScrollBar()->setStyle(barStyle);
    scroller_->verticalScrollBar()->setStyle(barStyle);
    fitScrollArea();
    new FocusRing(*this);
}

void Quennix::createControls(QWidget *content)
{
    db_ = textcontrols::createListingBox(content);
    txtASCii_ = textcontrols::createLastCodeReadOut(content);
    txtLen_ = textcontrols::createLengthReadOut(content);
    cmdClear_ = PreviewGrid::createClearButton(content);
    cmdTest_ = PreviewGrid::createTestButton(content);
    vText_ = textcontrols::createInputBox(content);
    vec_ = glyphpalette::create(content);
    Image1_ = PreviewGrid::createCells(content);

    setTabOrder(vText_, cmdTest_);
    setTabOrder(cmdTest_, cmdClear_);
    setTabOrder(cmdClear_, txtLen_);
    setTabOrder(txtLen_, txtASCii_);
    setTabOrder(txtASCii_, db_);
}

void Quennix::bindHandlers()
{
    grid_ = new PreviewGrid(*Image1_, *cmdClear_, *cmdTest_, Module1::lastCellIndex, this);
    pipeline_ = new TextPipeline({*vText_, *db_, *txtLen_, *txtASCii_}, *vec_, *grid_, Module1::lastCellIndex, this);
    consolemenu::attach(*vText_, *db_);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, guarded([this] { helpdialogs::showHelp(this); }));
}

void Quennix::Form_Load()
{
    textbox::setText(*vText_, QString());
    Module1::lastCellIndex = PreviewGrid::kCellCount - 1;
    grid_->blankCells(Module1::lastCellIndex);
    glyphpalette::hideFallbackImage(*vec_);
}

void Quennix::showCentred()
{
    placeOnScreen();
    vText_->setFocus();
    show();
    // Where the platform knows the frame as soon as the window exists, the window is placed again
    // before it is drawn; under an X11 window manager, once it has put its frame round the window.
    if (!windowHandle()->frameMargins().isNull())
        placeOnScreen();
    else
        windowHandle()->installEventFilter(this);
}

void Quennix::placeOnScreen()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect available = target->availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The frame is given in whole logical pixels; at a fractional scale it may be a pixel more.
    const bool fractional = devicePixelRatioF() != std::floor(devicePixelRatioF());
    const QMargins room = frame.isNull() || !fractional ? frame : frame + QMargins(1, 1, 1, 1);
    const QSize bars(scroller_->verticalScrollBar()->sizeHint().width(),
                     scroller_->horizontalScrollBar()->sizeHint().height());
    const QSize fits = windowSizeFor(kClientSize, available.size().shrunkBy(room), bars);
    resize(fits);
    // For a window, move() places its frame.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fits.grownBy(frame), available).topLeft());
}

void Quennix::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitScrollArea();
}

void Quennix::fitScrollArea()
{
    // The bars are settled before the scroll area takes the window's size. Left to decide for
    // itself, it shows or hides them a pass of the event loop later, after the resized window
    // has painted and flushed itself whole without them, and then paints it all again.
    const int barWidth = scroller_->verticalScrollBar()->sizeHint().width();
    const int barHeight = scroller_->horizontalScrollBar()->sizeHint().height();
    const bool down = height() < kClientSize.height();
    const bool across = width() < kClientSize.width() || (down && width() - barWidth < kClientSize.width());
    scroller_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(down || (across && height() - barHeight < kClientSize.height())
                                              ? Qt::ScrollBarAlwaysOn
                                              : Qt::ScrollBarAlwaysOff);
    scroller_->setGeometry(rect());
    // The scroll area lays its bars out again from posted events, raising them, which repaints
    // them in a pass of their own after the window has painted; handled now, they paint once.
    QCoreApplication::sendPostedEvents(scroller_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

bool Quennix::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && !windowHandle()->frameMargins().isNull()) {
        windowHandle()->removeEventFilter(this);
        placeOnScreen();
    }
    return QWidget::eventFilter(watched, event);
}
