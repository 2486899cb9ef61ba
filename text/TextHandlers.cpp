#include "app/Int16.h"
#include "app/Module1.h"
#include "app/Quennix.h"
#include "glyphs/GlyphTable.h"
#include "text/CodePage.h"
#include "text/TextBox.h"
#include "text/TextRules.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

void Quennix::vText_Change()
{
    const qsizetype length = textbox::length(*vText);
    txtLen->setText(QString::number(length));
    if (length > Module1::lastCellIndex)
        return;

    // Only now is the text needed: a long text costs a keystroke no more than the box itself.
    const QString text = textbox::text(*vText);
    textbox::setText(*db, hexListing(text));
    std::optional<qint16> code;
    for (qsizetype position = 1; position <= length; ++position) {
        code = ansiCode(text[position - 1]);
        showGlyph(qint16(position - 1), qint16(glyphIndexForCode(*code)));
    }
    // The same code again would only repaint the read-out and drop a selection in it.
    if (const QString lastCode = hexText(code); txtASCii->text() != lastCode)
        txtASCii->setText(lastCode);
}

void Quennix::vec_Click(qint16 index)
{
    const qint16 code = checkedAdd(index, glyphs::kFirstCode);
    textbox::append(*vText, QString(characterForAnsiCode(code)));
}

void Quennix::Image1_Click(qint16 index)
{
    vText->setFocus();
    textbox::select(*vText, index, 1);
}
