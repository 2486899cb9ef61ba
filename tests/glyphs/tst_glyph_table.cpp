#include "GlyphTable.h"

#include <QSet>
#include <QString>
#include <QtTest>

class TestGlyphTable : public QObject {
    Q_OBJECT

private slots:
    // A tooltip, a menu entry and a screen reader tell the glyphs apart by their names alone.
    void everyGlyphHasANameOfItsOwn()
    {
        QSet<QString> names;
        for (const glyphs::GlyphInfo &glyph : glyphs::glyphTable()) {
            const QString name = QString::fromUtf8(glyph.shortName);
            QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("glyph %1 has no name").arg(glyph.index)));
            QVERIFY2(!names.contains(name), qPrintable(QStringLiteral("glyph %1 is named \"%2\" as another is").arg(glyph.index).arg(name)));
            names.insert(name);
        }
        QCOMPARE(names.size(), glyphs::kGlyphCount);
    }
};

QTEST_APPLESS_MAIN(TestGlyphTable)
#include "tst_glyph_table.moc"
