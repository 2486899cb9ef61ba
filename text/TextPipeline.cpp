#include "text/TextPipeline.h"

#include "glyphs/GlyphTable.h"
#include "grid/PreviewGrid.h"
#include "text/CodePage.h"
#include "text/Int16.h"
#include "text/ListingBox.h"
#include "text/TextBox.h"
#include "text/TextRules.h"

#include <QLineEdit>
#include <QPlainTextEdit>


TextPipeline::TextPipeline(const TextBoxControls &boxes, PreviewGrid &grid, const qint16 &lastCellIndex)
    : boxes_(boxes), grid_(grid), lastCellIndex_(lastCellIndex)
{
}

void TextPipeline::vText_Change()
{
    const qsizetype length = textbox::length(boxes_.vText);
    textbox::setReadOutText(boxes_.txtLen, QString::number(length));
    if (length > lastCellIndex_)
        return;

    // Only now is the text needed: a long text costs a keystroke no more than the box itself.
    const QList<qint16> codes = ansiCodes(textbox::text(boxes_.vText));
    boxes_.db.setText(hexListing(codes));
    for (qsizetype position = 1; position <= length; ++position)
        grid_.showGlyph(qint16(position - 1), qint16(glyphIndexForCode(codes[position - 1])));
    textbox::setReadOutText(boxes_.txtASCii, hexText(codes.isEmpty() ? std::nullopt : std::optional(codes.last())));
}

void TextPipeline::vec_Click(qint16 index)
{
    const qint16 code = checkedAdd(index, glyphs::kFirstCode);
    textbox::append(boxes_.vText, QString(characterForAnsiCode(code)));
}

void TextPipeline::Image1_Click(qint16 index)
{
    boxes_.vText.setFocus();
    textbox::select(boxes_.vText, index, 1);
}
