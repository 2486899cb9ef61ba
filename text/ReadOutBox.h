#pragma once

#include <QLineEdit>

// A single-line text box that shows a number or a hex code: a standard line edit that paints all
// of itself, so that nothing behind it is drawn again when it changes, and copies its frame from a
// picture (text/ReadOutFrameStyle.h).
class ReadOutBox : public QLineEdit {
public:
    explicit ReadOutBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
