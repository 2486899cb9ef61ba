#include "CStringLiteral.h"

#include <QtTest>

class TestCStringLiteral : public QObject {
    Q_OBJECT

private slots:
    void cStringLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("HELLO") << "HELLO" << "\"HELLO\\200\"";
        QTest::newRow("empty") << "" << "\"\\200\"";
        QTest::newRow("double quote") << "SAY \"HI\"" << "\"SAY \\\"HI\\\"\\200\"";
        QTest::newRow("line break, then a digit") << "A\r\n1" << "/* no console glyph: $0D $0A at positions 2-3 */\n\"A\\015\\0121\\200\"";
        QTest::newRow("lower case: the console's symbols") << "abc" << "\"abc\\200\"";
        QTest::newRow("outside the code page") << QString(QChar(0x03A9)) << "\"?\\200\"";
        QTest::newRow("upper half of the code page") << QString(QChar(0xE9)) << "/* no console glyph: \u00E9 at position 1 */\n\"\\351\\200\"";
        QTest::newRow("backslash") << "\\n" << "\"\\\\n\\200\"";
        QTest::newRow("no trigraph") << "?\?=?\?\?" << "\"?\\077=?\\077?\\200\"";
        QTest::newRow("delete") << QString(QChar(0x7F)) << "/* no console glyph: $7F at position 1 */\n\"\\177\\200\"";
        QTest::newRow("X and the euro sign") << QStringLiteral("X\u20AC")
                                             << "/* $80 at position 2 ends the string early */\n\"X\\200\\200\"";
        QTest::newRow("x y z at 4 to 6, then a brace")
            << "ABCxyz{" << "/* no console glyph: x y z { at positions 4-7 */\n\"ABCxyz{\\200\"";
        QTest::newRow("quote and backslash beside a question mark") << "?\"?\\?" << "\"?\\\"?\\\\?\\200\"";
    }

    void cStringLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(::cStringLiteral(text), literal);
    }
};

QTEST_GUILESS_MAIN(TestCStringLiteral)
#include "tst_c_string_literal.moc"
