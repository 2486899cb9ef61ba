/*
 * Builds each box on the stack from the strings in helptext and runs it with exec(), so a call
 * returns only after its box is closed. The About box then checks which button closed it and may
 * open Qt's own box next.
 */
#include "HelpDialogs.h"

#include "HelpText.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace helpdialogs {

void showHelp(QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quennix Help"), helptext::windowHelp(), QMessageBox::Ok,
                    parent ? parent->window() : nullptr);
    box.setObjectName(QStringLiteral("help"));
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void showAbout(QWidget *parent)
{
    QWidget *window = parent ? parent->window() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Quennix"), helptext::versionLine(), QMessageBox::Ok, window);
    box.setObjectName(QStringLiteral("about"));
    box.setInformativeText(helptext::aboutText());
    // The window's own icon, which the program gives its window rather than the application.
    const QIcon icon = window ? window->windowIcon() : QApplication::windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(64));
    QPushButton *aboutQt = box.addButton(QStringLiteral("About &Qt"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    // With the action button added, Qt would find no escape button by itself, and Escape would
    // leave the box open.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == aboutQt)
        QMessageBox::aboutQt(window, QStringLiteral("About Qt"));
}

}  // namespace helpdialogs
