/*
 * Checks the name PreviewCellNames gives a cell, which depends on the picture in it and on what
 * drew it last: the current text, a longer earlier text, or something else.
 */
#include "GlyphPictures.h"
#include "PreviewCellNames.h"

#include <QtTest>

class TestPreviewCellNames : public QObject {
    Q_OBJECT

private slots:
    // A text of 3 characters, "x y" with the x behind a red dot, drawn into cells 0 to 2 over an
    // earlier text; cell 2 then drawn over by Test or Clear where `other` says so.
    void namesSayWhatACellStandsFor_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("name");
        QTest::newRow("red dot of the text") << 0 << 80 << false << "x, no console glyph";
        QTest::newRow("space of the text") << 1 << 0 << false << "space";
        // Glyph indexes start at code 32, so capital Y, code 89, is glyph 57; the cell's character
        // is a small y, yet the name follows the picture.
        QTest::newRow("glyph of the text") << 2 << 89 - 32 << false << "0x59 capital letter Y";
        QTest::newRow("Test over the text") << 2 << 1 << true << "0x21 exclamation mark";
        QTest::newRow("Clear over the text") << 1 << 0 << true << "empty";
        QTest::newRow("past the end, a glyph") << 3 << 33 << false << "0x41 capital letter A, left from an earlier text";
        QTest::newRow("past the end, a red dot") << 4 << 80 << false
                                                 << "red dot: no glyph for this character, left from an earlier text";
        QTest::newRow("past the end, blank") << 5 << 0 << false << "empty";
        // Cell 6 lay under the earlier text too, but drawing over it drops the note that it is
        // left over.
        QTest::newRow("past the end, Test's") << 6 << 6 << true << "0x26 ampersand";
    }
    void namesSayWhatACellStandsFor()
    {
        QFETCH(int, cell);
        QFETCH(int, glyph);
        QFETCH(bool, other);
        QFETCH(QString, name);
        PreviewCellNames names(400);
        // Seven characters, then three: cells 3 to 6 end up past the end of the current text.
        names.textDrawn(7, [](int) { return QStringLiteral("earlier"); });
        names.textDrawn(3, [](int at) { return QString(QStringLiteral("x y")[at]); });
        if (other)
            names.otherDrawn(cell);
        QCOMPARE(names.name(cell, glyphs::glyphPicture(glyph)), name);
    }

    void aCellWithoutAPictureHasNoName()
    {
        PreviewCellNames names(400);
        // A null image gives no name at all, unlike a blank picture, which can be named empty.
        QCOMPARE(names.name(0, QImage()), QString());
    }
};

QTEST_MAIN(TestPreviewCellNames)
#include "tst_preview_cell_names.moc"
