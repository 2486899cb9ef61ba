#pragma once

class ImageCellArray;
class QWidget;

// The palette `vec`: the 80 character glyphs as a code chart of five rows of 16 (a row holds the
// codes that share their high hex digit), and the fallback glyph's image in a sixth row under
// the last column. Every image holds its glyph's picture from its creation on.
namespace glyphpalette {

// Created on `window` at its place, each character image with a tooltip naming its code, what it
// shows and the key that types it ("0x61 arrow pointing up, key a"); a screen reader finds buttons
// named like the tooltips without the key ("0x41 capital letter A").
ImageCellArray *create(QWidget *window);

// The fallback glyph stands for no character to type.
void hideFallbackImage(ImageCellArray &vec);

}  // namespace glyphpalette
