/*
 * Presents one action of a menu to Qt's accessibility framework, asking the menu and the action
 * afresh for each answer rather than keeping a copy of their state. Both are held by pointers that
 * turn null when their object is deleted, and the answers then become empty or invalid. What can
 * be done with the entry is decided in actionNames(), which the other action methods consult
 * first.
 */
#include "MenuItemAccessible.h"

#include <QAction>
#include <QMenu>
#include <QWindow>

MenuItemAccessible::MenuItemAccessible(QMenu *menu, QAction *action) : menu_(menu), action_(action) {}

bool MenuItemAccessible::isValid() const
{
    return menu_ && action_;
}

QObject *MenuItemAccessible::object() const
{
    return action_;
}

QWindow *MenuItemAccessible::window() const
{
    return menu_ ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface *MenuItemAccessible::parent() const
{
    return menu_ ? QAccessible::queryAccessibleInterface(menu_) : nullptr;
}

QAccessibleInterface *MenuItemAccessible::child(int index) const
{
    // A child count of 1 already proves that the action and its submenu exist, so both can be used
    // unchecked.
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
}

int MenuItemAccessible::childCount() const
{
    return action_ && action_->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Compares the objects behind the interfaces, not the interface pointers.
    return child && childCount() == 1 && child->object() == action_->menu() ? 0 : -1;
}

QAccessibleInterface *MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface *submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (!action_ || action_->isSeparator())
        return {};
    switch (t) {
    case QAccessible::Name:
        return withoutMnemonic(action_->text());
    case QAccessible::Description:
        return action_->whatsThis();
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

void MenuItemAccessible::setText(QAccessible::Text, const QString &) {}

QRect MenuItemAccessible::rect() const
{
    if (!isValid())
        return {};
    // The geometry is relative to the menu, while accessibility clients expect screen coordinates.
    const QRect geometry = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(geometry.topLeft()), geometry.size());
}

QAccessible::Role MenuItemAccessible::role() const
{
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !menu_->isVisible() || !action_->isVisible();
    // A separator counts as disabled even if its action is enabled, and so is not focusable
    // either.
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.focusable = !state.disabled;
    state.focused = state.selected = menu_->activeAction() == action_;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    state.hasPopup = action_->menu() != nullptr;
    return state;
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with two base classes the action part lies at its own address, which a
    // plain `this` turned into void* would miss.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!isValid() || action_->isSeparator() || !action_->isEnabled())
        return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    // The name is checked against the entry's present state, so a request that comes after the
    // entry was disabled or deleted does nothing.
    if (!actionNames().contains(actionName))
        return;
    if (actionName == showMenuAction()) {
        menu_->setActiveAction(action_);
        return;
    }
    // As a click: the menus close before the entry acts, which may open a window of its own.
    for (QMenu *menu = menu_; menu; menu = qobject_cast<QMenu *>(menu->parentWidget()))
        menu->hide();
    // A separator, a disabled entry and one with a submenu have been ruled out by now.
    action_->trigger();
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (!actionNames().contains(actionName) || action_->shortcut().isEmpty())
        return {};
    // This is the portable spelling of the shortcut, whereas text() gives the platform's native
    // one.
    return {action_->shortcut().toString()};
}

QString MenuItemAccessible::withoutMnemonic(const QString &text)
{
    QString read;
    read.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone '&' is dropped, also at the very end; of a pair, the second is kept and skipped
        // over, so that it cannot mark a mnemonic itself. "A && &B" becomes "A & B".
        if (text.at(i) != u'&')
            read += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == u'&')
            read += text.at(++i);
    }
    return read;
}
