#pragma once

// What a user does to the text boxes and the window, as the toolkit delivers it.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>

namespace support {

// Types `keys` into the focused input box; "\n" is the Return key.
inline void type(QWidget *box, const QString &keys)
{
    const QStringList lines = keys.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        for (QChar c : lines[i]) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else  // as a keyboard layout with the character on a key sends it
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

inline void paste(QPlainTextEdit *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Drops `text` in the middle of the box, as a drag from another program would.
inline void drop(QPlainTextEdit *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = box->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &dropped);
}

// Clicks on the window pixel `point` through the platform, as a mouse would; the toolkit
// finds the control under it.
inline void clickWindowAt(QWidget &window, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(window.windowHandle(), button, {}, point);
}

inline void doubleClickWindowAt(QWidget &window, QPoint point)
{
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, point);
}

}  // namespace support
