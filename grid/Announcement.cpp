#include "Announcement.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// The notification as assistive technology finds it: a child of the window that nothing else
// lists, named by its sentence, neither focusable nor drawn. Each sentence is a notification of
// its own, so that no listener's cache of an earlier one's name stands in for it.
class NotificationAccessible : public QAccessibleInterface {
public:
    NotificationAccessible(Announcement &announcement, QWidget &widget, QString sentence)
        : announcement_(announcement), widget_(&widget), sentence_(std::move(sentence))
    {
    }

    bool isValid() const override { return widget_; }
    QObject *object() const override { return &announcement_; }
    QWindow *window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return widget_ ? QAccessible::queryAccessibleInterface(widget_->window()) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? sentence_ : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    Announcement &announcement_;
    QPointer<QWidget> widget_;  // may go before the announcement
    const QString sentence_;
};

}  // namespace

Announcement::Announcement(QWidget &widget, QObject *parent) : QObject(parent), widget_(widget) {}

Announcement::~Announcement()
{
    if (id_ != 0)
        QAccessible::deleteAccessibleInterface(id_);
}

void Announcement::say(const QString &sentence)
{
    // Said only as a warning changes, so rarely that it is not worth asking whether anyone listens.
    if (id_ != 0)
        QAccessible::deleteAccessibleInterface(id_);
    id_ = QAccessible::registerAccessibleInterface(new NotificationAccessible(*this, widget_, sentence));
    QAccessibleEvent shown(QAccessible::accessibleInterface(id_), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit spoken(sentence);
}
