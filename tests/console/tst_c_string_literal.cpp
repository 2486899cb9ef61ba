/*
 * Checks the C string literal made from a text, first against its exact spelling and then by the
 * bytes that gcc gives it. One table serves both tests, and the compiling test adds the shared
 * round-trip texts to it. The literal is compiled with its warning comments in front, so a comment
 * that broke the syntax would fail there too. That test needs gcc on the PATH.
 */
#include "CStringLiteral.h"
#include "RealTools.h"
#include "RoundTripTexts.h"

#include <QtTest>

class TestCStringLiteral : public QObject {
    Q_OBJECT

private slots:
    void cStringLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QByteArray>("codes");  // what the literal holds before the terminator
        // The terminator is part of the literal, as the octal escape \200, which is 2 * 64 = 128
        // or $80.
        QTest::newRow("HELLO") << "HELLO" << "\"HELLO\\200\"" << QByteArray("HELLO");
        QTest::newRow("empty") << "" << "\"\\200\"" << QByteArray();
        QTest::newRow("double quote") << "SAY \"HI\"" << "\"SAY \\\"HI\\\"\\200\"" << QByteArray("SAY \"HI\"");
        // Octal escapes end after three digits, so \012 followed by the text's own 1 stays a line
        // feed and a digit. A hexadecimal escape would take in any hex digit after it.
        QTest::newRow("line break, then a digit") << "A\r\n1" << "/* no console glyph: $0D $0A at positions 2-3 */\n\"A\\015\\0121\\200\""
                                                  << QByteArray("A\r\n1");
        QTest::newRow("lower case: the console's symbols") << "abc" << "\"abc\\200\"" << QByteArray("abc");
        QTest::newRow("outside the code page")
            << QString(QChar(0x03A9)) << QStringLiteral("/* not in the code page, copied as ?: \u03A9 at position 1 */\n\"?\\200\"")
            << QByteArray("?");
        QTest::newRow("A omega B") << QStringLiteral("A\u03A9B")
                                   << QStringLiteral("/* not in the code page, copied as ?: \u03A9 at position 2 */\n\"A?B\\200\"")
                                   << QByteArray("A?B");
        // Two question marks in a row could begin a trigraph, so the second is written \077, which
        // is 7 * 8 + 7 = 63, the code of the question mark.
        QTest::newRow("an emoji: two question marks, no trigraph")
            << QStringLiteral("A\U0001F600")
            << QStringLiteral("/* not in the code page, copied as ?: \U0001F600 at positions 2-3 */\n\"A?\\077\\200\"")
            << QByteArray("A??");
        // Of three question marks in a row only the middle one is escaped, which is enough to keep
        // any two from touching. \351 is 3 * 64 + 5 * 8 + 1 = 233, or $E9.
        QTest::newRow("outside the code page, without glyphs, a terminator")
            << QStringLiteral("A\u03A9\U0001F600\u00E9x\u20AC")
            << QStringLiteral("/* $80 at position 7 ends the string early */\n"
                              "/* not in the code page, copied as ?: \u03A9 \U0001F600 at positions 2-4 */\n"
                              "/* no console glyph: \u00E9 x at positions 5-6 */\n"
                              "\"A?\\077?\\351x\\200\\200\"")
            << QByteArray("A???\xE9x\x80");
        QTest::newRow("upper half of the code page") << QString(QChar(0xE9)) << "/* no console glyph: \u00E9 at position 1 */\n\"\\351\\200\""
                                                     << QByteArray("\xE9");
        // The text is a backslash and the letter n, two characters, so the backslash is doubled
        // and no line feed results.
        QTest::newRow("backslash") << "\\n" << "\"\\\\n\\200\"" << QByteArray("\\n");
        // The \? escapes keep this source's own literals free of trigraphs. The = parts the
        // question marks, so the alternation begins anew after it: plain, escaped, plain.
        QTest::newRow("no trigraph") << "?\?=?\?\?" << "\"?\\077=?\\077?\\200\"" << QByteArray("?\?=?\?\?");
        QTest::newRow("delete") << QString(QChar(0x7F)) << "/* no console glyph: $7F at position 1 */\n\"\\177\\200\"" << QByteArray("\x7F");
        QTest::newRow("X and the euro sign") << QStringLiteral("X\u20AC")
                                             << "/* $80 at position 2 ends the string early */\n\"X\\200\\200\"" << QByteArray("X\x80");
        // Characters without a glyph are named in the warning, yet printable ASCII ones still
        // stand as themselves in the literal.
        QTest::newRow("x y z at 4 to 6, then a brace")
            << "ABCxyz{" << "/* no console glyph: x y z { at positions 4-7 */\n\"ABCxyz{\\200\"" << QByteArray("ABCxyz{");
        // The escaped quote and backslash already part the question marks, so none of them needs
        // \077.
        QTest::newRow("quote and backslash beside a question mark") << "?\"?\\?" << "\"?\\\"?\\\\?\\200\"" << QByteArray("?\"?\\?");
    }

    void cStringLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        // The :: picks the free function over this slot, which has the same name.
        QCOMPARE(::cStringLiteral(text), literal);
    }

    // A real C compiler, trigraphs on as ISO C has them, gives every copy the text's codes and
    // the terminator, and takes its warning lines as comments.
    void cStringLiteralCompilesToItsCodes_data()
    {
        // The columns come from this call, so it has to precede the extra rows, whose literal
        // column is empty and not read by this test.
        cStringLiteral_data();
        addRoundTripTexts();
    }

    void cStringLiteralCompilesToItsCodes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, codes);
        // The compiler sees the copy as the whole initialiser of an array; a trigraph left in it,
        // such as the one for #, would come back as fewer bytes.
        const ToolOutput compiled = cStringBytes(::cStringLiteral(text));
        QVERIFY2(compiled.ok(), qPrintable(compiled.error));
        // cStringBytes drops the NUL that C appends, so the $80 written in the literal is the last
        // byte expected.
        QCOMPARE(compiled.bytes, codes + '\x80');
    }
};

QTEST_GUILESS_MAIN(TestCStringLiteral)
#include "tst_c_string_literal.moc"
