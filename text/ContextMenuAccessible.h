#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QAction;
class QMenu;

// A context menu, or one of its submenus, as assistive technology reads it: a popup menu whose
// entries are its children (MenuItemAccessible), as the standard menu's are. Its parent is the
// widget it was opened on, or the entry it opens from, where the standard one hangs a popup under
// the application: a screen reader then takes the focus coming back from the menu for a return
// into the window and says the window's title again. Once it closes, a listener is told where the
// focus went back to, where Qt does not tell it.
class ContextMenuAccessible : public QAccessibleWidget {
public:
    explicit ContextMenuAccessible(QMenu *menu);

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

    ~ContextMenuAccessible() override;

private:
    QMenu *menu() const;
    // Made when first asked for and kept, so that a listener told of an entry finds it again.
    QAccessibleInterface *entry(QAction *action) const;

    mutable QHash<QAction *, QAccessible::Id> entryIds_;
};

// Registers ContextMenuAccessible for every QMenu. The first context menu's creation calls it: an
// interface once made for a control is kept, so it must be there before a menu is asked for.
void installContextMenuAccessibility();
