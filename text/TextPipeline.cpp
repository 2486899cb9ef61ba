/*
 * Turns each change of the input box into what the window shows. The length goes out first, and a
 * text over the limit stops there with only a new description and warning. Otherwise the text
 * becomes one code per position, from which the listing, the grid's glyphs and the last code are
 * filled, while the characters that cannot show as typed are collected for the accessible
 * description. Palette clicks enter the same path by appending to the box; cell clicks go back
 * from a cell to a selection.
 */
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
#include "SurrogatePairs.h"
#include "TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// How a character the preview cannot show is named: as itself, or by name where it shows nothing.
QString characterName(const QString &text, qsizetype index)
{
    const QChar character = text[index];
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
    // A half on its own is no character to show, so both are taken together.
    if (startsSurrogatePair(text, index))
        return text.mid(index, 2);
    // These draw nothing a reader could see, so the code stands in, padded to four digits: 0x7
    // gives "U+0007".
    if (character.category() == QChar::Other_Control || character.category() == QChar::Other_Format)
        return QStringLiteral("control character U+%1").arg(QString::number(character.unicode(), 16).toUpper().rightJustified(4, u'0'));
    return QString(character);
}

}  // namespace

// The boxes, the grid and the limit are kept as references, so they must outlive every change or
// click handled here.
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
    describeUndrawn(QString(), Characters(), Characters());
}

void TextPipeline::vText_Change()
{
    const qsizetype length = textbox::length(boxes_.vText);
    textbox::setReadOutText(boxes_.txtLen, QString::number(length));
    // Position p is drawn in cell p - 1, so with a limit of 399 a text of 399 fills cells 0 to
    // 398. Returning here leaves the listing, last code and grid as they were, hence the held
    // mark.
    if (length > lastCellIndex_) {
        describe(QStringLiteral("Over %1 characters: the preview does not draw the text").arg(lastCellIndex_));
        // The sentence is read back from the box, so describe() has to come first.
        warnings_.heard(WarningNotice::Warning::OverLimit, boxes_.vText.accessibleDescription());
        held_.setHeld(true, lastCellIndex_);
        return;
    }
    held_.setHeld(false, lastCellIndex_);

    // Only now is the text needed: a long text costs a keystroke no more than the box itself.
    const QString text = textbox::text(boxes_.vText);
    const QList<qint16> codes = ansiCodes(text);
    boxes_.db.setText(hexListing(codes));
    Characters undrawn;
    Characters replaced;
    for (qsizetype position = 1; position <= length; ++position) {
        const int glyph = glyphIndexForCode(codes[position - 1]);
        grid_.showGlyph(qint16(position - 1), qint16(glyph));
        // Each position lands in one list at most, the missing glyph taking precedence. The second
        // half of a surrogate pair is not added to the replaced ones, so a pair at 6 and 7 counts
        // once, at 6.
        if (glyph == glyphs::kFallbackGlyph)
            undrawn.add(position);
        else if (!isInCodePage(text[position - 1]) && !endsSurrogatePair(text, position - 1))
            replaced.add(position);
    }
    // The lambda owns a copy of the text, so it stays valid after this method returns.
    grid_.describeText(int(length), [text](int cell) { return characterName(text, cell); });
    // An empty text has no last code, and last() must not be called on an empty list.
    textbox::setReadOutText(boxes_.txtASCii, hexText(codes.isEmpty() ? std::nullopt : std::optional(codes.last())));
    describeUndrawn(text, undrawn, replaced);
    // A character outside the code page warns as one without a glyph does: neither shows as typed.
    warnings_.heard(undrawn.count > 0 || replaced.count > 0 ? WarningNotice::Warning::RedDot : WarningNotice::Warning::None,
                    boxes_.vText.accessibleDescription());
}

void TextPipeline::describeUndrawn(const QString &text, const Characters &undrawn, const Characters &replaced)
{
    if (undrawn.count == 0 && replaced.count == 0)
        return describe(QStringLiteral("All characters have console glyphs"));
    QStringList sentences;
    if (undrawn.count > 0)
        sentences << listed(text, undrawn, QStringLiteral("has no console glyph and shows as a red dot"),
                            QStringLiteral("have no console glyph and show as a red dot"));
    if (replaced.count > 0)
        sentences << listed(text, replaced, QStringLiteral("is not in the console's code page and shows as ?"),
                            QStringLiteral("are not in the console's code page and show as ?"));
    describe(sentences.join(QLatin1String("; ")));
}

QString TextPipeline::listed(const QString &text, const Characters &characters, const QString &one, const QString &many)
{
    QString sentence = characters.count == 1 ? QStringLiteral("1 character %1: ").arg(one)
                                             : QStringLiteral("%1 characters %2: ").arg(characters.count).arg(many);
    // The count may exceed the stored positions, so reading stops at kNamed: of 12 characters ten
    // are named, then "and 2 more" follows.
    const qsizetype named = std::min(characters.count, Characters::kNamed);
    for (qsizetype i = 0; i < named; ++i) {
        if (i > 0)
            sentence += QLatin1String(", ");
        const qsizetype index = characters.first[i] - 1;
        // Appended rather than passed through arg(), so a typed "%" is never taken for a
        // placeholder.
        sentence += characterName(text, index);
        sentence += QLatin1String(" at ");
        sentence += QString::number(index + 1);
        // A surrogate pair is one character in two positions, as the length counts it.
        if (startsSurrogatePair(text, index))
            sentence += u'-' + QString::number(index + 2);
    }
    if (characters.count > named)
        sentence += QLatin1String(", and ") + QString::number(characters.count - named) + QLatin1String(" more");
    return sentence;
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
    // Nothing else is refreshed here: the append fires the box's change signal, which runs
    // vText_Change.
    textbox::append(boxes_.vText, QString(characterForAnsiCode(code)));
}

void TextPipeline::Image1_Click(qint16 index)
{
    boxes_.vText.setFocus();
    // The cell number serves directly as the text offset; past the end of the text the selection
    // is empty.
    textbox::select(boxes_.vText, index, 1);
}
