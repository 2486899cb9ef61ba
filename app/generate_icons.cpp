// Build-time tool: writes the program's icon files, from the same pixel art as the window's icon:
// OUTDIR/quennix.ico (the window's 64 x 64 icon in an icon file) and, for desktops,
// OUTDIR/quennix-SIZE.png at 32, 48, 64, 128 and 256 pixels.
#include "Icon.h"

#include <QDir>
#include <QImageWriter>

#include <array>
#include <cstdio>

namespace {

// Full colour with alpha, unpremultiplied as PNG holds it.
bool writePng(const QString &path, const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

// Through the ico plugin of Qt GUI itself, on the machine that builds (Debian's libqt6gui6): one
// bitmap entry of 32 bits a pixel, which reads back pixel for pixel.
bool writeIcon(const QString &path, const QImage &image)
{
    return QImageWriter(path, "ico").write(image.convertToFormat(QImage::Format_ARGB32));
}

// The pictogram's black with a white rim one pixel wide around it, so that a launcher shows it
// on a dark panel as well as on a light one.
QImage withRim(const QImage &pictogram)
{
    const QImage source = pictogram.convertToFormat(QImage::Format_ARGB32);
    QImage rimmed(source.size(), QImage::Format_ARGB32);
    rimmed.fill(Qt::transparent);
    auto drawn = [&source](int x, int y) { return source.rect().contains(x, y) && qAlpha(source.pixel(x, y)) != 0; };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            bool nearDrawn = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearDrawn = nearDrawn || drawn(x + dx, y + dy);
            if (drawn(x, y))
                rimmed.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (nearDrawn)
                rimmed.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    }
    return rimmed;
}

// Every pixel repeated as a factor x factor block, so that no edge blurs.
QImage enlarged(const QImage &source, int factor)
{
    return source.scaled(source.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Each target pixel the mean of the source area it covers, so that edges become partly covered
// pixels. Qt averages areas only in a premultiplied picture: from ARGB32 it filters bilinearly,
// which at 48 px differs from the area mean by up to 34 levels in 395 pixels; premultiplied, by
// one level at most (it rounds down), in 280 pixels at 48 px and 171 at 32 px.
QImage reduced(const QImage &source, int size)
{
    return source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quennix-icons OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QImage window = quennixIconImage();
    const QImage desktop = withRim(window);
    const std::array<std::pair<int, QImage>, 5> sizes{{
        {32, reduced(desktop, 32)},
        {48, reduced(desktop, 48)},
        {64, desktop},
        {128, enlarged(desktop, 2)},
        {256, enlarged(desktop, 4)},
    }};
    bool written = QDir().mkpath(outDir) && writeIcon(outDir + QStringLiteral("/quennix.ico"), window);
    for (const auto &[size, image] : sizes)
        written = written && writePng(outDir + QStringLiteral("/quennix-%1.png").arg(size), image);
    if (!written) {
        std::fprintf(stderr, "quennix-icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
