/*
 * Runs the text functions against tables of examples: a slot ending in _data fills the rows, and
 * the slot of the same name runs once for each row and fetches its values by column name.
 * assemblerData and cStringLiteral turn a whole text into source code that ends in the byte $80,
 * while hexText, glyphIndexForCode and ansiCode deal with a single code or character. The code
 * page rows also go back through characterForAnsiCode, so that both directions are held to the
 * same table. The slots share no state and can run in any order.
 */
#include "text/CodePage.h"
#include "text/ConsoleStrings.h"
#include "text/TextRules.h"

#include <QtTest>

#include <optional>

// Lets a table column hold an optional code, so that an absent code reaches the test as absent and
// not as 0.
Q_DECLARE_METATYPE(std::optional<qint16>)

class TestTextRules : public QObject {
    Q_OBJECT

private slots:
    void assemblerData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("HELLO") << "HELLO" << "\tFCC \"HELLO\"\n\tFCB $80\n";
        QTest::newRow("empty") << "" << "\tFCB $80\n";
        // A double quote would end the quoted string, so it closes the run before it and goes out
        // as the number $22; the text after it opens a new FCC.
        QTest::newRow("double quotes") << "SAY \"HI\""
                                       << "\tFCC \"SAY \"\n\tFCB $22\n\tFCC \"HI\"\n\tFCB $22\n\tFCB $80\n";
        QTest::newRow("line break") << "A\r\nB" << "\tFCC \"A\"\n\tFCB $0D\n\tFCB $0A\n\tFCC \"B\"\n\tFCB $80\n";
        QTest::newRow("lower case: the console's symbols") << "a`o" << "\tFCC \"a`o\"\n\tFCB $80\n";
        // Quoting stops at the last code with a glyph: "o" is $6F and stays in the string, "p" is
        // $70 and becomes a number.
        QTest::newRow("past the glyphs") << "op~" << "\tFCC \"o\"\n\tFCB $70\n\tFCB $7E\n\tFCB $80\n";
        QTest::newRow("outside the code page") << QString(QChar(0x03A9)) << "\tFCC \"?\"\n\tFCB $80\n";
        // The euro sign has the code $80, the same byte as the end mark, so two equal lines are
        // expected here: the first is the character, the second the end.
        QTest::newRow("upper half of the code page") << QString(QChar(0xE9)) + QChar(0x20AC) << "\tFCB $E9\n\tFCB $80\n\tFCB $80\n";
        QTest::newRow("tab, backslash") << "\t\\" << "\tFCB $09\n\tFCC \"\\\"\n\tFCB $80\n";
        QTest::newRow("45 characters: a line of 40 and one of 5")
            << QString(45, u'A') << "\tFCC \"" + QString(40, u'A') + "\"\n\tFCC \"AAAAA\"\n\tFCB $80\n";
    }

    void assemblerData()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(::assemblerData(text), lines);
    }

    void assemblerDataOfALongText()
    {
        // 1000 characters fill exactly 25 lines of 40, with no empty FCC after them; the quote's
        // line and the end mark make 27 line ends.
        const QString data = ::assemblerData(QString(1000, u'B') + u'"');
        QCOMPARE(data.count(QStringLiteral("\tFCC \"") + QString(40, u'B') + QStringLiteral("\"\n")), 25);
        QVERIFY(data.endsWith(QStringLiteral("\"\n\tFCB $22\n\tFCB $80\n")));
        QCOMPARE(data.count(u'\n'), 27);
    }

    void cStringLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("HELLO") << "HELLO" << "\"HELLO\\200\"";
        QTest::newRow("empty") << "" << "\"\\200\"";
        QTest::newRow("double quote") << "SAY \"HI\"" << "\"SAY \\042HI\\042\\200\"";
        // An octal escape takes at most three digits, so with all three written the "1" after \012
        // remains a character of its own.
        QTest::newRow("line break, then a digit") << "A\r\n1" << "\"A\\015\\0121\\200\"";
        QTest::newRow("lower case: the console's symbols") << "abc" << "\"abc\\200\"";
        QTest::newRow("outside the code page") << QString(QChar(0x03A9)) << "\"?\\200\"";
        QTest::newRow("upper half of the code page") << QString(QChar(0xE9)) << "\"\\351\\200\"";
        QTest::newRow("backslash") << "\\n" << "\"\\134n\\200\"";
        // Two question marks in a row could start a trigraph, so the second of a pair is written
        // \077. In a run of three the last may stay plain, as it follows an escape. The
        // backslashes in the input keep this source itself free of trigraphs.
        QTest::newRow("no trigraph") << "?\?=?\?\?" << "\"?\\077=?\\077?\\200\"";
        QTest::newRow("delete") << QString(QChar(0x7F)) << "\"\\177\\200\"";
    }

    void cStringLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(::cStringLiteral(text), literal);
    }

    void hexText_data()
    {
        QTest::addColumn<std::optional<qint16>>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("9") << std::optional<qint16>(9) << "9";
        QTest::newRow("13") << std::optional<qint16>(13) << "D";
        QTest::newRow("32") << std::optional<qint16>(32) << "20";
        QTest::newRow("65") << std::optional<qint16>(65) << "41";
        QTest::newRow("233") << std::optional<qint16>(233) << "E9";
        QTest::newRow("0") << std::optional<qint16>(0) << "0";
        // A negative code shows as its 16 bits in two's complement: -1 is FFFF, -32768 is 8000.
        QTest::newRow("-1") << std::optional<qint16>(-1) << "FFFF";
        QTest::newRow("-32768") << std::optional<qint16>(-32768) << "8000";
        QTest::newRow("absent") << std::optional<qint16>() << "0";
    }

    void hexText()
    {
        QFETCH(std::optional<qint16>, code);
        QFETCH(QString, text);
        QCOMPARE(::hexText(code), text);
    }

    void glyphIndexForCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("glyph");
        // Codes 0x20 to 0x6F count up from glyph 0, so 0x41 gives 0x41 - 0x20 = 33 and 0x6F gives
        // 79. Codes on either side, negative ones included, share index 80.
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

    void ansiCode_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("code");
        // 0x3F, the question mark, is the answer for a unit without a code, among them a lone
        // surrogate such as 0xD83D.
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
        // Many units end up as 0x3F, so the way back is checked only for the other codes, where it
        // must return the very same unit.
        if (code != 0x3F)
            QCOMPARE(int(characterForAnsiCode(qint16(code)).unicode()), unit);
    }

    // The published Windows-1252 table for 0x80 to 0x9F; 0 where it assigns no character.
    void windows1252HighRange_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unit");
        // The index is the code less 0x80: 0x85 finds entry 5, 0x2026. The zeros fall on 0x81,
        // 0x8D, 0x8F, 0x90 and 0x9D.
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
        if (unit != 0) {
            QCOMPARE(int(::ansiCode(QChar(char16_t(unit)))), code);
            QCOMPARE(int(characterForAnsiCode(qint16(code)).unicode()), unit);
        } else {
            QCOMPARE(characterForAnsiCode(qint16(code)), QChar(u'?'));
        }
        // The C1 control of the same number is no character of the code page.
        QCOMPARE(int(::ansiCode(QChar(char16_t(code)))), 0x3F);
    }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_text_rules.moc"
