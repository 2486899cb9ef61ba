/*
 * Checks hexText() and hexListing() against expected strings: upper-case hexadecimal without
 * leading zeros and, for a list, a full stop after each code, the last one included.
 */
#include "HexText.h"

#include <QtTest>

#include <optional>

// addColumn and QFETCH carry the optional through Qt's metatype system.
Q_DECLARE_METATYPE(std::optional<qint16>)

class TestHexText : public QObject {
    Q_OBJECT

private slots:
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
        // Negative codes show as 16-bit two's complement: -1 is 65536 - 1 = FFFF.
        QTest::newRow("-1") << std::optional<qint16>(-1) << "FFFF";
        QTest::newRow("-32768") << std::optional<qint16>(-32768) << "8000";
        // An absent code shows like code 0, so the text cannot tell the two apart.
        QTest::newRow("absent") << std::optional<qint16>() << "0";
    }

    void hexText()
    {
        QFETCH(std::optional<qint16>, code);
        QFETCH(QString, text);
        // The :: is needed: inside the class the bare name finds this slot, not the function under
        // test.
        QCOMPARE(::hexText(code), text);
    }

    void hexListing_data()
    {
        QTest::addColumn<QList<qint16>>("codes");
        QTest::addColumn<QString>("listing");
        QTest::newRow("none") << QList<qint16>() << "";
        QTest::newRow("AB") << QList<qint16>{0x41, 0x42} << "41.42.";
        QTest::newRow("a byte's first and last") << QList<qint16>{0, 9, 0x0D, 0xFF} << "0.9.D.FF.";
        QTest::newRow("past a byte") << QList<qint16>{-1, 0x100, 0x7FFF, -32768, 0x41} << "FFFF.100.7FFF.8000.41.";
    }

    void hexListing()
    {
        QFETCH(QList<qint16>, codes);
        QFETCH(QString, listing);
        QCOMPARE(::hexListing(codes), listing);
    }
};

QTEST_GUILESS_MAIN(TestHexText)
#include "tst_hex_text.moc"
