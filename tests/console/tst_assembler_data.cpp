#include "AssemblerData.h"

#include <QtTest>

class TestAssemblerData : public QObject {
    Q_OBJECT

private slots:
    void assemblerData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("HELLO") << "HELLO" << "\tFCC \"HELLO\"\n\tFCB $80\n";
        QTest::newRow("empty") << "" << "\tFCB $80\n";
        QTest::newRow("double quotes") << "SAY \"HI\""
                                       << "\tFCC \"SAY \"\n\tFCB $22\n\tFCC \"HI\"\n\tFCB $22\n\tFCB $80\n";
        QTest::newRow("line break") << "A\r\nB"
                                    << "; no console glyph: $0D $0A at positions 2-3\n"
                                       "\tFCC \"A\"\n\tFCB $0D,$0A\n\tFCC \"B\"\n\tFCB $80\n";
        QTest::newRow("lower case: the console's symbols") << "a`o" << "\tFCC \"a`o\"\n\tFCB $80\n";
        QTest::newRow("past the glyphs") << "op~" << "; no console glyph: p ~ at positions 2-3\n\tFCC \"o\"\n\tFCB $70,$7E\n\tFCB $80\n";
        QTest::newRow("outside the code page") << QString(QChar(0x03A9)) << "\tFCC \"?\"\n\tFCB $80\n";
        QTest::newRow("upper half of the code page")
            << QString(QChar(0xE9)) + QChar(0x20AC)
            << "; $80 at position 2 ends the string early\n; no console glyph: \u00E9 at position 1\n\tFCB $E9,$80\n\tFCB $80\n";
        QTest::newRow("tab, backslash") << "\t\\" << "; no console glyph: $09 at position 1\n\tFCB $09\n\tFCC \"\\\"\n\tFCB $80\n";
        QTest::newRow("45 characters: a line of 40 and one of 5")
            << QString(45, u'A') << "\tFCC \"" + QString(40, u'A') + "\"\n\tFCC \"AAAAA\"\n\tFCB $80\n";
        QTest::newRow("X and the euro sign") << QStringLiteral("X\u20AC")
                                             << "; $80 at position 2 ends the string early\n\tFCC \"X\"\n\tFCB $80\n\tFCB $80\n";
        QTest::newRow("x y z at 4 to 6") << "ABCxyz"
                                         << "; no console glyph: x y z at positions 4-6\n\tFCC \"ABC\"\n\tFCB $78,$79,$7A\n\tFCB $80\n";
        QTest::newRow("scattered, repeated, two kinds")
            << QStringLiteral("x1x\u20AC\u00E9\u20AC")
            << "; $80 at positions 4, 6 ends the string early\n; no console glyph: x \u00E9 at positions 1, 3, 5\n"
               "\tFCB $78\n\tFCC \"1\"\n\tFCB $78,$80,$E9,$80\n\tFCB $80\n";
        QTest::newRow("17 codes: a line of 16 and one of 1")
            << QString(17, u'{')
            << "; no console glyph: { at positions 1-17\n\tFCB $7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B,$7B\n"
               "\tFCB $7B\n\tFCB $80\n";
        QTest::newRow("a no-break space by its code") << QStringLiteral("A\u00A0") << "; no console glyph: $A0 at position 2\n\tFCC \"A\"\n\tFCB $A0\n\tFCB $80\n";
    }

    void assemblerData()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(::assemblerData(text), lines);
    }

    void assemblerDataOfALongText()
    {
        const QString data = ::assemblerData(QString(1000, u'B') + u'"');
        QCOMPARE(data.count(QStringLiteral("\tFCC \"") + QString(40, u'B') + QStringLiteral("\"\n")), 25);
        QVERIFY(data.endsWith(QStringLiteral("\"\n\tFCB $22\n\tFCB $80\n")));
        QCOMPARE(data.count(u'\n'), 27);
    }
};

QTEST_GUILESS_MAIN(TestAssemblerData)
#include "tst_assembler_data.moc"
