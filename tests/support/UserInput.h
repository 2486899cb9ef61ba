#pragma once

// What a user does to the text boxes and the window, as the toolkit delivers it.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace support {

// Puts the clipboard back as it was when the guard goes, so that what one test leaves there
// reaches no other.
[[nodiscard]] inline auto clipboardKept()
{
    auto kept = std::make_unique<QMimeData>();
    if (const QMimeData *held = QApplication::clipboard()->mimeData()) {
        for (const QString &format : held->formats())
            kept->setData(format, held->data(format));
    }
    return qScopeGuard([kept = std::move(kept)]() mutable { QApplication::clipboard()->setMimeData(kept.release()); });
}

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

// Pastes `data` with Ctrl+V, as from another program that offers it for this one paste: the
// clipboard holds what it held before afterwards.
inline void paste(QPlainTextEdit *box, std::unique_ptr<QMimeData> data)
{
    const auto kept = clipboardKept();
    QApplication::clipboard()->setMimeData(data.release());
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

inline void paste(QPlainTextEdit *box, const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    paste(box, std::move(data));
}

// Drops `data` in the middle of the box, as a drag from another program that offers `actions`
// would, and gives the action the box reports to it: Qt::IgnoreAction for a refusal.
inline Qt::DropAction drop(QPlainTextEdit *box, const QMimeData &data, Qt::DropActions actions = Qt::CopyAction)
{
    const QPoint at = box->viewport()->rect().center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
}

inline void drop(QPlainTextEdit *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    drop(box, data);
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
