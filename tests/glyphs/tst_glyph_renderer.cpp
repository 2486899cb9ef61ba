/*
 * Renders glyphs and checks their pixels against a model built here. For glyphs 1 to 79, kPatterns
 * gives the lit matrix columns, dashesOf turns them into pixel rectangles and pixelsOf joins those
 * into the region that must be at full brightness; the halo test looks just above and below the
 * same rectangles. Colours are checked apart from shapes, with tableRedGreen giving the red and
 * green that belong to a blue level. Glyph 0 is blank and glyph 80 is a red dot without a pattern,
 * so each has a test of its own.
 */
#include "GlyphCases.h"
#include "GlyphRenderer.h"
#include "Pixels.h"

#include <QImage>
#include <QRegion>
#include <QtTest>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// Size at scale 1; the tests that run at several scales take the size from the picture instead.
constexpr int kWidth = 29;
constexpr int kHeight = 36;

// Pixel lines of matrix rows 1..7 and the pixel span of each matrix column.
const std::array<std::vector<int>, 7> kRowLines{{{4}, {8}, {12, 13}, {16, 17}, {20, 21}, {25}, {29}}};
// Both ends are inclusive and each column is 3 pixels wide, but x = 4 and x = 17 belong to no
// column. A run that crosses them lights them too: 0x7C is columns 1 to 5, one dash from x = 5 to
// 20.
constexpr std::array<int, 8> kColumnFirst{1, 5, 8, 11, 14, 18, 21, 24};
constexpr std::array<int, 8> kColumnLast{3, 7, 10, 13, 16, 20, 23, 26};

