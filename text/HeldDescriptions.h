#pragma once

#include <QList>
#include <QString>

class QWidget;

// While the text is too long to draw, the controls that go on showing it as it last fitted say so
// to a listener in their descriptions; what they show does not change.
class HeldDescriptions {
public:
    // `controls` keep their descriptions as they are now for a text that fits.
    explicit HeldDescriptions(const QList<QWidget *> &controls);

    // Whether the text is now over `limit` characters.
    void setHeld(bool held, int limit);

private:
    struct Control {
        QWidget *widget;
        QString description;
    };
    QList<Control> controls_;
    bool held_ = false;
};
