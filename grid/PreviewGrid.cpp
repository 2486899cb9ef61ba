#include "grid/PreviewGrid.h"

#include "glyphs/GlyphPictures.h"
#include "glyphs/GlyphTable.h"
#include "grid/GlyphCells.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Return and Enter press a focused button as Space does, as on any desktop.
class GridButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return QPushButton::keyPressEvent(event);
        if (!event->isAutoRepeat())
            click();
    }
};

QPushButton *createButton(QWidget *window, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new GridButton(caption, window);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

ImageCellArray *PreviewGrid::createCells(QWidget *window)
{
    return createGlyphCells(QStringLiteral("Image1"), {14, 21}, positionsInRows(kCellCount, kColumns), window);
}

QPushButton *PreviewGrid::createClearButton(QWidget *window)
{
    return createButton(window, QStringLiteral("cmdClear"), QStringLiteral("Clear"), {14, 469, 50, 22});
}

QPushButton *PreviewGrid::createTestButton(QWidget *window)
{
    return createButton(window, QStringLiteral("cmdTest"), QStringLiteral("Test"), {14, 441, 50, 22});
}

PreviewGrid::PreviewGrid(ImageCellArray &cells, const qint16 &lastCellIndex) : Image1(cells), lastCellIndex(lastCellIndex)
{
}

void PreviewGrid::showGlyph(qint16 cell, qint16 glyph)
{
    Image1.setPicture(cell, glyphPicture(glyph));
}

void PreviewGrid::blankCells(qint16 lastCell)
{
    for (int cell = 0; cell <= lastCell; ++cell)
        showGlyph(qint16(cell), glyphs::kBlankGlyph);
}

void PreviewGrid::cmdClear_Click()
{
    // The end is read once, before the first cell.
    blankCells(lastCellIndex);
}

void PreviewGrid::cmdTest_Click()
{
    for (int cell = 0; cell < glyphs::kCharacterGlyphCount; ++cell)
        showGlyph(qint16(cell), qint16(cell));
}
