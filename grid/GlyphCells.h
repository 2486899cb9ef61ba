#pragma once

#include "ImageCellArray.h"

#include <QPoint>
#include <QString>

#include <vector>

class QWidget;

// Preview cells and palette images alike: glyph pictures of 29 x 36 on a pitch of 28 x 35, one
// pixel less, so that neighbours share a line. Cell i stands at lattice column
// positions[i].x(), row positions[i].y(), from `origin` in the window; each draws the picture
// made for its screen's density.
ImageCellArray *createGlyphCells(const QString &name, QPoint origin, std::vector<QPoint> positions, QWidget *window);

// `count` cells in rows of `columns`, left to right and then down.
std::vector<QPoint> positionsInRows(int count, int columns);

// A character glyph's code and short name, as a tooltip or a screen reader says it: "0x41 capital
// letter A"; the common name first where there is one: "0x67 copyright sign, letter C inside a ring".
QString glyphCodeAndName(int glyph);

// The key that types a character glyph's character ("A", "Space"), and the glyph named with it, as
// the palette's tooltip says it: "0x61 arrow pointing up, key a".
QString glyphKey(int glyph);
QString glyphCodeNameAndKey(int glyph);
