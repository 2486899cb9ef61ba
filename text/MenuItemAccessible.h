#pragma once

#include <QAccessible>
#include <QPointer>

class QAction;
class QMenu;

// One entry of a menu as assistive technology reads it: a menu item named after its text without
// the mnemonic's '&' (the shortcut that the text shows after a tab stays, as in the standard
// menu's), or a separator; focused and selected while it is the menu's active entry; pressed, it
// is chosen as a click chooses it. An entry that opens a submenu has that menu as its one child.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu *menu, QAction *action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // `text` as it is read: each '&' that marks a mnemonic left out, "&&" read as one '&'.
    static QString withoutMnemonic(const QString &text);

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};
