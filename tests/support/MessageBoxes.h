#pragma once

// The message boxes a program shows while a test acts on it, as a user reads and closes them.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace support {

// The object name, title, text and informative text of every message box shown while it lives, each closed as
// OK would.
class MessageBoxes {
public:
    MessageBoxes()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            objectNames << box->objectName();
            titles << box->windowTitle();
            texts << box->text();
            informativeTexts << box->informativeText();
            box->done(QMessageBox::Ok);
        });
        timer_.start();
    }

    QStringList objectNames;
    QStringList titles;
    QStringList texts;
    QStringList informativeTexts;

private:
    QTimer timer_;
};

}  // namespace support
