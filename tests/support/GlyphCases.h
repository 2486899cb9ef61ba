#pragma once

// The glyph pictures as the tests of the glyphs take them.
#include "GlyphRenderer.h"

#include <QImage>
#include <QtTest>

namespace support {

// Columns "index" and "scale": every glyph, 0 to 80, at one, two and three times the size.
inline void addEveryGlyphPicture()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= 3; ++scale)
        for (int index = 0; index <= 80; ++index)
            QTest::addRow("glyph %d at %dx", index, scale) << index << scale;
}

// Glyph `index` as the renderer draws it at `scale`, every level in its ramp's colour.
inline QImage renderedGlyph(int index, int scale = 1)
{
    const glyphs::LevelPicture drawn = glyphs::renderGlyph(index, scale);
    QImage picture(drawn.width, drawn.height, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const glyphs::Rgb colour = glyphs::colourOf(drawn.ramp, drawn.levels[std::size_t(y * drawn.width + x)]);
            picture.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
        }
    }
    return picture;
}

}  // namespace support
