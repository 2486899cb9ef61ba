#pragma once

#include <QImage>

// The decoded picture of glyph `index` (0..80), 29 x 36 and opaque. All 81 are decoded from
// the embedded GIF files on the first call and shared from then on. An index outside 0..80
// or a picture that does not decode is a RuntimeError.
const QImage &glyphPicture(int index);
