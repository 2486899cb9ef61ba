#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// Texts whose copies must hold exactly their codes, beside the copy tables' own rows: those that
// the source reader's round trip reads back, and the longest text the preview draws. Rows for a
// table of the text, its expected copy (left empty: these rows check bytes alone) and its codes.
inline void addRoundTripTexts()
{
    QString all;
    QByteArray codes;
    for (char code = 0x20; code <= 0x6F; ++code) {
        all += QChar(code);
        codes += code;
    }
    QTest::newRow("all 80 glyph characters and a line break") << all + "\r\n" << QString() << codes + "\r\n";
    QTest::newRow("a line break between the halves")
        << all.left(40) + "\r\n" + all.mid(40) << QString() << codes.left(40) + "\r\n" + codes.mid(40);
    QTest::newRow("quotes and backslashes") << "\"\\\"\\\\" << QString() << QByteArray("\"\\\"\\\\");
    QTest::newRow("no glyphs") << QStringLiteral("xyz{|}~\t\u00E9\u00FF\u201C\u0178") << QString()
                               << QByteArray::fromHex("78797A7B7C7D7E09E9FF939F");
    QTest::newRow("trigraph question marks") << "?\?=?\?/?\?'" << QString() << QByteArray("?\?=?\?/?\?'");
    QTest::newRow("many codes in a row") << QString(40, u'~') + QString(45, u'B') << QString()
                                         << QByteArray(40, '~') + QByteArray(45, 'B');
    QTest::newRow("a euro sign inside") << QStringLiteral("X\u20ACY") << QString() << QByteArray("X\x80Y");
    QTest::newRow("399 characters") << all.repeated(5).left(399) << QString() << codes.repeated(5).left(399);
}
