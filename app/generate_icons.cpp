// Build-time tool: writes the program's icon files, from the same pixel art as the window's icon:
// OUTDIR/quennix.ico (the window's 64 x 64 icon as PNG in an icon file) and, for desktops,
// OUTDIR/quennix-SIZE.png at 32, 48, 64, 128 and 256 pixels.
#include "Icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Empty when the image cannot be encoded.
QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Full colour with alpha, as an icon file entry of 32 bits per pixel says.
    return image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG") ? png : QByteArray();
}

bool writePng(const QString &path, const QImage &image)
{
    const QByteArray png = pngOf(image);
    return !png.isEmpty() && writeFile(path, png);
}

// An icon file with one 64 x 64 image stored as PNG, which Windows reads from Vista on.
QByteArray iconFile(const QByteArray &png)
{
    QByteArray ico;
    auto put16 = [&ico](quint16 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char *>(&v), 2); };
    auto put32 = [&ico](quint32 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char *>(&v), 4); };
    put16(0);  // reserved
    put16(1);  // an icon
    put16(1);  // one image
    ico.append(char(64)).append(char(64)).append(char(0)).append(char(0));  // width, height, no palette, reserved
    put16(1);   // colour planes
    put16(32);  // bits per pixel
    put32(quint32(png.size()));
    put32(6 + 16);  // the image follows the header and its one entry
    return ico + png;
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

// Each target pixel takes the mean of the source area it covers, weighted by how much of each
// source pixel lies in it, with colour weighted by alpha: edges become partly covered pixels
// instead of being dropped or doubled as nearest-neighbour sampling would.
QImage reduced(const QImage &source, int size)
{
    const int from = source.width();  // square; target pixel X covers [X * from, (X + 1) * from) in units of 1 / size
    QImage target(size, size, QImage::Format_ARGB32);
    auto overlap = [from, size](int sourceIndex, int targetIndex) {
        const int begin = std::max(sourceIndex * size, targetIndex * from);
        const int end = std::min((sourceIndex + 1) * size, (targetIndex + 1) * from);
        return std::max(0, end - begin);
    };
    const qint64 area = qint64(from) * from;
    for (int ty = 0; ty < size; ++ty) {
        for (int tx = 0; tx < size; ++tx) {
            std::array<qint64, 4> sum{};  // alpha-weighted red, green, blue; alpha
            for (int sy = ty * from / size; sy < from && sy * size < (ty + 1) * from; ++sy) {
                for (int sx = tx * from / size; sx < from && sx * size < (tx + 1) * from; ++sx) {
                    const qint64 weight = qint64(overlap(sx, tx)) * overlap(sy, ty);
                    const QRgb pixel = source.pixel(sx, sy);
                    sum[0] += weight * qAlpha(pixel) * qRed(pixel);
                    sum[1] += weight * qAlpha(pixel) * qGreen(pixel);
                    sum[2] += weight * qAlpha(pixel) * qBlue(pixel);
                    sum[3] += weight * qAlpha(pixel);
                }
            }
            const int alpha = int((sum[3] + area / 2) / area);
            auto channel = [&sum](int c) { return sum[3] == 0 ? 0 : int((sum[c] + sum[3] / 2) / sum[3]); };
            target.setPixel(tx, ty, qRgba(channel(0), channel(1), channel(2), alpha));
        }
    }
    return target;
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
    const QByteArray windowPng = pngOf(window);
    bool written = !windowPng.isEmpty() && QDir().mkpath(outDir) &&
                   writeFile(outDir + QStringLiteral("/quennix.ico"), iconFile(windowPng));
    for (const auto &[size, image] : sizes)
        written = written && writePng(outDir + QStringLiteral("/quennix-%1.png").arg(size), image);
    if (!written) {
        std::fprintf(stderr, "quennix-icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
