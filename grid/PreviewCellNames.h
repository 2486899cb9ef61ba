#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// What a screen reader hears of each preview cell. The picture stays the only record of what a
// cell shows; the text that the pipeline drew last tells a listener what the picture stands for:
// a space from an empty cell, the character behind a red dot, a cell past the end of the text.
class PreviewCellNames {
public:
    explicit PreviewCellNames(int cells) : notText_(std::size_t(cells)) {}

    // Names the character drawn in a cell of the text drawn last.
    using CharacterName = std::function<QString(int cell)>;

    // The pipeline has drawn cells 0 to `length` - 1 from a text.
    void textDrawn(int length, CharacterName characterName);
    // Clear or Test has drawn `cell`: no text's character is in it now.
    void otherDrawn(int cell) { notText_[std::size_t(cell)] = true; }

    // "0x48 capital letter H", "space", "x, no console glyph", "empty", or "0x48 capital letter
    // H, left from an earlier text"; nothing for a cell with no picture.
    QString name(int cell, const QImage &picture) const;

private:
    int length_ = 0;
    CharacterName characterName_;
    std::vector<bool> notText_;  // true: the cell holds what Clear or Test drew
};
