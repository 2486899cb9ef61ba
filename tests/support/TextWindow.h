#pragma once

// The text boxes and the pipeline on top of the grid's bare window, the input box's change and
// the clicks bound straight to their handlers.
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
        textcontrols::addConsoleCopies(*vText, *vText);
        textcontrols::addConsoleCopies(*db, *vText);
        pipeline = std::make_unique<TextPipeline>(TextBoxControls{*vText, *db, *txtLen, *txtASCii}, *grid, lastCellIndex);
        connect(vText, &QPlainTextEdit::textChanged, this, [this] { pipeline->vText_Change(); });
        connect(vec, &ImageCellArray::clicked, this, [this](int index) { pipeline->vec_Click(qint16(index)); });
        connect(Image1, &ImageCellArray::clicked, this, [this](int index) { pipeline->Image1_Click(qint16(index)); });
        vText->setFocus();
    }

    ListingBox *db;
    QLineEdit *txtASCii;
    QLineEdit *txtLen;
    QPlainTextEdit *vText;
    std::unique_ptr<TextPipeline> pipeline;
};

// What the window's preview cells show, against the glyphs of cells 0, 1, ...
inline QString compareCells(QWidget &window, const QList<int> &glyphs)
{
    return compareGridCells(grabWindow(window), glyphs);
}

}  // namespace support
