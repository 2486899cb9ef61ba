#include "ReadOutBox.h"

#include "ReadOutFrameStyle.h"
#include "TextBoxAccessibility.h"

#include <QApplication>

ReadOutBox::ReadOutBox(QWidget *parent) : QLineEdit(parent)
{
    installTextBoxAccessibility();
    // The box owns its style; a widget does not own the style it is given.
    auto *frameStyle = new ReadOutFrameStyle(QApplication::style()->name());
    frameStyle->setParent(this);
    setStyle(frameStyle);
}
