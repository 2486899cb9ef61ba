#pragma once

#include <QImage>
#include <QList>

// The decoded picture of glyph `index` (0..80), 29 x 36 and opaque. All are decoded from the
// embedded GIF files on the first call and shared from then on. An index outside 0..80 or a
// picture that does not decode is a RuntimeError.
const QImage &glyphPicture(int index);

// The same glyph drawn at 1, 2 and 3 times the size, in that order, each carrying its device
// pixel ratio, for screens of higher density. The first is glyphPicture(index).
const QList<QImage> &glyphPictureScales(int index);
