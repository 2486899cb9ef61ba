#pragma once

#include <QWidget>

class ImageCellArray;
class ListingBox;
class PreviewGrid;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TextPipeline;

// The program's window: its controls at fixed places on a layout that scrolls where the screen is
// too small for it, and the objects that handle their events.
class Quennix : public QWidget {
    Q_OBJECT

public:
    // Creates the window hidden, with all its controls; every palette image holds its glyph.
    explicit Quennix(QWidget *parent = nullptr);

    void Form_Load();
    // Shows the window with its frame centred on the screen's available area, as large as the
    // layout or as fits, with the focus in the input box.
    void showCentred();

    PreviewGrid &previewGrid() { return *grid_; }
    TextPipeline &textPipeline() { return *pipeline_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls(QWidget *content);
    void bindHandlers();
    void placeOnScreen();
    void fitScrollArea();

    QScrollArea *scroller_ = nullptr;
    ListingBox *db_ = nullptr;
    QLineEdit *txtASCii_ = nullptr;
    QLineEdit *txtLen_ = nullptr;
    QPushButton *cmdClear_ = nullptr;
    QPushButton *cmdTest_ = nullptr;
    QPlainTextEdit *vText_ = nullptr;
    ImageCellArray *vec_ = nullptr;
    ImageCellArray *Image1_ = nullptr;
    PreviewGrid *grid_ = nullptr;
    TextPipeline *pipeline_ = nullptr;
};
