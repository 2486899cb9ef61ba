#pragma once

// What assistive technology reads of an image-cell array: a table whose cells are named after
// what they show, or a group of buttons whose press action is a click. Only visible cells are
// exposed.
class ImageCellArray;

// Registers the interfaces for every ImageCellArray; the first array's constructor calls it.
void installImageCellArrayAccessibility();

// Only for a listener (QAccessible::isActive()): cell `index` shows something else.
void announceCellChange(ImageCellArray &cells, int index);
// Only for a listener: a cell was hidden or shown, so the exposed cells are others.
void announceCellsReordered(ImageCellArray &cells);
