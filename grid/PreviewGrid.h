#pragma once

// grid/ owns the preview grid (the cells `Image1`, showGlyph, the Clear and Test buttons and
// their handlers) and the palette (grid/Palette.h), both built on the image-cell array widget.
// It uses glyphs/ and nothing above it.
#include <QtGlobal>

class ImageCellArray;
class QPushButton;
class QWidget;

// The 400 preview cells in 40 columns and 10 rows. The picture a cell shows is the only record
// of what it holds: the grid keeps no model of its own.
class PreviewGrid {
public:
    static constexpr int kCellCount = 400;
    static constexpr int kColumns = 40;

    // The grid's controls, each created on `window` at its place and with its name; the window
    // creates them in its own layout order. The cells start without pictures.
    static ImageCellArray *createCells(QWidget *window);
    static QPushButton *createClearButton(QWidget *window);
    static QPushButton *createTestButton(QWidget *window);

    // `lastCellIndex` is the window's, read each time Clear runs.
    PreviewGrid(ImageCellArray &cells, const qint16 &lastCellIndex);

    // The one operation that changes a cell. A cell or glyph that does not exist is a RuntimeError.
    void showGlyph(qint16 cell, qint16 glyph);
    // Shows the blank glyph in cells 0 to `lastCell`, in that order.
    void blankCells(qint16 lastCell);

    void cmdClear_Click();
    void cmdTest_Click();

private:
    ImageCellArray &Image1_;
    const qint16 &lastCellIndex_;
};
