#include "text/ReadOutBox.h"

#include "text/ReadOutFrameStyle.h"

#include <QApplication>
#include <QPainter>

ReadOutBox::ReadOutBox(QWidget *parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The box owns its style; a widget does not own the style it is given.
    auto *frameStyle = new ReadOutFrameStyle(QApplication::style()->name());
    frameStyle->setParent(this);
    setStyle(frameStyle);
}

void ReadOutBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), ReadOutFrameStyle::behind(*this));
    }
    QLineEdit::paintEvent(event);
}
