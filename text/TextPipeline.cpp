#include "text/TextPipeline.h"

#include "glyphs/GlyphTable.h"
#include "grid/PreviewGrid.h"
#include "text/CodePage.h"
#include "text/Int16.h"
#include "text/TextBox.h"
#include "text/TextRules.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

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
    const QString text = textbox::text(boxes_.vText);
    textbox::setText(boxes_.db, hexListing(text));
    std::optional<qint16> code;
    for (qsizetype position = 1; position <= length; ++position) {
        code = ansiCode(text[position - 1]);
        grid_.showGlyph(qint16(position - 1), qint16(glyphIndexForCode(*code)));
    }
    // The same code again would only repaint the read-out and drop a selection in it.
    if (const QString lastCode = hexText(code); boxes_.txtASCii.text() != lastCode)
        textbox::setReadOutText(boxes_.txtASCii, lastCode);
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
