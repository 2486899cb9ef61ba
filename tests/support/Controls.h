/*
 * Finds a window's child widgets by object name and reads what the window shows: its tooltips, its
 * accessible interfaces and its pixels. The named accessors go through one lookup that ends the
 * test program when no widget has that name and type, so callers use the pointers without checking
 * them. The window keeps the widgets; nothing here passes ownership on.
 */
#pragma once

// The controls of a window by their names, as a reader finds them, and what the window shows.
#include "ImageCellArray.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

namespace support {

template <typename Control>
Control *control(QWidget &window, const char *name)
{
    // findChild searches all descendants, and a widget with the right name but another type is not
    // found either.
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QPlainTextEdit *vText(QWidget &w) { return control<QPlainTextEdit>(w, "vText"); }
inline QPlainTextEdit *db(QWidget &w) { return control<QPlainTextEdit>(w, "db"); }
inline QLineEdit *txtLen(QWidget &w) { return control<QLineEdit>(w, "txtLen"); }
inline QLineEdit *txtASCii(QWidget &w) { return control<QLineEdit>(w, "txtASCii"); }
inline QPushButton *cmdTest(QWidget &w) { return control<QPushButton>(w, "cmdTest"); }
inline QPushButton *cmdClear(QWidget &w) { return control<QPushButton>(w, "cmdClear"); }
inline ImageCellArray *Image1(QWidget &w) { return control<ImageCellArray>(w, "Image1"); }
inline ImageCellArray *vec(QWidget &w) { return control<ImageCellArray>(w, "vec"); }

// The tooltip the toolkit shows for the window point `inWindow` over `cells`.
inline QString toolTipAt(ImageCellArray &cells, QPoint inWindow)
{
    // pos() is relative to the parent, so this holds for cells that lie directly in the window.
    const QPoint local = inWindow - cells.pos();
    QHelpEvent help(QEvent::ToolTip, local, cells.mapToGlobal(local));
    QApplication::sendEvent(&cells, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

inline QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *found = QAccessible::queryAccessibleInterface(widget);
    if (!found)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return found;
}

inline QImage grabWindow(QWidget &window)
{
    // One fixed format lets pictures be compared whatever format the platform grabs in.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Shown and active, so that keys reach it.
template <typename Window>
void showActive(Window &window)
{
    // A window that does not become active gives a warning, not a failure.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window did not become active");
}

}  // namespace support
