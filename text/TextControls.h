#pragma once

class ListingBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The four text boxes, each created on `window` at its place, with its name, font, scroll bars,
// initial text, and the name, description and tooltip that explain it; the window creates them
// in its own layout order.
namespace textcontrols {

// `vText`: the input box, empty.
QPlainTextEdit *createInputBox(QWidget *window);
// `db`: the listing box, with its heading.
ListingBox *createListingBox(QWidget *window);
// `txtLen` and `txtASCii`: the read-outs of the length and of the last code, both "0", in the
// window's default font.
QLineEdit *createLengthReadOut(QWidget *window);
QLineEdit *createLastCodeReadOut(QWidget *window);

}  // namespace textcontrols
