#include "GlyphAsset.h"
#include "GlyphCases.h"

#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

// The GIF file of glyph `index` at `scale`, as the generator writes it.
QByteArray glyphFile(int index, int scale)
{
    const std::vector<std::uint8_t> bytes = glyphs::glyphGif(index, scale);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace

class TestGlyphAsset : public QObject {
    Q_OBJECT

private slots:
    void fileHasExactlyTheExpectedBlocks_data() { support::addEveryGlyphPicture(); }
    void fileHasExactlyTheExpectedBlocks()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        const QByteArray gif = glyphFile(index, scale);
        const QByteArray size = QByteArray::fromHex(QByteArray::number(29 * scale, 16).rightJustified(2, '0') + "00" +
                                                    QByteArray::number(36 * scale, 16).rightJustified(2, '0') + "00");
        QVERIFY(!gif.isEmpty());
        const bool blank = index == 0;
        const int tableEntries = blank ? 2 : 64;
        auto byte = [&gif](qsizetype at) { return quint8(gif.at(at)); };

        QCOMPARE(gif.left(6), QByteArray("GIF89a"));
        QCOMPARE(gif.mid(6, 4), size);  // 29 x 36 at 1x, little-endian
        // Global table present, colour resolution 6 bits (glyph 0: 1 bit), not sorted, 64 (2) entries.
        QCOMPARE(byte(10), blank ? 0x80 : 0xD5);
        QCOMPARE(byte(11), 0);  // background index
        QCOMPARE(byte(12), 0);  // aspect ratio
        qsizetype at = 13;
        const QByteArray table = gif.mid(at, tableEntries * 3);
        if (blank)
            QCOMPARE(table, QByteArray::fromHex("000000ffffff"));
        at += tableEntries * 3;

        // Graphic control extension straight after the table: no metadata block before it.
        QCOMPARE(gif.mid(at, 8), QByteArray::fromHex("21f9040000000000"));
        at += 8;
        // Image descriptor at 0,0, 29 x 36, no local table, not interlaced.
        QCOMPARE(gif.mid(at, 10), QByteArray::fromHex("2c00000000") + size + QByteArray(1, '\0'));
        at += 10;
        QCOMPARE(byte(at), blank ? 2 : 6);  // LZW minimum code size
        ++at;
        while (at < gif.size() && byte(at) != 0)
            at += byte(at) + 1;
        QVERIFY2(at + 2 == gif.size(), "the image data must end in a terminator, the trailer and nothing more");
        QCOMPARE(byte(at), 0);
        QCOMPARE(byte(at + 1), 0x3B);
    }

    // A glyph's file shows the picture the renderer draws, in at most 64 levels of its ramp: no
    // channel of a pixel is more than 5 off, the most that any is off now.
    void glyphFileShowsTheRenderedPicture_data() { support::addEveryGlyphPicture(); }
    void glyphFileShowsTheRenderedPicture()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        const QImage drawn = support::renderedGlyph(index, scale);
        const QImage shown = QImage::fromData(glyphFile(index, scale), "GIF").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), drawn.size());
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb want = drawn.pixel(x, y), pixel = shown.pixel(x, y);
                const int off = std::max({std::abs(qRed(pixel) - qRed(want)), std::abs(qGreen(pixel) - qGreen(want)),
                                          std::abs(qBlue(pixel) - qBlue(want))});
                QVERIFY2(off <= 5, qPrintable(QStringLiteral("(%1, %2) is %3 off").arg(x).arg(y).arg(off)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGlyphAsset)
#include "tst_glyph_asset.moc"
