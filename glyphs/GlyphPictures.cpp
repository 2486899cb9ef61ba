#include "glyphs/GlyphPictures.h"

#include "glyphs/GifReader.h"
#include "glyphs/GlyphFiles.h"
#include "glyphs/GlyphTable.h"
#include "glyphs/RuntimeError.h"

#include <QHash>
#include <QResource>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

QImage decode(int index, int scale)
{
    // Read here rather than by Qt's image reader, which takes several times as long for the
    // pictures of one start-up.
    const QString path = QStringLiteral(":/glyphs/%1").arg(QString::fromStdString(glyphs::glyphFileName(index, scale)));
    const QResource file(path);
    if (!file.isValid())
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not found)").arg(path));
    const QByteArray bytes = file.uncompressedData();
    glyphs::GifPicture gif;
    try {
        gif = glyphs::decodeGif(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    } catch (const std::runtime_error &error) {
        throw RuntimeError(QStringLiteral("Invalid picture %1 (%2)").arg(path, QString::fromUtf8(error.what())));
    }
    const QSize size(glyphs::kPictureWidth * scale, glyphs::kPictureHeight * scale);
    if (QSize(gif.width, gif.height) != size)
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not a %2 x %3 picture)").arg(path).arg(size.width()).arg(size.height()));
    // One pixel format for all, so that drawing a cell is a plain copy.
    std::array<QRgb, 256> colours{};
    std::transform(gif.palette.begin(), gif.palette.end(), colours.begin(),
                   [](glyphs::Rgb c) { return qRgb(c.red, c.green, c.blue); });
    QImage picture(size, QImage::Format_RGB32);
    auto row = gif.indices.cbegin();
    for (int y = 0; y < size.height(); ++y, row += size.width())
        std::transform(row, row + size.width(), reinterpret_cast<QRgb *>(picture.scanLine(y)),
                       [&colours](std::uint8_t i) { return colours[i]; });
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
