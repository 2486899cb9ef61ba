#include "glyphs/GlyphPictures.h"

#include "app/RuntimeError.h"
#include "glyphs/GlyphAsset.h"
#include "glyphs/GlyphTable.h"

#include <QImageReader>

#include <array>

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

const std::array<QList<QImage>, glyphs::kGlyphCount> &allPictures()
{
    static const std::array<QList<QImage>, glyphs::kGlyphCount> pictures = [] {
        std::array<QList<QImage>, glyphs::kGlyphCount> decoded;
        for (int index = 0; index < glyphs::kGlyphCount; ++index)
            for (int scale = 1; scale <= glyphs::kLargestScale; ++scale)
                decoded[std::size_t(index)].append(decode(index, scale));
        return decoded;
    }();
    return pictures;
}

}  // namespace

const QList<QImage> &glyphPictureScales(int index)
{
    if (index < 0 || index >= glyphs::kGlyphCount)
        throw RuntimeError(QStringLiteral("Invalid picture index %1").arg(index));
    return allPictures()[std::size_t(index)];
}

const QImage &glyphPicture(int index)
{
    return glyphPictureScales(index).front();
}
