/*
 * Checks which codes have a console glyph and at which index it stands. Both tests probe the two
 * ends of the range 0x20 to 0x6F and values well outside it.
 */
#include "ConsoleCodes.h"

#include <QtTest>

class TestConsoleCodes : public QObject {
    Q_OBJECT

private slots:
    void glyphIndexForCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("glyph");
        // Inside the range the index is the code less 0x20: 0x41 gives 65 - 32 = 33, and 0x6F
        // gives 79. Codes outside it, negative ones included, share index 80, one past the last
        // glyph.
        for (auto [code, glyph] : std::initializer_list<std::pair<int, int>>{
                 {0x1F, 80}, {0x20, 0}, {0x41, 33}, {0x5F, 63}, {0x60, 64}, {0x61, 65}, {0x6F, 79},
                 {0x70, 80}, {0xE9, 80}, {0, 80}, {-5, 80}, {32767, 80}, {-32768, 80}})
            QTest::addRow("%d", code) << code << glyph;
    }

    void glyphIndexForCode()
    {
        QFETCH(int, code);
        QFETCH(int, glyph);
        QCOMPARE(::glyphIndexForCode(qint16(code)), glyph);
    }

    void hasGlyph_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("glyph");
        // The edges match the index table: 0x1F and 0x70 are the nearest codes without a glyph.
        for (auto [code, glyph] : std::initializer_list<std::pair<int, bool>>{
                 {0x1F, false}, {0x20, true}, {0x41, true}, {0x6F, true}, {0x70, false}, {0x80, false}, {0, false}, {-1, false}})
            QTest::addRow("%d", code) << code << glyph;
    }

    void hasGlyph()
    {
        QFETCH(int, code);
        QFETCH(bool, glyph);
        QCOMPARE(::hasGlyph(code), glyph);
    }
};

QTEST_GUILESS_MAIN(TestConsoleCodes)
#include "tst_console_codes.moc"
