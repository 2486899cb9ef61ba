#pragma once

// text/ owns the four text boxes (text/TextControls.h), the text change pipeline that fills them
// and draws the text into the preview grid, and the clicks that connect the palette and the grid
// to the input box. It uses grid/ and glyphs/ and nothing above them.
#include <QList>
#include <QString>
#include <QtGlobal>

class ListingBox;
class PreviewGrid;
class QLineEdit;
class QPlainTextEdit;

struct TextBoxControls {
    QPlainTextEdit &vText;
    ListingBox &db;
    QLineEdit &txtLen;
    QLineEdit &txtASCii;
};

class TextPipeline {
public:
    // `lastCellIndex` is the window's, read on every change of the text.
    TextPipeline(const TextBoxControls &boxes, PreviewGrid &grid, const qint16 &lastCellIndex);

    // After every change of the input box's text: its length always; for a text that fits the
    // grid also its listing, its glyphs and its last code. The input box's accessible description
    // then says which characters the preview shows as the red dot, or that it draws none of a
    // text too long for it.
    void vText_Change();
    // Appends the character of palette image `index` to the input box.
    void vec_Click(qint16 index);
    // Selects in the input box the character drawn in cell `index`.
    void Image1_Click(qint16 index);

private:
    // `undrawn`: the 1-based positions in `text` whose characters have no console glyph.
    void describeUndrawn(const QString &text, const QList<qsizetype> &undrawn);
    void describe(const QString &description);

    TextBoxControls boxes_;
    PreviewGrid &grid_;
    const qint16 &lastCellIndex_;
};
