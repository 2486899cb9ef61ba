#include "glyphs/GlyphPictures.h"

#include "app/RuntimeError.h"
#include "glyphs/GlyphTable.h"

#include <QImageReader>

#include <array>

namespace {

QImage decode(int index)
{
    const QString path = QStringLiteral(":/glyphs/%1.gif").arg(index);
    QImageReader reader(path, "gif");
    QImage picture;
    if (reader.imageCount() != 1 || !reader.read(&picture))
        throw RuntimeError(QStringLiteral("Invalid picture %1 (%2)").arg(path, reader.errorString()));
    if (picture.size() != QSize(glyphs::kPictureWidth, glyphs::kPictureHeight) || picture.hasAlphaChannel())
        throw RuntimeError(QStringLiteral("Invalid picture %1 (not an opaque %2 x %3 picture)")
                               .arg(path).arg(glyphs::kPictureWidth).arg(glyphs::kPictureHeight));
    // One pixel format for all, so that drawing a cell is a plain copy.
    return picture.convertToFormat(QImage::Format_RGB32);
}

const std::array<QImage, glyphs::kGlyphCount> &allPictures()
{
    static const std::array<QImage, glyphs::kGlyphCount> pictures = [] {
        std::array<QImage, glyphs::kGlyphCount> decoded;
        for (int index = 0; index < glyphs::kGlyphCount; ++index)
            decoded[std::size_t(index)] = decode(index);
        return decoded;
    }();
    return pictures;
}

}  // namespace

const QImage &glyphPicture(int index)
{
    if (index < 0 || index >= glyphs::kGlyphCount)
        throw RuntimeError(QStringLiteral("Invalid picture index %1").arg(index));
    return allPictures()[std::size_t(index)];
}