// The patterns, one row per glyph 0..79.
const std::array<std::array<int, 7>, 80> kPatterns{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x10, 0x38, 0x38, 0x10, 0x00, 0x00, 0x10},
    {0x28, 0x28, 0x28, 0x00, 0x00, 0x00, 0x00}, {0x28, 0x28, 0x7C, 0x28, 0x7C, 0x28, 0x28},
    {0x10, 0x3C, 0x50, 0x38, 0x38, 0x14, 0x7C}, {0x64, 0x64, 0x08, 0x10, 0x20, 0x4C, 0x4C},
    {0x10, 0x28, 0x28, 0x30, 0x54, 0x48, 0x34}, {0x08, 0x10, 0x20, 0x00, 0x00, 0x00, 0x00},
    {0x08, 0x10, 0x20, 0x20, 0x20, 0x10, 0x08}, {0x20, 0x10, 0x08, 0x08, 0x08, 0x10, 0x20},
    {0x10, 0x54, 0x38, 0x54, 0x54, 0x00, 0x00}, {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x20, 0x20, 0x40}, {0x00, 0x00, 0x00, 0x38, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}, {0x04, 0x04, 0x08, 0x10, 0x20, 0x40, 0x40},
    {0x18, 0x24, 0x24, 0x24, 0x24, 0x24, 0x18}, {0x10, 0x30, 0x10, 0x10, 0x10, 0x10, 0x38},
    {0x38, 0x44, 0x04, 0x38, 0x40, 0x40, 0x7C}, {0x38, 0x44, 0x04, 0x18, 0x04, 0x44, 0x38},
    {0x08, 0x18, 0x28, 0x48, 0x7C, 0x08, 0x08}, {0x7C, 0x40, 0x78, 0x04, 0x04, 0x44, 0x38},
    {0x18, 0x20, 0x40, 0x78, 0x44, 0x44, 0x38}, {0x7C, 0x04, 0x08, 0x10, 0x20, 0x40, 0x40},
    {0x38, 0x44, 0x44, 0x38, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x3C, 0x04, 0x08, 0x30},
    {0x00, 0x30, 0x30, 0x00, 0x30, 0x30, 0x00}, {0x30, 0x30, 0x00, 0x30, 0x30, 0x10, 0x20},
    {0x00, 0x08, 0x10, 0x20, 0x10, 0x08, 0x00}, {0x00, 0x00, 0x3C, 0x00, 0x3C, 0x00, 0x00},
    {0x00, 0x20, 0x10, 0x08, 0x10, 0x20, 0x00}, {0x38, 0x44, 0x04, 0x08, 0x10, 0x00, 0x10},
    {0x38, 0x44, 0x54, 0x5C, 0x58, 0x40, 0x3C}, {0x10, 0x28, 0x44, 0x44, 0x7C, 0x44, 0x44},
    {0x78, 0x24, 0x24, 0x38, 0x24, 0x24, 0x78}, {0x38, 0x44, 0x40, 0x40, 0x40, 0x44, 0x38},
    {0x78, 0x24, 0x24, 0x24, 0x24, 0x24, 0x78}, {0x7C, 0x40, 0x40, 0x70, 0x40, 0x40, 0x7C},
    {0x7C, 0x40, 0x40, 0x70, 0x40, 0x40, 0x40}, {0x3C, 0x40, 0x40, 0x4C, 0x44, 0x44, 0x3C},
    {0x44, 0x44, 0x44, 0x7C, 0x44, 0x44, 0x44}, {0x38, 0x10, 0x10, 0x10, 0x10, 0x10, 0x38},
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x44, 0x38}, {0x44, 0x48, 0x50, 0x60, 0x50, 0x48, 0x44},
    {0x40, 0x40, 0x40, 0x40, 0x40, 0x44, 0x7C}, {0x44, 0x6C, 0x54, 0x54, 0x44, 0x44, 0x44},
    {0x44, 0x64, 0x54, 0x4C, 0x44, 0x44, 0x44}, {0x7C, 0x44, 0x44, 0x44, 0x44, 0x44, 0x7C},
    {0x78, 0x44, 0x44, 0x78, 0x40, 0x40, 0x40}, {0x38, 0x44, 0x44, 0x44, 0x54, 0x48, 0x34},
    {0x78, 0x44, 0x44, 0x78, 0x50, 0x48, 0x44}, {0x38, 0x44, 0x20, 0x10, 0x08, 0x44, 0x38},
    {0x7C, 0x54, 0x10, 0x10, 0x10, 0x10, 0x10}, {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x38},
    {0x44, 0x44, 0x44, 0x28, 0x28, 0x10, 0x10}, {0x44, 0x44, 0x44, 0x54, 0x54, 0x54, 0x28},
    {0x44, 0x44, 0x28, 0x10, 0x28, 0x44, 0x44}, {0x44, 0x44, 0x28, 0x10, 0x10, 0x10, 0x10},
    {0x7C, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7C}, {0x38, 0x20, 0x20, 0x20, 0x20, 0x20, 0x38},
    {0x40, 0x40, 0x20, 0x10, 0x08, 0x04, 0x04}, {0x38, 0x04, 0x04, 0x04, 0x04, 0x04, 0x38},
    {0x10, 0x28, 0x44, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7C},
    {0x00, 0x00, 0x38, 0x7F, 0x7F, 0x24, 0x00}, {0x10, 0x38, 0x54, 0x10, 0x10, 0x10, 0x10},
    {0x04, 0x06, 0x05, 0x04, 0x3C, 0x78, 0x30}, {0x10, 0x10, 0x10, 0x10, 0x54, 0x38, 0x10},
    {0x00, 0x38, 0x44, 0x44, 0x44, 0x38, 0x00}, {0x00, 0x38, 0x7C, 0x7C, 0x7C, 0x38, 0x00},
    {0x00, 0x00, 0x30, 0x78, 0x78, 0x30, 0x00}, {0x1C, 0x22, 0x5D, 0x51, 0x5D, 0x22, 0x1C},
    {0x08, 0x08, 0x1C, 0x1C, 0x3E, 0x36, 0x41}, {0x10, 0x38, 0x10, 0x7C, 0x10, 0x28, 0x44},
    {0x22, 0x00, 0x00, 0x41, 0x22, 0x1C, 0x00}, {0x22, 0x00, 0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x36, 0x49, 0x49, 0x36, 0x00, 0x00}, {0x7F, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7F},
    {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
}};

// Each channel is judged alone and the limit is inclusive, so all three may be off by the
// tolerance at once. Alpha is ignored.
bool near(QRgb pixel, int red, int green, int blue, int tolerance)
{
    return std::abs(qRed(pixel) - red) <= tolerance && std::abs(qGreen(pixel) - green) <= tolerance &&
           std::abs(qBlue(pixel) - blue) <= tolerance;
}

