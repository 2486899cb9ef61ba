#pragma once

// The text boxes and the pipeline on top of the grid's bare window, the input box's change and
// the clicks bound straight to their handlers.
#include "support/GridWindow.h"
#include "text/TextBoxes.h"
#include "text/TextPipeline.h"

namespace support {

class TextWindow : public GridWindow {
public:
    TextWindow()
    {
        db = textboxes::createListingBox(this);
        txtASCii = textboxes::createLastCodeReadOut(this);
        txtLen = textboxes::createLengthReadOut(this);
        vText = textboxes::createInputBox(this);
        textboxes::addConsoleCopies(*vText, *vText);
        textboxes::addConsoleCopies(*db, *vText);
        pipeline = std::make_unique<TextPipeline>(TextBoxControls{*vText, *db, *txtLen, *txtASCii}, *grid, lastCellIndex);
        connect(vText, &QPlainTextEdit::textChanged, this, [this] { pipeline->vText_Change(); });
        connect(vec, &ImageCellArray::clicked, this, [this](int index) { pipeline->vec_Click(qint16(index)); });
        connect(Image1, &ImageCellArray::clicked, this, [this](int index) { pipeline->Image1_Click(qint16(index)); });
        vText->setFocus();
    }

    QPlainTextEdit *db;
    QLineEdit *txtASCii;
    QLineEdit *txtLen;
    QPlainTextEdit *vText;
    std::unique_ptr<TextPipeline> pipeline;
};

}  // namespace support
