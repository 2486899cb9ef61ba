/*
 * Checks the assembler text made from a string in two ways: against the exact lines expected, and
 * by the bytes a real 6809 assembler lays out for it. Both tests draw on one table, which the
 * second extends with the shared round-trip texts. Qt Test fills a test's rows from the slot of
 * the same name with _data at its end and then runs the test once for each row. The assembling
 * test needs asm80 installed and fails with the tool's error text otherwise.
 */
#include "AssemblerData.h"
#include "RealTools.h"
#include "RoundTripTexts.h"

#include <QtTest>

class TestAssemblerData : public QObject {
    Q_OBJECT

private slots:
    // Each row carries what both tests need: the exact lines for the one, the codes for the other.
    // The codes leave out the closing $80, which the assembling test adds itself.
    void assemblerData_data()
    {
        // The order and types of the columns must match the values streamed into each row below.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QByteArray>("codes");  // what the lines lay out before the terminator
        QTest::newRow("HELLO") << "HELLO" << "\tFCC \"HELLO\"\n\tFCB $80\n" << QByteArray("HELLO");
        // No FCC line with an empty string appears; the terminator stands alone.
        QTest::newRow("empty") << "" << "\tFCB $80\n" << QByteArray();
        // The double quote delimits the FCC string, so one inside the text ends the string and
        // goes out as its code, $22.
        QTest::newRow("double quotes") << "SAY \"HI\""
                                       << "\tFCC \"SAY \"\n\tFCB $22\n\tFCC \"HI\"\n\tFCB $22\n\tFCB $80\n" << QByteArray("SAY \"HI\"");
        // Positions count from 1: A is 1, the carriage return 2 and the line feed 3.
        QTest::newRow("line break") << "A\r\nB"
                                    << "; no console glyph: $0D $0A at positions 2-3\n"
                                       "\tFCC \"A\"\n\tFCB $0D,$0A\n\tFCC \"B\"\n\tFCB $80\n"
                                    << QByteArray("A\r\nB");
        QTest::newRow("lower case: the console's symbols") << "a`o" << "\tFCC \"a`o\"\n\tFCB $80\n" << QByteArray("a`o");
        // The last code with a glyph is o, $6F. From p, $70, on, characters are written as FCB
        // codes and named in a warning.
        QTest::newRow("past the glyphs") << "op~" << "; no console glyph: p ~ at positions 2-3\n\tFCC \"o\"\n\tFCB $70,$7E\n\tFCB $80\n"
                                         << QByteArray("op~");
        QTest::newRow("outside the code page")
            << QString(QChar(0x03A9)) << QStringLiteral("; not in the code page, copied as ?: \u03A9 at position 1\n\tFCC \"?\"\n\tFCB $80\n")
            << QByteArray("?");
        QTest::newRow("A omega B") << QStringLiteral("A\u03A9B")
                                   << QStringLiteral("; not in the code page, copied as ?: \u03A9 at position 2\n\tFCC \"A?B\"\n\tFCB $80\n")
                                   << QByteArray("A?B");
        // The emoji is a surrogate pair, two UTF-16 units, so it takes positions 2 and 3 and
        // becomes two question marks, though the warning shows it once.
        QTest::newRow("an emoji: two positions, two question marks")
            << QStringLiteral("A\U0001F600")
            << QStringLiteral("; not in the code page, copied as ?: \U0001F600 at positions 2-3\n\tFCC \"A??\"\n\tFCB $80\n")
            << QByteArray("A??");
        QTest::newRow("outside the code page, without glyphs, a terminator")
            << QStringLiteral("A\u03A9\U0001F600\u00E9x\u20AC")
            << QStringLiteral("; $80 at position 7 ends the string early\n"
                              "; not in the code page, copied as ?: \u03A9 \U0001F600 at positions 2-4\n"
                              "; no console glyph: \u00E9 x at positions 5-6\n"
                              "\tFCC \"A???\"\n\tFCB $E9,$78,$80\n\tFCB $80\n")
            << QByteArray("A???\xE9x\x80");
        // The euro sign has no glyph either, but it is reported only as an early end, not a second
        // time among the missing glyphs.
        QTest::newRow("upper half of the code page")
            << QString(QChar(0xE9)) + QChar(0x20AC)
            << "; $80 at position 2 ends the string early\n; no console glyph: \u00E9 at position 1\n\tFCB $E9,$80\n\tFCB $80\n"
            << QByteArray("\xE9\x80");
        // A backslash is an ordinary character in an FCC string and is not doubled, unlike in the
        // C literal.
        QTest::newRow("tab, backslash") << "\t\\" << "; no console glyph: $09 at position 1\n\tFCB $09\n\tFCC \"\\\"\n\tFCB $80\n"
                                        << QByteArray("\t\\");
        QTest::newRow("45 characters: a line of 40 and one of 5")
            << QString(45, u'A') << "\tFCC \"" + QString(40, u'A') + "\"\n\tFCC \"AAAAA\"\n\tFCB $80\n" << QByteArray(45, 'A');
        QTest::newRow("X and the euro sign") << QStringLiteral("X\u20AC")
                                             << "; $80 at position 2 ends the string early\n\tFCC \"X\"\n\tFCB $80\n\tFCB $80\n"
                                             << QByteArray("X\x80");
        QTest::newRow("x y z at 4 to 6") << "ABCxyz"
                                         << "; no console glyph: x y z at positions 4-6\n\tFCC \"ABC\"\n\tFCB $78,$79,$7A\n\tFCB $80\n"
                                         << QByteArray("ABCxyz");
        QTest::newRow("scattered, repeated, two kinds")
            << QStringLiteral("x1x\u20AC\u00E9\u20AC")
            << "; $80 at positions 4, 6 ends the string early\n; no console glyph: x \u00E9 at positions 1, 3, 5\n"
               "\tFCB $78\n\tFCC \"1\"\n\tFCB $78,$80,$E9,$80\n\tFCB $80\n"
            << QByteArray("x1x\x80\xE9\x80");
        // An FCB line holds at most 16 codes, so the seventeenth starts a new line, while the
        // warning still covers 1-17 as one range.
        QTest::newRow("17 codes: a line of 16 and one of 1")
            << QString(17, u'{')
            << "; no console glyph: { at positions 1-17\n\tFCB $7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B\n"
               "\tFCB $7B\n\tFCB $80\n"
            << QByteArray(17, '{');
        // A no-break space cannot be told from a space by eye, so the warning gives its code
        // instead of the character.
        QTest::newRow("a no-break space by its code") << QStringLiteral("A\u00A0") << "; no console glyph: $A0 at position 2\n\tFCC \"A\"\n\tFCB $A0\n\tFCB $80\n"
                                                      << QByteArray("A\xA0");
    }