QString describe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// One pixel line of a run, already scaled. A matrix row drawn on two lines therefore yields two of
// these for each run, with the same row number.
struct Dash {
    int row;  // 0 to 6, from the top
    QRect pixels;
};

// Every maximal run of lit columns in a row is one unbroken dash on the row's pixel lines; the
// full-width run of glyph 79 stops at x = 25. At `scale` every pixel grows to a square.
std::vector<Dash> dashesOf(int index, int scale)
{
    std::vector<Dash> dashes;
    for (int row = 0; row < 7; ++row) {
        const int bits = kPatterns[std::size_t(index)][std::size_t(row)];
        // Column 0 is the highest bit, so 0x40 lights column 1. The range check comes first
        // because the run search asks for columns -1 and 8, and a shift by -1 is undefined.
        auto lit = [bits](int column) { return column >= 0 && column < 8 && (bits & (0x80 >> column)); };
        for (int first = 0; first < 8; ++first) {
            // Only a lit column with a dark left neighbour starts a run, so each run is taken
            // once. 0x28 lights columns 2 and 4 and gives two dashes, x = 8 to 10 and x = 14 to
            // 16.
            if (!lit(first) || lit(first - 1))
                continue;
            int last = first;
            while (lit(last + 1))
                ++last;
            // Only 0xFF runs from column 0 to 7. 0x7F starts at column 1 and keeps the usual end
            // at x = 26.
            const int right = first == 0 && last == 7 ? 25 : kColumnLast[std::size_t(last)];
            for (int line : kRowLines[std::size_t(row)])
                dashes.push_back({row, QRect(QPoint(kColumnFirst[std::size_t(first)] * scale, line * scale),
                                             QPoint((right + 1) * scale - 1, (line + 1) * scale - 1))});
        }
    }
    return dashes;
}

// The union lets contains() answer for the whole glyph at once, whichever dash a pixel belongs to.
// It is empty for a pattern without lit bits.
QRegion pixelsOf(const std::vector<Dash> &dashes)
{
    QRegion pixels;
    for (const Dash &dash : dashes)
        pixels += dash.pixels;
    return pixels;
}

// Red and green of a blue level, interpolated along the console's colour table.
std::pair<int, int> tableRedGreen(int blue)
{
    struct Entry {
        int blue, red, green;
    };
    // Blue must rise strictly from entry to entry: the search relies on the order, and the
    // division below on a difference above zero.
    static constexpr std::array<Entry, 9> kTable{{{0, 0, 0}, {23, 4, 8}, {57, 10, 22}, {89, 19, 38}, {118, 37, 63},
                                                  {151, 66, 97}, {183, 101, 135}, {216, 145, 177}, {255, 232, 249}}};
    // Starting at 1 and stopping at the last entry keeps both neighbours inside the table, so blue
    // 0 falls in the first section and 255 in the last.
    std::size_t upper = 1;
    while (upper + 1 < kTable.size() && kTable[upper].blue < blue)
        ++upper;
    const Entry &a = kTable[upper - 1], &b = kTable[upper];
    // Blue 153 lies between 151 and 183, so t = 2 / 32 = 0.0625. Red is 66 + 0.0625 * 35 = 68.19,
    // rounded to 68, and green is 97 + 0.0625 * 38 = 99.375, rounded to 99.
    const double t = double(blue - a.blue) / double(b.blue - a.blue);
    return {int(std::lround(a.red + t * (b.red - a.red))), int(std::lround(a.green + t * (b.green - a.green)))};
}

}  // namespace

