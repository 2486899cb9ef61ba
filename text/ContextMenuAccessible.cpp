#include "ContextMenuAccessible.h"

#include "MenuItemAccessible.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// Tells a listener where the focus is once `menu` has closed, which Qt tells only in part. Out of
// a submenu with its menu still open (Escape or Left), the focus is back on the entry it opens
// from, but that menu's current entry did not change, so it says nothing. Out of a menu opened on
// a control, the focus is back on the control, which Qt says only where no submenu was open.
void announceReturnFrom(QMenu *menu)
{
    QWidget *owner = menu->parentWidget();
    if (!owner)
        return;
    if (auto *above = qobject_cast<QMenu *>(owner)) {
        const QPointer<QAction> entry = menu->menuAction();
        // Once the hiding is done: a choice closes the menu above too, and then the control says.
        QTimer::singleShot(0, above, [above, entry] {
            if (!entry || !above->isVisible() || above->activeAction() != entry)
                return;
            QAccessibleEvent focus(above, QAccessible::Focus);
            focus.setChild(int(above->actions().indexOf(entry)));
            QAccessible::updateAccessibility(&focus);
        });
        return;
    }
    // The menu may be gone by then: its owner waits for the focus in its place.
    QTimer::singleShot(0, owner, [owner] {
        if (!owner->hasFocus() || QApplication::activePopupWidget())
            return;
        QAccessibleEvent focus(owner, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    });
}

}  // namespace

ContextMenuAccessible::ContextMenuAccessible(QMenu *menu) : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] { announceReturnFrom(menu); });
}

ContextMenuAccessible::~ContextMenuAccessible()
{
    for (QAccessible::Id id : std::as_const(entryIds_))
        QAccessible::deleteAccessibleInterface(id);
}

QMenu *ContextMenuAccessible::menu() const
{
    return static_cast<QMenu *>(widget());
}

QAccessibleInterface *ContextMenuAccessible::entry(QAction *action) const
{
    if (const auto found = entryIds_.constFind(action); found != entryIds_.constEnd()) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(*found))
            return known;
    }
    auto *item = new MenuItemAccessible(menu(), action);
    entryIds_.insert(action, QAccessible::registerAccessibleInterface(item));
    return item;
}

QAccessibleInterface *ContextMenuAccessible::parent() const
{
    QWidget *owner = menu()->parentWidget();
    if (auto *above = qobject_cast<QMenu *>(owner)) {
        const int index = above->actions().indexOf(menu()->menuAction());
        if (QAccessibleInterface *aboveMenu = QAccessible::queryAccessibleInterface(above); aboveMenu && index >= 0)
            return aboveMenu->child(index);
    }
    if (owner)
        return QAccessible::queryAccessibleInterface(owner);
    return QAccessibleWidget::parent();
}

int ContextMenuAccessible::childCount() const
{
    return int(menu()->actions().size());
}

QAccessibleInterface *ContextMenuAccessible::child(int index) const
{
    const QList<QAction *> actions = menu()->actions();
    return index >= 0 && index < actions.size() ? entry(actions.at(index)) : nullptr;
}

int ContextMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || (child->role() != QAccessible::MenuItem && child->role() != QAccessible::Separator))
        return -1;
    return int(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
}

QAccessibleInterface *ContextMenuAccessible::childAt(int x, int y) const
{
    QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action ? entry(action) : nullptr;
}

QAccessibleInterface *ContextMenuAccessible::focusChild() const
{
    QAction *active = menu()->activeAction();
    return active ? entry(active) : nullptr;
}

QString ContextMenuAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty())
        return own;
    return MenuItemAccessible::withoutMnemonic(menu()->title());
}

namespace {

QAccessibleInterface *contextMenuFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QMenu") && object && object->isWidgetType())
        return new ContextMenuAccessible(static_cast<QMenu *>(object));
    return nullptr;
}

}  // namespace

void installContextMenuAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(contextMenuFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
