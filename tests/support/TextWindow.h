#pragma once

// The text boxes and the pipeline on top of the grid's bare window, the input box's change and
// the clicks bound to their handlers as the main window binds them.
#include "ConsoleMenu.h"
#include "GridWindow.h"
#include "ListingBox.h"
#include "TextControls.h"
#include "TextPipeline.h"

namespace support {

class TextWindow : public GridWindow {
public:
    TextWindow()
    {
        db = textcontrols::createListingBox(this);
        txtASCii = textcontrols::createLastCodeReadOut(this);
        txtLen = textcontrols::createLengthReadOut(this);
        vText = textcontrols::createInputBox(this);
        pipeline = new TextPipeline({*vText, *db, *txtLen, *txtASCii}, *vec, *grid, lastCellIndex, this);
        consolemenu::attach(*vText, *db);
        vText->setFocus();
    }

    ~TextWindow() override { delete pipeline; }

    ListingBox *db;
    QLineEdit *txtASCii;
    QLineEdit *txtLen;
    QPlainTextEdit *vText;
    QPointer<TextPipeline> pipeline;  // a test may delete it first
};

// What the window's preview cells show, against the glyphs of cells 0, 1, ...
inline QString compareCells(QWidget &window, const QList<int> &glyphs)
{
    return compareGridCells(grabWindow(window), glyphs);
}

}  // namespace support
