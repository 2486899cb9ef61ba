#include "FocusRing.h"

#include <QApplication>
#include <QPainter>

FocusRing::FocusRing(QWidget &window) : QFocusFrame(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Until a control has the focus the frame has nothing to go round, and would show at the
    // window's top left.
    hide();
    // The frame places itself round the control, a ring as wide as the style's focus frame margin
    // and masked to it, under the control, and follows it when it moves or hides.
    connect(qApp, &QApplication::focusChanged, this, [this, &window](QWidget *, QWidget *now) {
        setWidget(now && now->window() == &window ? now : nullptr);
    });
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kColour);
}