class TestGlyphRenderer : public QObject {
    Q_OBJECT

private slots:
    void bottomLinesAreBlackAndColoursFollowTheRamp_data() { support::addEveryGlyphPicture(); }
    void bottomLinesAreBlackAndColoursFollowTheRamp()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        const QImage picture = support::renderedGlyph(index, scale);
        // The last 2 of the 36 lines, 34 and 35 at 1x, stay black in every glyph, glow included.
        QUENNIX_EXPECT_EMPTY(support::compareArea(picture, QRect(0, 34 * scale, picture.width(), 2 * scale), Qt::black));
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // Black has no dominant channel and would fail the strict comparisons below. The
                // mask drops the alpha byte, which is set in an opaque pixel.
                if ((p & 0xFFFFFF) == 0)
                    continue;
                if (index == 80)
                    QVERIFY2(qRed(p) > qGreen(p) && qRed(p) > qBlue(p), qPrintable(describe(p)));
                else
                    QVERIFY2(qBlue(p) > qRed(p) && qBlue(p) > qGreen(p), qPrintable(describe(p)));
            }
        }
    }

    // Shared rows for the tests that need a pattern: 79 glyphs at 3 scales. Glyph 0 has no dashes
    // and glyph 80 no entry in kPatterns, so neither may be added. Qt Test does not run a slot
    // whose name ends in _data as a test.
    void characterPictures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("scale");
        for (int scale = 1; scale <= 3; ++scale)
            for (int index = 1; index < 80; ++index)
                QTest::addRow("glyph %d at %dx", index, scale) << index << scale;
    }

    // Full brightness on every pixel of the dashes its pattern gives, and on no other pixel.
    void fullBrightnessExactlyOnTheDashes_data() { characterPictures_data(); }
    void fullBrightnessExactlyOnTheDashes()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        const QImage picture = support::renderedGlyph(index, scale);
        const QRegion core = pixelsOf(dashesOf(index, scale));
        QVERIFY(!core.isEmpty());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // The tolerance of 4 means that a full pixel has at least 251 of blue, red from
                // 228 to 236 and green from 245 to 253.
                const bool full = near(picture.pixel(x, y), 232, 249, 255, 4);
                // Equality checks both directions: a dim pixel inside a dash fails, and so does a
                // full one outside. In a failure the two sides differ, so a full pixel is reported
                // as outside.
                QVERIFY2(full == core.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("(%1, %2) is %3, %4 a dash")
                                        .arg(x).arg(y).arg(describe(picture.pixel(x, y)), full ? "outside" : "inside")));
            }
        }
    }

    // On rows 1, 2, 6 and 7 the lines directly above and below a dash are at least at 60 %.
    void haloAboveAndBelowTheOuterRows_data() { characterPictures_data(); }
    void haloAboveAndBelowTheOuterRows()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        const QImage picture = support::renderedGlyph(index, scale);
        const std::vector<Dash> dashes = dashesOf(index, scale);
        const QRegion core = pixelsOf(dashes);
        for (const Dash &dash : dashes) {
            // Rows count from 0 here, so this leaves out the three middle rows, which are drawn on
            // two lines. In the rows that remain a dash is a single line, and the lines next to
            // its rectangle are its halo.
            if (dash.row >= 2 && dash.row <= 4)
                continue;
            for (int y : {dash.pixels.top() - 1, dash.pixels.bottom() + 1}) {
                for (int x = dash.pixels.left(); x <= dash.pixels.right(); ++x) {
                    if (core.contains(QPoint(x, y)))
                        continue;
                    // 60 % of 255 is 153, so 148 leaves 5 levels of slack. Blue alone will do as
                    // the measure, because redAndGreenFollowTheColourTable ties the other channels
                    // to it.
                    QVERIFY2(qBlue(picture.pixel(x, y)) >= 148,
                             qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(describe(picture.pixel(x, y)))));
                }
            }
        }
    }

    // Red and green follow the blue level along the console's colour table.
    void redAndGreenFollowTheColourTable_data() { characterPictures_data(); }
    void redAndGreenFollowTheColourTable()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        const QImage picture = support::renderedGlyph(index, scale);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // The pixel's own blue is the input, so this test judges the hue only; how bright
                // a pixel should be is left to the tests on dashes, halo and glow.
                const auto [red, green] = tableRedGreen(qBlue(p));
                QVERIFY2(std::abs(qRed(p) - red) <= 2 && std::abs(qGreen(p) - green) <= 2,
                         qPrintable(QStringLiteral("(%1, %2) is %3, the table gives red %4 and green %5")
                                        .arg(x).arg(y).arg(describe(p)).arg(red).arg(green)));
            }
        }
    }

    void blankGlyphIsBlackEverywhere()
    {
        const QImage picture = support::renderedGlyph(0);
        int black = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                black += (picture.pixel(x, y) & 0xFFFFFF) == 0;
        // All 29 x 36 = 1044 pixels; each comparison adds 0 or 1.
        QCOMPARE(black, 1044);
    }

    void fallbackGlyphIsASmallRedDot()
    {
        const QImage picture = support::renderedGlyph(80);
        // The dot is centred on the corner where these four pixels meet, (15, 18), which puts
        // their own centres 0.71 px away. The samples after them lie further out and are darker:
        // red falls from 250 to 212 at 1.58 px, 122 at 2.12 px and 77 at 2.55 px.
        for (QPoint centre : {QPoint(14, 17), QPoint(15, 17), QPoint(14, 18), QPoint(15, 18)})
            QVERIFY2(near(picture.pixel(centre), 250, 192, 210, 8), qPrintable(describe(picture.pixel(centre))));
        for (QPoint side : {QPoint(13, 17), QPoint(16, 18), QPoint(14, 16), QPoint(15, 19)})
            QVERIFY2(near(picture.pixel(side), 212, 136, 155, 12), qPrintable(describe(picture.pixel(side))));
        for (QPoint corner : {QPoint(13, 16), QPoint(16, 16), QPoint(13, 19), QPoint(16, 19)})
            QVERIFY2(near(picture.pixel(corner), 122, 46, 59, 12), qPrintable(describe(picture.pixel(corner))));
        QVERIFY2(near(picture.pixel(12, 17), 77, 15, 20, 10), qPrintable(describe(picture.pixel(12, 17))));
        // Black from about 8 px out from the centre; every lit pixel rose: more red than blue, and
        // no less blue than green.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                const QString where = QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(describe(pixel));
                // Distance is measured from the pixel's centre, hence the 0.5. Pixel (6, 18) is
                // 8.51 px out and must be black; (7, 18) is 7.52 px out and may be lit, but need
                // not be.
                if (std::hypot(x + 0.5 - 15, y + 0.5 - 18) > 8.5)
                    QVERIFY2((pixel & 0xFFFFFF) == 0, qPrintable(where));
                else if ((pixel & 0xFFFFFF) != 0)
                    QVERIFY2(qRed(pixel) > qBlue(pixel) && qBlue(pixel) >= qGreen(pixel), qPrintable(where));
            }
        }
    }

    // The full stop is one isolated three-pixel dash on row 7 (y = 29, x = 5 to 7).
    void glowFadesBesideAnIsolatedDash()
    {
        const QImage picture = support::renderedGlyph(14);
        const int twoAbove = qBlue(picture.pixel(6, 27));
        const int fourAbove = qBlue(picture.pixel(6, 25));
        const int sixAbove = qBlue(picture.pixel(6, 23));
        // Printed before the checks, so the measured levels are in the log even when one of them
        // fails.
        qInfo("blue beside the isolated dash: %d at 2 px, %d at 4 px, %d at 6 px", twoAbove, fourAbove, sixAbove);
        QVERIFY(twoAbove >= 40 && twoAbove <= 60);
        // This range meets the one before only at 40, so the glow cannot grow from 2 px to 4 px.
        QVERIFY(fourAbove >= 20 && fourAbove <= 40);
        QVERIFY(sixAbove < 10);
        QVERIFY2(near(picture.pixel(6, 28), 68, 99, 153, 8), qPrintable(describe(picture.pixel(6, 28))));  // the halo: 60 %
    }

    void indexOrScaleOutsideTheSetIsOutOfRange()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, glyphs::renderGlyph(-1));
        // 80 is the last valid index, so 81 is the first one past the end. The scale of 0 below is
        // tried with a valid glyph, which leaves the scale as the only fault.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, glyphs::renderGlyph(81));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, glyphs::renderGlyph(1, 0));
    }
};

// QImage works without a GUI application, so the core application this macro creates is enough.
QTEST_GUILESS_MAIN(TestGlyphRenderer)
#include "tst_glyph_renderer.moc"
