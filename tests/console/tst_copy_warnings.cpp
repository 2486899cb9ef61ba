/*
 * Checks the list of warnings for characters that a copy cannot carry over plainly. There are
 * three kinds, in a fixed order: a code that ends the string early, characters outside the code
 * page, and characters without a glyph. Each kind yields at most one line in these rows, which
 * names a repeated character once and gathers its positions, counted from 1 in UTF-16 units.
 */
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
        QTest::newRow("outside the code page: a question mark")
            << QStringLiteral("\u03A9") << QStringList{QStringLiteral("not in the code page, copied as ?: \u03A9 at position 1")};
        // The warning depends on the character in the text, not on the resulting code, so a typed
        // question mark passes without one.
        QTest::newRow("a question mark is in the code page") << "A?" << QStringList();
        QTest::newRow("A omega B") << QStringLiteral("A\u03A9B") << QStringList{QStringLiteral("not in the code page, copied as ?: \u03A9 at position 2")};
        QTest::newRow("an emoji: one character, two positions")
            << QStringLiteral("A\U0001F600") << QStringList{QStringLiteral("not in the code page, copied as ?: \U0001F600 at positions 2-3")};
        // The omegas stand at 1 and 3, the invisible characters at 2 and 4 and the emoji at 5-6,
        // so the positions close up into one range. Characters appear in the order of their first
        // occurrence.
        QTest::newRow("repeated, and invisible ones by code point")
            << QStringLiteral("\u03A9\u200B\u03A9\u2003\U0001F600")
            << QStringList{QStringLiteral("not in the code page, copied as ?: \u03A9 U+200B U+2003 \U0001F600 at positions 1-6")};
        // Without its other half the unit is no character to show, so it is given by number and
        // takes one position.
        QTest::newRow("half of a pair alone") << QString(u'A') + QChar(0xD83D)
                                              << QStringList{"not in the code page, copied as ?: U+D83D at position 2"};
        QTest::newRow("all three kinds")
            << QStringLiteral("A\u03A9\U0001F600\u00E9x\u20AC")
            << QStringList{"$80 at position 7 ends the string early",
                           QStringLiteral("not in the code page, copied as ?: \u03A9 \U0001F600 at positions 2-4"),
                           QStringLiteral("no console glyph: \u00E9 x at positions 5-6")};
        QTest::newRow("a euro sign") << QStringLiteral("X\u20AC") << QStringList{"$80 at position 2 ends the string early"};
        QTest::newRow("a line break by its codes") << "A\r\nB" << QStringList{"no console glyph: $0D $0A at positions 2-3"};
        QTest::newRow("a tab and a no-break space by their codes")
            << QStringLiteral("\t\u00A0") << QStringList{"no console glyph: $09 $A0 at positions 1-2"};
        // A at position 4 has a glyph and breaks the range; the second x adds its position, 5, but
        // not its name.
        QTest::newRow("a range and one more") << "xyzAx" << QStringList{"no console glyph: x y z at positions 1-3, 5"};
        QTest::newRow("scattered, repeated, two kinds")
            << QStringLiteral("x1x\u20AC\u00E9\u20AC")
            << QStringList{"$80 at positions 4, 6 ends the string early", QStringLiteral("no console glyph: x \u00E9 at positions 1, 3, 5")};
    }

    void copyWarnings()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, warnings);
        // Comparing the whole list also checks the order of the lines and that no further warning
        // appears.
        QCOMPARE(::copyWarnings(text), warnings);
    }
};

QTEST_GUILESS_MAIN(TestCopyWarnings)
#include "tst_copy_warnings.moc"
