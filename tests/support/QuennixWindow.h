#pragma once

// Starts the real window for a test and reads what it shows.
#include "app/Quennix.h"
#include "glyphs/GlyphPictures.h"
#include "grid/ImageCellArray.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace support {

inline const QColor kBackground{48, 48, 48};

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

// The top-left of preview cell `cell` and palette image `image` in the window, from the layout:
// a 28 x 35 pitch from (14, 21) and from (686, 385).
inline QPoint cellOrigin(int cell) { return {14 + 28 * (cell % 40), 21 + 35 * (cell / 40)}; }
inline QPoint paletteOrigin(int image) { return {686 + 28 * (image % 16), 385 + 35 * (image / 16)}; }

// Whether the 29 x 36 area at `origin` shows `picture`, leaving out the left column and top row
// when a lower-index neighbour lies on them. Returns a description of the first difference.
inline QString compareCell(const QImage &grab, QPoint origin, const QImage &picture, bool sharesLeft, bool sharesTop)
{
    for (int y = sharesTop ? 1 : 0; y < 36; ++y) {
        for (int x = sharesLeft ? 1 : 0; x < 29; ++x) {
            const QRgb shown = grab.pixel(origin + QPoint(x, y)) & 0xFFFFFF;
            const QRgb expected = picture.pixel(x, y) & 0xFFFFFF;
            if (shown != expected)
                return QStringLiteral("pixel (%1, %2) is %3, not %4")
                    .arg(x).arg(y).arg(shown, 6, 16, QLatin1Char('0')).arg(expected, 6, 16, QLatin1Char('0'));
        }
    }
    return {};
}

inline QString compareGridCell(const QImage &grab, int cell, int glyph)
{
    return compareCell(grab, cellOrigin(cell), glyphPicture(glyph), cell % 40 > 0, cell >= 40);
}

// Every pixel of `rect` has `colour`; otherwise the first that has not.
inline QString compareArea(const QImage &grab, const QRect &rect, const QColor &colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((grab.pixel(x, y) & 0xFFFFFF) != (colour.rgb() & 0xFFFFFF))
                return QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(grab.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
}

}  // namespace support

#define QUENNIX_EXPECT_EMPTY(description) \
    do { \
        const QString failure_ = (description); \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_)); \
    } while (false)
