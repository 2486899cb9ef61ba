#include "TextPipeline.h"

#include "CodePage.h"
#include "ConsoleCodes.h"
#include "ErrorGuard.h"
#include "GlyphTable.h"
#include "HexText.h"
#include "ImageCellArray.h"
#include "Int16.h"
#include "ListingBox.h"
#include "PreviewGrid.h"
#include "TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

// How a character without a glyph is named: as itself, or by name where it shows nothing.
QString characterName(QChar character)
{
    switch (character.unicode()) {
    case 0x09:
        return QStringLiteral("tab");
    case 0x0A:
        return QStringLiteral("line feed");
    case 0x0D:
        return QStringLiteral("carriage return");
    case 0xA0:
        return QStringLiteral("no-break space");
    case 0xAD:
        return QStringLiteral("soft hyphen");
    default:
        break;
    }
    if (character.category() == QChar::Other_Control || character.category() == QChar::Other_Format)
        return QStringLiteral("control character U+%1").arg(QString::number(character.unicode(), 16).toUpper().rightJustified(4, u'0'));
    return QString(character);
}

}  // namespace

TextPipeline::TextPipeline(const TextBoxControls &boxes, ImageCellArray &vec, PreviewGrid &grid,
                           const qint16 &lastCellIndex, QObject *parent)
    : QObject(parent), boxes_(boxes), grid_(grid), lastCellIndex_(lastCellIndex), warnings_(boxes.vText, this),
      held_({&boxes.txtASCii, &boxes.db, &grid.cells()})
{
    connect(&boxes_.vText, &QPlainTextEdit::textChanged, this, guarded([this] { vText_Change(); }));
    connect(&vec, &ImageCellArray::clicked, this, guarded<int>([this](int index) { vec_Click(qint16(index)); }));
    connect(&grid.cells(), &ImageCellArray::clicked, this,
            guarded<int>([this](int index) { Image1_Click(qint16(index)); }));
    // The input box is created empty.
    describeUndrawn(QString(), Undrawn());
}

void TextPipeline::vText_Change()
{
    const qsizetype length = textbox::length(boxes_.vText);
    textbox::setReadOutText(boxes_.txtLen, QString::number(length));
    if (length > lastCellIndex_) {
        describe(QStringLiteral("Over %1 characters: the preview does not draw the text").arg(lastCellIndex_));
        warnings_.heard(WarningNotice::Warning::OverLimit, boxes_.vText.accessibleDescription());
        held_.setHeld(true, lastCellIndex_);
        return;
    }
    held_.setHeld(false, lastCellIndex_);

    // Only now is the text needed: a long text costs a keystroke no more than the box itself.
    const QString text = textbox::text(boxes_.vText);
    const QList<qint16> codes = ansiCodes(text);
    boxes_.db.setText(hexListing(codes));
    Undrawn undrawn;
    for (qsizetype position = 1; position <= length; ++position) {
        const int glyph = glyphIndexForCode(codes[position - 1]);
        grid_.showGlyph(qint16(position - 1), qint16(glyph));
        if (glyph == glyphs::kFallbackGlyph)
            undrawn.add(position);
    }
    grid_.describeText(int(length), [text](int cell) { return characterName(text[cell]); });
    textbox::setReadOutText(boxes_.txtASCii, hexText(codes.isEmpty() ? std::nullopt : std::optional(codes.last())));
    describeUndrawn(text, undrawn);
    warnings_.heard(undrawn.count > 0 ? WarningNotice::Warning::RedDot : WarningNotice::Warning::None,
                    boxes_.vText.accessibleDescription());
}

void TextPipeline::describeUndrawn(const QString &text, const Undrawn &undrawn)
{
    if (undrawn.count == 0)
        return describe(QStringLiteral("All characters have console glyphs"));
    QString description = undrawn.count == 1
                            ? QStringLiteral("1 character has no console glyph and shows as a red dot: ")
                            : QString::number(undrawn.count) + QLatin1String(" characters have no console glyph and show as a red dot: ");
    const qsizetype named = std::min(undrawn.count, Undrawn::kNamed);
    for (qsizetype i = 0; i < named; ++i) {
        if (i > 0)
            description += QLatin1String(", ");
        description += characterName(text[undrawn.first[i] - 1]);
        description += QLatin1String(" at ");
        description += QString::number(undrawn.first[i]);
    }
    if (undrawn.count > named)
        description += QLatin1String(", and ") + QString::number(undrawn.count - named) + QLatin1String(" more");
    describe(description);
}

void TextPipeline::describe(const QString &description)
{
    // Set only when it changes: every change is announced to a listener.
    if (boxes_.vText.accessibleDescription() != description)
        boxes_.vText.setAccessibleDescription(description);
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
