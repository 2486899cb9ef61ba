#include "glyphs/GlyphPictures.h"

#include "glyphs/GlyphFiles.h"
#include "glyphs/GlyphTable.h"
#include "glyphs/RuntimeError.h"

#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QImage decode(int index, int scale)
{
    const QString path = QStringLiteral(":/glyphs/%1").arg(QString::fromStdString(glyphs::glyphFileName(index, scale)));
    QImageReader reader(path, "gif");
    QImage picture;
    if (reader.imageCount() != 1 || !reader.read(&picture))
        throw RuntimeError(QStringLiteral("Invalid picture %1 (%2)").arg(path, reader.errorString()));
    const QSize size(glyphs::kPictureWidth * scale, glyphs::kPictureHeight * scale);
    if (picture.size() != size || picture.hasAlphaChannel())
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not an opaque %2 x %3 picture)")
                               .arg(path).arg(size.width()).arg(size.height()));
    // One pixel format for all, so that drawing a cell is a plain copy.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

struct Pictures {
    std::array<std::array<QImage, glyphs::kLargestScale>, glyphs::kGlyphCount> atScale;
    QHash<qint64, int> indexOfPicture;  // by the cache key of the 1x picture
};

Pictures &pictures()
{
    static Pictures decoded = [] {
        Pictures all;
        for (int index = 0; index < glyphs::kGlyphCount; ++index) {
            all.atScale[std::size_t(index)][0] = decode(index, 1);
            all.indexOfPicture.insert(all.atScale[std::size_t(index)][0].cacheKey(), index);
        }
        return all;
    }();
    return decoded;
}

void checkIndex(int index)
{
    if (index < 0 || index >= glyphs::kGlyphCount)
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
    if (scale < 1 || scale > glyphs::kLargestScale)
        throw RuntimeError(QStringLiteral("Invalid picture scale %1").arg(scale));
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
    const int scale = std::clamp(int(std::ceil(devicePixelRatio - 0.01)), 1, glyphs::kLargestScale);
    return glyphPictureAtScale(index, scale);
}
