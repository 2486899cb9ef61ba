// Build-time tool: writes the program's icon, from the same pixel art as the window's, as
// OUTDIR/quennix.png (64 x 64) and OUTDIR/quennix.ico (that PNG in an icon file).
#include "app/Icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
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

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quennix-icons OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Full colour with alpha, as an icon file entry of 32 bits per pixel says.
    if (!QDir().mkpath(outDir) || !quennixIconImage().convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG") ||
        !writeFile(outDir + QStringLiteral("/quennix.png"), png) ||
        !writeFile(outDir + QStringLiteral("/quennix.ico"), iconFile(png))) {
        std::fprintf(stderr, "quennix-icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
