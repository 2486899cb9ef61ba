#pragma once

// Starts the real window for a test and reads what it shows.
#include "app/Quennix.h"
#include "grid/ImageCellArray.h"
#include "support/Pixels.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace support {

// Created, loaded and shown as at start-up, and active so that keys reach it.
inline std::unique_ptr<Quennix> startQuennix()
{
    auto window = std::make_unique<Quennix>();
    window->Form_Load();
    window->showCentred();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

template <typename Control>
Control *control(Quennix &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QPlainTextEdit *vText(Quennix &w) { return control<QPlainTextEdit>(w, "vText"); }
inline QPlainTextEdit *db(Quennix &w) { return control<QPlainTextEdit>(w, "db"); }
inline QLineEdit *txtLen(Quennix &w) { return control<QLineEdit>(w, "txtLen"); }
inline QLineEdit *txtASCii(Quennix &w) { return control<QLineEdit>(w, "txtASCii"); }
inline QPushButton *cmdTest(Quennix &w) { return control<QPushButton>(w, "cmdTest"); }
inline QPushButton *cmdClear(Quennix &w) { return control<QPushButton>(w, "cmdClear"); }
inline ImageCellArray *Image1(Quennix &w) { return control<ImageCellArray>(w, "Image1"); }
inline ImageCellArray *vec(Quennix &w) { return control<ImageCellArray>(w, "vec"); }

inline QImage grabWindow(Quennix &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace support
