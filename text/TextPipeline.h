#pragma once

#include "HeldDescriptions.h"
#include "WarningNotice.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <array>

class ImageCellArray;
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

// The text change pipeline that fills the boxes and draws the text into the preview grid, and the
// clicks that bring the palette's characters and the grid's cells to the input box.
class TextPipeline : public QObject {
    Q_OBJECT

public:
    // Binds the input box's change to vText_Change, the palette's clicks to vec_Click and the
    // grid's cells' clicks to Image1_Click through the error guard. The pipeline is the context of
    // those connections, so they go when it goes. `lastCellIndex` is the window's, read on every
    // change of the text.
    TextPipeline(const TextBoxControls &boxes, ImageCellArray &vec, PreviewGrid &grid, const qint16 &lastCellIndex,
                 QObject *parent);

    // After every change of the input box's text: its length always; for a text that fits the
    // grid also its listing, its glyphs and its last code. The input box's accessible description
    // then says which characters the preview shows as the red dot and which as "?", being outside
    // the code page, or that it draws none of a text too long for it; a listener hears that said
    // when it changes. Over the limit the last code, the listing and the grid describe themselves
    // as showing the text as it last fitted.
    void vText_Change();
    // Appends the character of palette image `index` to the input box.
    void vec_Click(qint16 index);
    // Selects in the input box the character drawn in cell `index`.
    void Image1_Click(qint16 index);

private:
    // Characters of a text that the preview cannot show as they are: how many, and where the
    // first few are, counted from 1. A description names no more than a listener can follow.
    struct Characters {
        static constexpr qsizetype kNamed = 10;
        qsizetype count = 0;
        std::array<qsizetype, kNamed> first{};
        void add(qsizetype position)
        {
            if (count < kNamed)
                first[size_t(count)] = position;
            ++count;
        }
    };

    // `undrawn` have no console glyph; `replaced` are outside the code page, drawn as "?".
    void describeUndrawn(const QString &text, const Characters &undrawn, const Characters &replaced);
    void describe(const QString &description);
    // "2 characters <many>: x at 4, 😀 at 6-7", naming the first few.
    static QString listed(const QString &text, const Characters &characters, const QString &one, const QString &many);

    TextBoxControls boxes_;
    PreviewGrid &grid_;
    const qint16 &lastCellIndex_;
    WarningNotice warnings_;
    HeldDescriptions held_;
};
