#pragma once

#include <QWidget>

class ImageCellArray;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The main window. Its handlers are defined beside the controls they serve: the load handler
// here, the grid's in grid/, the text boxes' in text/.
class Quennix : public QWidget {
    Q_OBJECT

public:
    // Creates the window hidden, with all its controls; every palette image holds its glyph.
    explicit Quennix(QWidget *parent = nullptr);

    void Form_Load();
    // Shows the window centred on its screen with the focus in the input box.
    void showCentred();

    // grid/
    void showGlyph(qint16 cell, qint16 glyph);
    void cmdClear_Click();
    void cmdTest_Click();

    // text/
    void vText_Change();
    void vec_Click(qint16 index);
    void Image1_Click(qint16 index);

private:
    void createControls();
    void bindHandlers();
    // Shows the blank glyph in cells 0 to `lastCell`, in that order.
    void blankCells(qint16 lastCell);

    QPlainTextEdit *db = nullptr;
    QLineEdit *txtASCii = nullptr;
    QLineEdit *txtLen = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdTest = nullptr;
    QPlainTextEdit *vText = nullptr;
    ImageCellArray *vec = nullptr;
    ImageCellArray *Image1 = nullptr;
};
