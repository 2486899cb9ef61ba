#pragma once

#include "MultiLineTextBox.h"

class QRegion;

// The listing box: a multi-line box whose text the program rewrites after every keystroke, its
// lines ending after whole entries (ListingLayout). A new text replaces only what differs from the
// old one and repaints only from the first changed entry on, down to the last line that changed,
// where the standard box would lay out and repaint all of itself.
class ListingBox : public MultiLineTextBox {
    Q_OBJECT

public:
    explicit ListingBox(QWidget *parent = nullptr);

    // As textbox::setText: the change signal fires only when the text differs.
    void setText(const QString &text);

private:
    QRegion staleFrom(int position, bool restStays, const QString &newText) const;
};
