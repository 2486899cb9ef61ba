#pragma once

// Where the window's cells lie and how to compare what they show, by pixels.
#include "GlyphPictures.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtTest>

namespace support {

// The window's colour, written here rather than taken from the window, so that a test compares
// what it sees against its own value.
inline const QColor kBackground{48, 48, 48};

// The top-left of preview cell `cell` and palette image `image` in the window, from the layout:
// a 28 x 35 pitch from (14, 21) and from (686, 385).
inline QPoint cellOrigin(int cell) { return {14 + 28 * (cell % 40), 21 + 35 * (cell / 40)}; }
inline QPoint paletteOrigin(int image) { return {686 + 28 * (image % 16), 385 + 35 * (image / 16)}; }
inline QPoint cellCentre(int cell) { return cellOrigin(cell) + QPoint(14, 18); }
inline QPoint paletteCentre(int image) { return paletteOrigin(image) + QPoint(14, 18); }

// All 400 preview cells: pixel columns 14 to 1134, rows 21 to 371 of the window.
inline const QRect kGridArea{QPoint(14, 21), QPoint(1134, 371)};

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
    return compareCell(grab, cellOrigin(cell), glyphs::glyphPicture(glyph), cell % 40 > 0, cell >= 40);
}

// Whether cells 0, 1, ... show `glyphs`; otherwise the first that does not.
inline QString compareGridCells(const QImage &grab, const QList<int> &glyphs)
{
    for (int cell = 0; cell < int(glyphs.size()); ++cell) {
        const QString failure = compareGridCell(grab, cell, glyphs[cell]);
        if (!failure.isEmpty())
            return QStringLiteral("cell %1 should show glyph %2: %3").arg(cell).arg(glyphs[cell]).arg(failure);
    }
    return {};
}

// What Test draws: glyphs 0 to 79 in cells 0 to 79.
inline QList<int> testGlyphs()
{
    QList<int> glyphs;
    for (int glyph = 0; glyph < 80; ++glyph)
        glyphs << glyph;
    return glyphs;
}

// Whether palette images 0 to 79 show their glyphs; otherwise the first that does not.
inline QString comparePalette(const QImage &grab)
{
    for (int image = 0; image < 80; ++image) {
        const QString failure = compareCell(grab, paletteOrigin(image), glyphs::glyphPicture(image), image % 16 > 0, image >= 16);
        if (!failure.isEmpty())
            return QStringLiteral("palette image %1: %2").arg(image).arg(failure);
    }
    return {};
}

// Whether two pictures are the same, size and pixels; otherwise where they first differ.
inline QString compareImages(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("the picture is %1 x %2, not %3 x %4")
            .arg(shown.width()).arg(shown.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("pixel (%1, %2) is %3, not %4").arg(x).arg(y)
                    .arg(shown.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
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

// The device pixels that show `area` of a widget drawn at `ratio` device pixels to the pixel.
inline QRect inDevicePixels(const QRect &area, qreal ratio)
{
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
}

}  // namespace support

#define QUENNIX_EXPECT_EMPTY(description) \
    do { \
        const QString failure_ = (description); \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_)); \
    } while (false)
