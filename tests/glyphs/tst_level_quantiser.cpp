/*
 * Runs quantiseLevels on small level lists and checks both parts of its result: the palette
 * against expected values, and the index table by looking up every input level in it.
 */
#include "LevelQuantiser.h"

#include <QtTest>

#include <cstdint>
#include <vector>

class TestLevelQuantiser : public QObject {
    Q_OBJECT

private slots:
    void quantiserFindsTheLeastSquaredErrorLevels_data()
    {
        QTest::addColumn<std::vector<std::uint8_t>>("levels");
        QTest::addColumn<int>("maxLevels");
        QTest::addColumn<std::vector<std::uint8_t>>("palette");
        const std::vector<std::uint8_t> sample{0, 0, 0, 10, 11, 100};
        // Grouping 0, 0, 0, 10, 11 costs less than 10, 11, 100; its rounded mean is 4.
        QTest::newRow("two levels") << sample << 2 << std::vector<std::uint8_t>{4, 100};
        // Pairing 10 with 11 costs only 0.5, the least for three groups, and their mean of 10.5
        // rounds up to 11.
        QTest::newRow("three levels") << sample << 3 << std::vector<std::uint8_t>{0, 11, 100};
        // maxLevels is an upper bound: four distinct values give four entries, and the repeated 0
        // gives one.
        QTest::newRow("room for all") << sample << 64 << std::vector<std::uint8_t>{0, 10, 11, 100};
        QTest::newRow("one level") << std::vector<std::uint8_t>{7, 7} << 64 << std::vector<std::uint8_t>{7};
    }

    void quantiserFindsTheLeastSquaredErrorLevels()
    {
        QFETCH(std::vector<std::uint8_t>, levels);
        QFETCH(int, maxLevels);
        QFETCH(std::vector<std::uint8_t>, palette);
        const glyphs::QuantisedLevels quantised = glyphs::quantiseLevels(levels, maxLevels);
        QCOMPARE(quantised.palette, palette);
        for (std::uint8_t level : levels) {
            // indexOfLevel is keyed by the level's value, not by its position in the input.
            const std::uint8_t chosen = quantised.palette[quantised.indexOfLevel[level]];
            for (std::uint8_t other : quantised.palette)  // every level goes to its nearest entry
                QVERIFY(std::abs(level - chosen) <= std::abs(level - other));
        }
    }
};

QTEST_GUILESS_MAIN(TestLevelQuantiser)
#include "tst_level_quantiser.moc"
