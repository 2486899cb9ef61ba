#pragma once

// A text box's context menu as a user opens it, reads it and picks from it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace support {

// A right-click on the box, or the Menu key with the focus in it; each reaches the window as the
// platform delivers it. The offscreen platform has no Menu key of its own: a keyboard context-menu
// event to the window is what the desktop platforms send for it.
enum class MenuOpening { RightClick, MenuKey };

// Opens the box's context menu and hands it to `use` once it is shown; the menu closes afterwards
// if `use` left it open.
inline void withContextMenu(QPlainTextEdit *box, MenuOpening opening, const std::function<void(QMenu &)> &use)
{
    bool shown = false;
    QTimer once;  // goes with this call, should no menu show
    once.setSingleShot(true);
    QObject::connect(&once, &QTimer::timeout, [&use, &shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        use(*menu);
        if (menu->isVisible())
            menu->close();
    });
    once.start(0);
    QWidget &window = *box->window();
    if (opening == MenuOpening::RightClick) {
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, box->viewport()->mapTo(&window, QPoint(20, 20)));
    } else {
        box->setFocus();  // where the key acts
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(window.windowHandle(), &key);
    }
    // A desktop's window manager gives the activation back to the window once its menu has gone;
    // the offscreen platform leaves no window active.
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QCoreApplication::processEvents();
    }
    QVERIFY2(shown, "no context menu was shown");
}

inline QStringList entriesOf(const QMenu &menu)
{
    QStringList entries;
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    return entries;
}

// The entry of `menu` whose text is `text`, if there is one.
inline QAction *entryNamed(const QMenu &menu, const QString &text)
{
    QAction *found = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            found = action;
    }
    return found;
}

// Picks an entry as the keyboard does, through submenus along `path`: each is made the current
// entry and Return pressed on it.
inline void choose(QMenu &menu, const QStringList &path)
{
    QMenu *current = &menu;
    for (const QString &entry : path) {
        QAction *found = entryNamed(*current, entry);
        QVERIFY2(found, qPrintable(entry + QStringLiteral(" is not among ") + entriesOf(*current).join(u'|')));
        current->setActiveAction(found);
        QTest::keyClick(current, Qt::Key_Return);
        if (found->menu()) {
            QTRY_VERIFY(found->menu()->isVisible());
            current = found->menu();
        }
    }
}

}  // namespace support
