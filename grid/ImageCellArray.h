#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

// A control array of image cells on one lattice whose pitch may be smaller than a cell, so
// that neighbours share a pixel line. One widget paints all cells and turns a left-button
// click into clicked(index). Where cells overlap, the lower index lies on top, for painting
// and clicking alike. It never takes the keyboard focus.
//
// On a screen of higher density a cell draws the picture made for it, when there is one, and
// still covers exactly its cell size in device-independent pixels.
//
// Assistive technology sees the visible cells as the cells of a table of the lattice's rows and
// columns, or as buttons whose press action clicks them (grid/ImageCellArrayAccessible.h).
//
// Not a view over a model: the picture a cell holds is its only record, neighbours overlap by a
// line, which no item view lays out, and a QListView in icon mode over the same 400 pictures
// costs 7.3 M instructions a full paint, through a delegate per item, where this costs 2.0 M.
class ImageCellArray : public QWidget {
    Q_OBJECT

public:
    // Gives the picture made for a device pixel ratio, or a null image where there is none.
    using PictureForDensity = std::function<QImage(const QImage &picture, qreal devicePixelRatio)>;

    struct Lattice {
        QPoint origin;  // top-left of the cell in column 0, row 0, in the parent's coordinates
        QSize cellSize;
        QSize pitch;
    };

    enum class AccessibleAs { Table, Buttons };

    // A text about one cell, asked for only when it is shown or read.
    using CellText = std::function<QString(int index)>;
    struct CellTexts {
        CellText name;         // what the cell shows, for a screen reader
        CellText description;  // may be empty
        CellText toolTip;
    };

    // Cell i stands at lattice column cellPositions[i].x(), row cellPositions[i].y().
    ImageCellArray(const QString &name, const Lattice &lattice, std::vector<QPoint> cellPositions,
                   PictureForDensity pictureForDensity, QWidget *parent);

    int count() const { return int(cells_.size()); }

    // In the parent's coordinates, like QWidget::geometry().
    QRect cellGeometry(int index) const;
    // The cell a point of this widget belongs to, or -1 in a margin or on a hidden cell.
    int cellAt(QPoint position) const;

    QSize latticeSize() const { return latticeSize_; }  // columns x rows
    QPoint latticePosition(int index) const;
    // The cell at a lattice column and row, or -1 where none stands.
    int indexAtLattice(int column, int row) const;

    // An index outside the array is a RuntimeError.
    void setPicture(int index, const QImage &picture);
    const QImage &picture(int index) const;
    void setCellHidden(int index, bool hidden);
    bool isCellHidden(int index) const;
    // The visible cells in index order, as assistive technology counts them: how many visible
    // cells come before cell `index` (all of them for count()), and the cell that is the visible
    // one numbered `ordinal`, or -1.
    int visibleCellsBefore(int index) const { return visibleCellsBefore_[std::size_t(index)]; }
    int visibleCell(int ordinal) const;

    void describeCells(AccessibleAs presentation, CellTexts texts);
    AccessibleAs accessibleAs() const { return accessibleAs_; }
    QString cellName(int index) const;
    QString cellDescription(int index) const;
    // What a click on the cell does, for a press that does not come from the mouse.
    void pressCell(int index);

signals:
    void clicked(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Cell {
        QPoint latticePosition;
        QImage picture;
        qint64 pictureKey = 0;  // the picture's cache key, kept to compare without a call
        bool hidden = false;
    };

    void checkIndex(int index) const;
    QRect localRect(int index) const;
    static QString textOf(const CellText &text, int index);
    void updateCell(int index);
    void countVisibleCells();

    Lattice lattice_;
    PictureForDensity pictureForDensity_;
    std::vector<Cell> cells_;
    QSize latticeSize_;                // columns x rows that hold a cell
    std::vector<int> indexAtLattice_;  // row-major, -1 where no cell stands
    std::vector<int> visibleCellsBefore_;  // one more entry than cells, for the count of all
    std::vector<int> visibleCells_;
    int pressedCell_ = -1;     // the cell a release on it would click
    int firstPressCell_ = -1;  // the cell of the last single press
    AccessibleAs accessibleAs_ = AccessibleAs::Table;
    CellTexts texts_;
    QRect pendingUpdate_;  // what the next paint must cover
};
