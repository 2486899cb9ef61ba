#pragma once

#include "Announcement.h"
#include "PreviewCellNames.h"

#include <QObject>
#include <QtGlobal>

class ImageCellArray;
class QPushButton;
class QWidget;

// The 400 preview cells in 40 columns and 10 rows. The picture a cell shows is the only record
// of what it holds: the grid keeps no model of its own, only what a listener is told of it.
class PreviewGrid : public QObject {
    Q_OBJECT

public:
    static constexpr int kCellCount = 400;
    static constexpr int kColumns = 40;

    // The grid's controls, each created on `window` at its place and with its name; the window
    // creates them in its own layout order. The cells start without pictures.
    static ImageCellArray *createCells(QWidget *window);
    static QPushButton *createClearButton(QWidget *window);
    static QPushButton *createTestButton(QWidget *window);

    // Binds the buttons' clicks to cmdClear_Click and cmdTest_Click through the error guard. The
    // grid is the context of those connections, so they go when it goes. `lastCellIndex` is the
    // window's, read each time Clear runs. A listener hears what a click on either did.
    PreviewGrid(ImageCellArray &cells, QPushButton &cmdClear, QPushButton &cmdTest, const qint16 &lastCellIndex,
                QObject *parent);

    ImageCellArray &cells() const { return Image1_; }

    // The one operation that changes a cell. A cell or glyph that does not exist is a RuntimeError.
    void showGlyph(qint16 cell, qint16 glyph);
    // Shows the blank glyph in cells 0 to `lastCell`, in that order.
    void blankCells(qint16 lastCell);

    // For a listener: the pipeline has drawn cells 0 to `length` - 1 from a text whose characters
    // `characterName` names. What the cells show stays the pictures' alone.
    void describeText(int length, PreviewCellNames::CharacterName characterName);

    void cmdClear_Click();
    void cmdTest_Click();

private:
    ImageCellArray &Image1_;
    const qint16 &lastCellIndex_;
    PreviewCellNames names_;
    Announcement &done_;
};
