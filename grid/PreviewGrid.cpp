/*
 * Draws glyph pictures into the preview's cells and puts what they show into words. The static
 * functions create the array and the two buttons; a PreviewGrid then joins them and connects the
 * clicks. The array alone holds the pictures, so names and tooltips are worked out from them on
 * request. Whoever draws must also tell names_ where the pictures came from: describeText does so
 * for a text, otherDrawn for Clear and Test.
 */
#include "PreviewGrid.h"

#include "ErrorGuard.h"
#include "GlyphCells.h"
#include "GlyphPictures.h"
#include "GlyphTable.h"
#include "GridButton.h"
#include "ImageCellArray.h"

#include <QPushButton>

namespace {

QPushButton *createButton(QWidget *window, const QString &name, const QString &caption, const QRect &geometry,
                          const QString &explanation)
{
    auto *button = new GridButton(caption, window);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setToolTip(explanation);
    button->setAccessibleDescription(explanation);
    // In a dialog an auto-default button can answer Return pressed in another widget; with both
    // flags off, this one answers it only when it has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The grid keeps no model, so a cell is named after the picture it holds; nothing for none.
QString nameOfPicture(const QImage &picture)
{
    switch (const int glyph = glyphs::glyphIndexOfPicture(picture)) {
    case -1:
        return {};
    case glyphs::kBlankGlyph:
        return QStringLiteral("blank");
    case glyphs::kFallbackGlyph:
        return QStringLiteral("red dot: no glyph for this character");
    default:
        return glyphCodeAndName(glyph);
    }
}

// The tooltip names the picture alone, as a sighted user sees it; `name` is what a listener hears.
void describePreviewCells(ImageCellArray &cells, ImageCellArray::CellText name)
{
    // The closure is stored in the array it refers to, so the reference lasts as long as the
    // closure does.
    auto toolTip = [&cells](int index) {
        // Places are counted from 1: with 40 columns, index 41 is row 2, column 2.
        const QString place = QStringLiteral("Row %1, column %2").arg(index / PreviewGrid::kColumns + 1).arg(index % PreviewGrid::kColumns + 1);
        const QString shown = nameOfPicture(cells.picture(index));
        return shown.isEmpty() ? place : QStringLiteral("%1: %2").arg(place, shown);
    };
    cells.describeCells(ImageCellArray::AccessibleAs::Table, {std::move(name), {}, toolTip});
}

}  // namespace

ImageCellArray *PreviewGrid::createCells(QWidget *window)
{
    ImageCellArray *cells = createGlyphCells(QStringLiteral("Image1"), {14, 21}, positionsInRows(kCellCount, kColumns), window);
    cells->setAccessibleName(QStringLiteral("Preview"));
    cells->setAccessibleDescription(
        QStringLiteral("The input text as the console draws it, 40 characters to a row, 10 rows"));
    // Names from the picture alone serve until a PreviewGrid is constructed on these cells and
    // replaces them.
    describePreviewCells(*cells, [cells](int index) { return nameOfPicture(cells->picture(index)); });
    return cells;
}

QPushButton *PreviewGrid::createClearButton(QWidget *window)
{
    return createButton(window, QStringLiteral("cmdClear"), QStringLiteral("Clear"), {14, 469, 50, 22},
                        QStringLiteral("Blanks every cell of the preview; the text stays as it is"));
}

QPushButton *PreviewGrid::createTestButton(QWidget *window)
{
    return createButton(window, QStringLiteral("cmdTest"), QStringLiteral("Test"), {14, 441, 50, 22},
                        QStringLiteral("Shows the console's 80 characters in code order in the first two rows of the preview"));
}

PreviewGrid::PreviewGrid(ImageCellArray &cells, QPushButton &cmdClear, QPushButton &cmdTest, const qint16 &lastCellIndex,
                         QObject *parent)
    : QObject(parent), Image1_(cells), lastCellIndex_(lastCellIndex), names_(kCellCount), done_(*new Announcement(cmdTest, this))
{
    // If the drawing throws, the announcement after it is skipped, so success is not reported for
    // a failed click.
    connect(&cmdClear, &QPushButton::clicked, this, guarded([this] {
        cmdClear_Click();
        done_.say(QStringLiteral("The preview is blank"));
    }));
    connect(&cmdTest, &QPushButton::clicked, this, guarded([this] {
        cmdTest_Click();
        done_.say(QStringLiteral("The preview shows the console's 80 characters in its first two rows"));
    }));
    // The array keeps this closure and calls back into the grid, so it must not be asked for a
    // name once the grid is gone.
    describePreviewCells(cells, [this](int index) { return names_.name(index, Image1_.picture(index)); });
}

// The length may be at most kCellCount, the size names_ was given, because textDrawn does not
// check it.
void PreviewGrid::describeText(int length, PreviewCellNames::CharacterName characterName)
{
    names_.textDrawn(length, std::move(characterName));
}

void PreviewGrid::showGlyph(qint16 cell, qint16 glyph)
{
    Image1_.setPicture(cell, glyphs::glyphPicture(glyph));
}

void PreviewGrid::blankCells(qint16 lastCell)
{
    // lastCell is included: 399 blanks 400 cells and -1 blanks none. The picture is set first
    // because setPicture throws for a cell outside the array, before otherDrawn would use the same
    // number unchecked.
    for (int cell = 0; cell <= lastCell; ++cell) {
        showGlyph(qint16(cell), glyphs::kBlankGlyph);
        names_.otherDrawn(cell);
    }
}

void PreviewGrid::cmdClear_Click()
{
    // The end is read once, before the first cell.
    blankCells(lastCellIndex_);
}

void PreviewGrid::cmdTest_Click()
{
    // Cell and glyph share one number, so the 80 characters fill two rows of 40. The cells after
    // them keep their pictures and their record of origin.
    for (int cell = 0; cell < glyphs::kCharacterGlyphCount; ++cell) {
        showGlyph(qint16(cell), qint16(cell));
        names_.otherDrawn(cell);
    }
}
