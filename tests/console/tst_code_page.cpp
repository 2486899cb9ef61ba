/*
 * Checks the mapping between UTF-16 units and Windows-1252 codes in both directions, and the
 * conversion of whole strings. The code of the question mark, 0x3F, stands in for units outside
 * the code page, so the way back is checked only where a code belongs to a single unit. The range
 * 0x80 to 0x9F, where codes and units differ, is covered code by code.
 */
#include "CodePage.h"

#include <QtTest>

#include <array>

class TestCodePage : public QObject {
    Q_OBJECT

private slots:
    void ansiCode_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("code");
        // Up to 0x7F and from 0xA0 to 0xFF these units are their own codes. The others are units
        // with a code in the high range, such as 0x20AC at 0x80, and units without one, among them
        // half of a surrogate pair, 0xD83D.
        for (auto [unit, code] : std::initializer_list<std::pair<int, int>>{
                 {0x00, 0x00}, {0x41, 0x41}, {0x61, 0x61}, {0x7F, 0x7F}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF},
                 {0x20AC, 0x80}, {0x201A, 0x82}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x0081, 0x3F}, {0x009D, 0x3F},
                 {0x0100, 0x3F}, {0x05D0, 0x3F}, {0x0301, 0x3F}, {0xD83D, 0x3F}, {0xFFFD, 0x3F}, {0x2028, 0x3F}})
            QTest::addRow("U+%04X", unit) << unit << code;
    }

    void ansiCode()
    {
        QFETCH(int, unit);
        QFETCH(int, code);
        QCOMPARE(int(::ansiCode(QChar(char16_t(unit)))), code);
        // 0x3F is the result for many units and cannot lead back to the one it came from, so those
        // rows test one direction only.
        if (code != 0x3F)
            QCOMPARE(int(characterForAnsiCode(qint16(code)).unicode()), unit);
    }

    // "?" is the code page's own character; every unit it stands for is outside.
    void isInCodePage_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("inCodePage");
        // Both halves of a surrogate pair, 0xD83D and 0xDE00, are listed, because the function
        // judges a single unit at a time.
        for (auto [unit, inside] : std::initializer_list<std::pair<int, bool>>{
                 {0x3F, true}, {0x41, true}, {0x00, true}, {0xFF, true}, {0x20AC, true}, {0x0178, true},
                 {0x03A9, false}, {0x0081, false}, {0xD83D, false}, {0xDE00, false}, {0xFFFD, false}})
            QTest::addRow("U+%04X", unit) << unit << inside;
    }

    void isInCodePage()
    {
        QFETCH(int, unit);
        QFETCH(bool, inCodePage);
        QCOMPARE(::isInCodePage(QChar(char16_t(unit))), inCodePage);
    }

    // The published Windows-1252 table for 0x80 to 0x9F; 0 where it assigns no character.
    void windows1252HighRange_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unit");
        // Indexed by the code less 0x80: 0x99 is entry 25, the trade mark sign 0x2122. The 32
        // entries match the loop from 0x80 to 0x9F.
        constexpr std::array<int, 32> kTable{
            0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
            0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
        for (int code = 0x80; code <= 0x9F; ++code)
            QTest::addRow("0x%02X", code) << code << kTable[std::size_t(code - 0x80)];
    }

    void windows1252HighRange()
    {
        QFETCH(int, code);
        QFETCH(int, unit);
        // An assigned code must map to its character and back. For an unassigned one, such as
        // 0x81, there is no unit to start from, so only its question mark is checked.
        if (unit != 0) {
            QCOMPARE(int(::ansiCode(QChar(char16_t(unit)))), code);
            QCOMPARE(int(characterForAnsiCode(qint16(code)).unicode()), unit);
        } else {
            QCOMPARE(characterForAnsiCode(qint16(code)), QChar(u'?'));
        }
        // The C1 control of the same number is no character of the code page.
        QCOMPARE(int(::ansiCode(QChar(char16_t(code)))), 0x3F);
    }

    // Codes that are no byte have no character.
    void characterForCodeOutsideAByte_data()
    {
        QTest::addColumn<int>("code");
        // These values fit in a qint16, so the cast in the test does not alter them. Cut down to a
        // byte, -1 would be 0xFF and 0x100 would be 0, both of which have characters, so the rows
        // catch a lookup that drops the high byte.
        for (int code : {-1, -32768, 0x100, 0x7FFF})
            QTest::addRow("%d", code) << code;
    }

    void characterForCodeOutsideAByte()
    {
        QFETCH(int, code);
        QCOMPARE(characterForAnsiCode(qint16(code)), QChar(u'?'));
    }

    void ansiCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint16>>("codes");
        QTest::newRow("empty") << QString() << QList<qint16>();
        QTest::newRow("a line break") << QStringLiteral("A\r\nb") << QList<qint16>{0x41, 0x0D, 0x0A, 0x62};
        // One code for each unit: the first keeps its value, the euro sign moves to 0x80 and the
        // omega becomes 0x3F.
        QTest::newRow("the euro sign, an omega") << QStringLiteral("\u00E9\u20AC\u03A9") << QList<qint16>{0xE9, 0x80, 0x3F};
    }

    void ansiCodes()
    {
        QFETCH(QString, text);
        QFETCH(QList<qint16>, codes);
        // The lists are compared whole, so a dropped, added or reordered code fails as well as a
        // wrong one.
        QCOMPARE(::ansiCodes(text), codes);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_code_page.moc"
