/*
 * Encodes small pictures with glyphs::encodeGif and holds the results to two promises. One test
 * decodes the bytes again with Qt's GIF reader and compares every pixel with the palette entry its
 * index names. The other runs through rows of unusable arguments, each of which must end in a
 * std::runtime_error.
 */
#include "GifWriter.h"

#include <QImage>
#include <QtTest>

#include <stdexcept>

namespace {

using Palette = std::vector<glyphs::Rgb>;
using Indices = std::vector<std::uint8_t>;

}  // namespace

class TestGifWriter : public QObject {
    Q_OBJECT

private slots:
    // What a reader gets back is each pixel's palette colour, at the picture's size.
    void writesThePixelsInThePalettesColours()
    {
        const Palette palette{{0, 0, 0}, {255, 255, 255}, {10, 22, 57}, {232, 249, 255}};
        const Indices indices{0, 1, 2, 3, 3, 2};
        const std::vector<std::uint8_t> gif = glyphs::encodeGif(3, 2, palette, indices);
        // RGB32 pixels are opaque, so they compare equal to the qRgb() values below whatever
        // format the reader delivers.
        const QImage image = QImage::fromData(gif.data(), int(gif.size()), "GIF").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(3, 2));
        const QList<QRgb> expected{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(10, 22, 57),
                                   qRgb(232, 249, 255), qRgb(232, 249, 255), qRgb(10, 22, 57)};
        // Indices run row by row from the top: pixel 4 is x = 4 % 3 = 1, y = 4 / 3 = 1.
        for (int pixel = 0; pixel < 6; ++pixel)
            QCOMPARE(image.pixel(pixel % 3, pixel / 3), expected[pixel]);
    }

    // What it cannot write as given it refuses: giflib would write an index outside the palette,
    // masked to the code size, as another colour.
    void refusesWhatItCannotWriteExactly_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("index");  // of every pixel
        QTest::newRow("one colour") << 2 << 1 << 1 << 2 << 0;
        QTest::newRow("three colours") << 2 << 1 << 3 << 2 << 0;
        // A power of two, but above the 256 entries a GIF colour table can hold.
        QTest::newRow("512 colours") << 2 << 1 << 512 << 2 << 0;
        // Four entries allow indices 0 to 3, so 4 is the first one outside.
        QTest::newRow("index outside the palette") << 2 << 1 << 4 << 2 << 4;
        // No pixels agrees with 0 x 1, which leaves the width as the only fault.
        QTest::newRow("no width") << 0 << 1 << 2 << 0 << 0;
        QTest::newRow("a pixel short") << 2 << 2 << 2 << 3 << 0;
    }
    void refusesWhatItCannotWriteExactly()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, entries);
        QFETCH(int, pixels);
        QFETCH(int, index);
        const Palette palette(std::size_t(entries), glyphs::Rgb{0, 0, 0});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, glyphs::encodeGif(width, height, palette, Indices(std::size_t(pixels), std::uint8_t(index))));
    }
};

QTEST_GUILESS_MAIN(TestGifWriter)
#include "tst_gif_writer.moc"
