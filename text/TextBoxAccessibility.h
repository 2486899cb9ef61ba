#pragma once

#include <QString>

class QFont;

// What assistive technology reads of the four text boxes: the standard line edit's and plain
// text edit's interfaces, except that the text's attributes are one run over the whole text. The
// standard ones report an empty run, and a screen reader reads a read-out only up to a run's end:
// "1" of "12". Registers the interfaces for every MultiLineTextBox and ReadOutBox. The first box's
// constructor calls it: an interface once made for a control is kept, so wherever a box is made,
// its own must be there before anyone can ask.
void installTextBoxAccessibility();

namespace textboxaccessibility {

// The attributes of the character at `offset` of a text of `length` characters drawn all in
// `font`, aligned left on the baseline, and the run they hold for: the whole text, or none (-1, -1)
// for an offset outside it.
QString wholeTextAttributes(const QFont &font, int offset, int length, int *startOffset, int *endOffset);

}  // namespace textboxaccessibility
