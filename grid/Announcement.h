#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A sentence said once to a screen reader, as the desktop's notifications are: an accessible
// notification of the window, shown anew with each sentence. Orca speaks a notification as it
// appears; with Qt 6.4 it speaks neither a changed description nor a changed name (the change
// carries the object where the text should be), and Qt has no announcement event before 6.8.
class Announcement : public QObject {
    Q_OBJECT

public:
    // Speaks for the window of `widget`.
    Announcement(QWidget &widget, QObject *parent);
    ~Announcement() override;

    void say(const QString &sentence);

signals:
    // After each sentence, as it goes to a listener.
    void spoken(const QString &sentence);

private:
    QWidget &widget_;
    unsigned id_ = 0;
};
