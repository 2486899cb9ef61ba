/*
 * Serves glyph pictures from embedded GIF resources out of one cache that lasts as long as the
 * program. The first use decodes the 1x pictures together and records their cache keys, by which a
 * QImage is later traced back to its glyph. Larger scales fill their slots on demand.
 */
#include "GlyphPictures.h"

#include "GlyphFiles.h"
#include "GlyphTable.h"
#include "RuntimeError.h"

#include <QHash>
#include <QImage>
#include <QResource>

#include <algorithm>
#include <array>
#include <cmath>

namespace glyphs {

namespace {

// Checks size and opacity before conversion, because Format_RGB32 would drop an alpha channel
// unnoticed.
QImage decode(int index, int scale)
{
    const QString path = QStringLiteral(":/glyphs/%1").arg(QString::fromStdString(glyphFileName(index, scale)));
    const QResource file(path);
    if (!file.isValid())
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not found)").arg(path));
    const QImage decoded = QImage::fromData(file.uncompressedData(), "GIF");
    if (decoded.isNull())
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not a GIF picture)").arg(path));
    const QSize size(kPictureWidth * scale, kPictureHeight * scale);
    if (decoded.size() != size || decoded.hasAlphaChannel())
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not an opaque %2 x %3 picture)").arg(path).arg(size.width()).arg(size.height()));
    // One pixel format for all, so that drawing a cell is a plain copy.
    QImage picture = decoded.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

struct Pictures {
    // Indexed by glyph, then by scale - 1; a null image marks a scale not decoded yet.
    std::array<std::array<QImage, kLargestScale>, kGlyphCount> atScale;
    QHash<qint64, int> indexOfPicture;  // by the cache key of the 1x picture
};

// The key is taken from the stored image once it is final. Copies of a QImage share its key, while
// a changed copy gets a new one and is no longer recognised.
Pictures &pictures()
{
    static Pictures decoded = [] {
        Pictures all;
        for (int index = 0; index < kGlyphCount; ++index) {
            all.atScale[std::size_t(index)][0] = decode(index, 1);
            all.indexOfPicture.insert(all.atScale[std::size_t(index)][0].cacheKey(), index);
        }
        return all;
    }();
    return decoded;
}

void checkIndex(int index)
{
    if (index < 0 || index >= kGlyphCount)
        throw RuntimeError(QStringLiteral("Invalid picture index %1").arg(index));
}

}  // namespace

const QImage &glyphPicture(int index)
{
    checkIndex(index);
    return pictures().atScale[std::size_t(index)][0];
}

const QImage &glyphPictureAtScale(int index, int scale)
{
    checkIndex(index);
    if (scale < 1 || scale > kLargestScale)
        throw RuntimeError(QStringLiteral("Invalid picture scale %1").arg(scale));
    // A reference, so that the decoded picture lands in the cache. The array never moves, so
    // references returned earlier stay valid.
    QImage &picture = pictures().atScale[std::size_t(index)][std::size_t(scale - 1)];
    if (picture.isNull())
        picture = decode(index, scale);
    return picture;
}

int glyphIndexOfPicture(const QImage &picture)
{
    return pictures().indexOfPicture.value(picture.cacheKey(), -1);
}

QImage glyphPictureForDensity(const QImage &picture, qreal devicePixelRatio)
{
    const int index = glyphIndexOfPicture(picture);
    if (index < 0)
        return {};
    // The 0.01 absorbs rounding in the ratio: 2.005 still picks scale 2, while 1.25 picks 2 and 4
    // is held to 3.
    const int scale = std::clamp(int(std::ceil(devicePixelRatio - 0.01)), 1, kLargestScale);
    return glyphPictureAtScale(index, scale);
}

}  // namespace glyphs