    void assemblerData()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside the class.
        QCOMPARE(::assemblerData(text), lines);
    }

    // A real 6809 assembler lays out every copy as the text's codes and the terminator, and takes
    // its warning lines as comments.
    void assemblerDataAssemblesToItsCodes_data()
    {
        // This call must come first: it declares the columns, and addRoundTripTexts only adds rows
        // to them. Those rows leave the lines column empty, so they suit this test but not the
        // exact comparison.
        assemblerData_data();
        addRoundTripTexts();
    }

    void assemblerDataAssemblesToItsCodes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, codes);
        const ToolOutput assembled = assembled6809(::assemblerData(text));
        // Checked before the bytes, so that a missing or failing assembler shows its message
        // rather than a mismatch against an empty array.
        QVERIFY2(assembled.ok(), qPrintable(assembled.error));
        // Warning lines add no bytes, so the result is the codes and one terminator; for the empty
        // text it is the single byte $80.
        QCOMPARE(assembled.bytes, codes + '\x80');
    }

    void assemblerDataOfALongText()
    {
        // 1000 letters fill 25 lines of 40 exactly, so the quote at the end meets a full line and
        // must not leave an empty FCC behind it.
        const QString data = ::assemblerData(QString(1000, u'B') + u'"');
        QCOMPARE(data.count(QStringLiteral("\tFCC \"") + QString(40, u'B') + QStringLiteral("\"\n")), 25);
        QVERIFY(data.endsWith(QStringLiteral("\"\n\tFCB $22\n\tFCB $80\n")));
        // 25 FCC lines, one for the quote and one for the terminator make 27, which leaves no room
        // for a warning or a stray line.
        QCOMPARE(data.count(u'\n'), 27);
    }
};

QTEST_GUILESS_MAIN(TestAssemblerData)
#include "tst_assembler_data.moc"
