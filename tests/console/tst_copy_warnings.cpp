#include "CopyWarnings.h"

#include <QtTest>

class TestCopyWarnings : public QObject {
    Q_OBJECT

private slots:
    void copyWarnings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("every character has a glyph") << "HELLO a`o" << QStringList();
        QTest::newRow("outside the code page: a question mark") << QStringLiteral("\u03A9") << QStringList();
        QTest::newRow("a euro sign") << QStringLiteral("X\u20AC") << QStringList{"$80 at position 2 ends the string early"};
        QTest::newRow("a line break by its codes") << "A\r\nB" << QStringList{"no console glyph: $0D $0A at positions 2-3"};
        QTest::newRow("a tab and a no-break space by their codes")
            << QStringLiteral("\t\u00A0") << QStringList{"no console glyph: $09 $A0 at positions 1-2"};
        QTest::newRow("a range and one more") << "xyzAx" << QStringList{"no console glyph: x y z at positions 1-3, 5"};
        QTest::newRow("scattered, repeated, two kinds")
            << QStringLiteral("x1x\u20AC\u00E9\u20AC")
            << QStringList{"$80 at positions 4, 6 ends the string early", QStringLiteral("no console glyph: x \u00E9 at positions 1, 3, 5")};
    }

    void copyWarnings()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, warnings);
        QCOMPARE(::copyWarnings(text), warnings);
    }
};

QTEST_GUILESS_MAIN(TestCopyWarnings)
#include "tst_copy_warnings.moc"
