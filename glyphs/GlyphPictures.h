#pragma once

#include <QImage>

namespace glyphs {

// The decoded picture of glyph `index` (0..80), 29 x 36 and opaque. All 81 are decoded from the
// embedded GIF files on the first call and shared from then on. An index outside 0..80 or a
// picture that does not decode is a RuntimeError.
const QImage &glyphPicture(int index);

// The same glyph drawn at `scale` (1 to 3) times the size, carrying that device pixel ratio.
// The larger ones are decoded only when first asked for.
const QImage &glyphPictureAtScale(int index, int scale);

// Which glyph a picture shows, when it is one of the 1x glyph pictures; -1 for any other picture.
int glyphIndexOfPicture(const QImage &picture);

// For a glyph picture, the one made for a screen of `devicePixelRatio`: the nearest scale at or
// above it, the largest at most. A null image for a picture that is not a glyph's.
QImage glyphPictureForDensity(const QImage &picture, qreal devicePixelRatio);

}  // namespace glyphs
