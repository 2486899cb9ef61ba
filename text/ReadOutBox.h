#pragma once

#include <QLineEdit>

// A single-line text box that shows a number or a hex code: a standard line edit that copies its
// frame from a picture (ReadOutFrameStyle).
class ReadOutBox : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOutBox(QWidget *parent = nullptr);
};
