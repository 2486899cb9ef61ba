#include "ImageCellArray.h"

#include "ImageCellArrayAccessible.h"
#include "RuntimeError.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

#include <algorithm>
#include <functional>

ImageCellArray::ImageCellArray(const QString &name, const Lattice &lattice, std::vector<QPoint> cellPositions,
                               PictureForDensity pictureForDensity, QWidget *parent)
    : QWidget(parent), lattice_(lattice), pictureForDensity_(std::move(pictureForDensity))
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    installImageCellArrayAccessibility();

    int columns = 0, rows = 0;
    for (QPoint position : cellPositions) {
        cells_.push_back({position, {}, 0, false});
        // The lattice is as large as the highest column and row need: a last cell at column 15,
        // row 5 gives 16 x 6. Positions must not be negative, since they become an index into the
        // lookup below.
        columns = std::max(columns, position.x() + 1);
        rows = std::max(rows, position.y() + 1);
    }
    latticeSize_ = {columns, rows};
    // Row-major, so with 16 columns the cell at column 2, row 1 sits at entry 18. If two cells
    // were given one position, the higher index would keep the entry and the other would be
    // neither painted nor hit.
    indexAtLattice_.assign(std::size_t(columns * rows), -1);
    for (int index = 0; index < count(); ++index) {
        const QPoint p = cells_[std::size_t(index)].latticePosition;
        indexAtLattice_[std::size_t(p.y() * columns + p.x())] = index;
    }
    countVisibleCells();

    // The last column and row have no neighbour to share their final line with. Cells of 29 x 36
    // on a pitch of 28 x 35 leave 1 x 1 over, so 16 columns need 16 * 28 + 1 = 449 pixels.
    const QSize overlap = lattice.cellSize - lattice.pitch;
    setGeometry(QRect(lattice.origin, QSize(columns * lattice.pitch.width() + overlap.width(),
                                            rows * lattice.pitch.height() + overlap.height())));
}

// In this widget's own coordinates and without an index check, so callers must pass an existing
// cell. On a pitch of 28 a 29 wide cell in column 2 covers x 56 to 84, and column 3 starts at 84
// again.
QRect ImageCellArray::localRect(int index) const
{
    const QPoint p = cells_[std::size_t(index)].latticePosition;
    return {QPoint(p.x() * lattice_.pitch.width(), p.y() * lattice_.pitch.height()), lattice_.cellSize};
}

QRect ImageCellArray::cellGeometry(int index) const
{
    checkIndex(index);
    return localRect(index).translated(pos());
}

QPoint ImageCellArray::latticePosition(int index) const
{
    checkIndex(index);
    return cells_[std::size_t(index)].latticePosition;
}

int ImageCellArray::indexAtLattice(int column, int row) const
{
    if (column < 0 || row < 0 || column >= latticeSize_.width() || row >= latticeSize_.height())
        return -1;
    return indexAtLattice_[std::size_t(row * latticeSize_.width() + column)];
}

int ImageCellArray::cellAt(QPoint position) const
{
    if (position.x() < 0 || position.y() < 0)
        return -1;
    // A point on a shared line belongs to the cells on both sides of it; the lowest visible index wins.
    const int column = position.x() / lattice_.pitch.width();
    // The division finds the last cell that starts at or before the point; the one before it may
    // still reach that far. For x = 28 on a pitch of 28 and a width of 29, columns 0 and 1 both
    // contain the point. Looking back one step is enough while a cell is at most two pitches long.
    const int row = position.y() / lattice_.pitch.height();
    int best = -1;
    for (int c = column - 1; c <= column; ++c) {
        for (int r = row - 1; r <= row; ++r) {
            const int index = indexAtLattice(c, r);
            // A hidden cell is passed over, so a line it shares still belongs to its visible
            // neighbour.
            if (index < 0 || cells_[std::size_t(index)].hidden || !localRect(index).contains(position))
                continue;
            if (best < 0 || index < best)
                best = index;
        }
    }
    return best;
}

void ImageCellArray::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw RuntimeError(QStringLiteral("Control array element '%1' doesn't exist in %2").arg(index).arg(objectName()));
}

void ImageCellArray::setPicture(int index, const QImage &picture)
{
    checkIndex(index);
    Cell &cell = cells_[std::size_t(index)];
    // The same shared picture again changes no pixel, and every keystroke sets every cell of the
    // text: skipping its repaint saves 1.19 M of 6.55 M instructions at the append at 398
    // characters and 0.94 M of 1.84 M at a click on Clear. A null picture's key is 0.
    const qint64 key = picture.cacheKey();
    if (key != 0 && key == cell.pictureKey)
        return;
    cell.picture = picture;
    cell.pictureKey = key;
    // The picture is stored even while the cell is hidden, so that showing the cell later draws
    // the latest one; setCellHidden asks for that repaint.
    if (cell.hidden)
        return;
    updateCell(index);
    // Without a listener no event is built: saves 0.35 M of 9.10 M instructions at the front
    // insert of 398 characters.
    if (QAccessible::isActive())
        announceCellChange(*this, index);
}

// Changing the cells at lattice places (0, 0) and (1, 1), 29 x 36 on a pitch of 28 x 35, leaves
// one pending rectangle of 57 x 71.
void ImageCellArray::updateCell(int index)
{
    // One rectangle for all cells changed before the next paint: a region of many rectangles
    // costs more to build and makes every cell's copy a clipped one. Saves 5.61 M of 14.36 M
    // instructions at the front insert of 398 characters, 0.40 M of 1.27 M at a click on Test.
    pendingUpdate_ |= localRect(index);
    update(pendingUpdate_);
}

const QImage &ImageCellArray::picture(int index) const
{
    checkIndex(index);
    return cells_[std::size_t(index)].picture;
}

void ImageCellArray::setCellHidden(int index, bool hidden)
{
    checkIndex(index);
    cells_[std::size_t(index)].hidden = hidden;
    // The counts must be rebuilt before the announcement, because a listener may answer it by
    // asking for the children, which are numbered by these counts.
    countVisibleCells();
    updateCell(index);
    if (QAccessible::isActive())
        announceCellsReordered(*this);
}

// Builds both directions of the numbering in one pass. With four cells and cell 1 hidden, the
// visible cells are 0, 2, 3 and the counts before each cell are 0, 1, 1, 2, followed by the total
// 3.
void ImageCellArray::countVisibleCells()
{
    visibleCells_.clear();
    visibleCellsBefore_.clear();
    for (int index = 0; index < count(); ++index) {
        visibleCellsBefore_.push_back(int(visibleCells_.size()));
        if (!cells_[std::size_t(index)].hidden)
            visibleCells_.push_back(index);
    }
    visibleCellsBefore_.push_back(int(visibleCells_.size()));
}

int ImageCellArray::visibleCell(int ordinal) const
{
    return ordinal >= 0 && ordinal < int(visibleCells_.size()) ? visibleCells_[std::size_t(ordinal)] : -1;
}

bool ImageCellArray::isCellHidden(int index) const
{
    checkIndex(index);
    return cells_[std::size_t(index)].hidden;
}

void ImageCellArray::describeCells(AccessibleAs presentation, CellTexts texts)
{
    accessibleAs_ = presentation;
    texts_ = std::move(texts);
}

QString ImageCellArray::textOf(const CellText &text, int index)
{
    // Calling an empty std::function throws, so a text that was not supplied reads as an empty
    // string.
    return text ? text(index) : QString();
}

QString ImageCellArray::cellName(int index) const
{
    checkIndex(index);
    return textOf(texts_.name, index);
}

QString ImageCellArray::cellDescription(int index) const
{
    checkIndex(index);
    return textOf(texts_.description, index);
}

void ImageCellArray::pressCell(int index)
{
    checkIndex(index);
    // A hidden cell cannot be clicked with the mouse, so a press from elsewhere raises no signal
    // for it either.
    if (!cells_[std::size_t(index)].hidden)
        emit clicked(index);
}

bool ImageCellArray::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int index = cellAt(help->pos());
    const QString toolTip = index >= 0 ? textOf(texts_.toolTip, index) : QString();
    if (!toolTip.isEmpty()) {
        // The cell's rectangle makes the tip vanish once the pointer leaves this cell, although
        // the pointer is still on the same widget.
        QToolTip::showText(help->globalPos(), toolTip, this, localRect(index));
    } else {
        QToolTip::hideText();
        // Ignoring the event lets the parent widget offer a tip of its own.
        event->ignore();
    }
    return true;
}

void ImageCellArray::paintEvent(QPaintEvent *event)
{
    // Reset first: the rectangle gathered so far is being painted now, and later changes start a
    // new one.
    pendingUpdate_ = QRect();
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Only the lattice columns and rows the region touches; a cell reaches one pitch back.
    const QRect asked = event->region().boundingRect();
    // This may start one column early: from x = 56, (56 - 29) / 28 gives column 0 although only
    // column 1 reaches the point. The intersection test below drops such extras.
    const int firstColumn = std::max(0, (asked.left() - lattice_.cellSize.width()) / lattice_.pitch.width());
    const int lastColumn = std::min(latticeSize_.width() - 1, asked.right() / lattice_.pitch.width());
    const int firstRow = std::max(0, (asked.top() - lattice_.cellSize.height()) / lattice_.pitch.height());
    const int lastRow = std::min(latticeSize_.height() - 1, asked.bottom() / lattice_.pitch.height());
    // Highest index first, so that the lower index ends up on top of a shared line.
    std::vector<int> indices;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (const int index = indexAtLattice(column, row); index >= 0)
                indices.push_back(index);
        }
    }
    std::sort(indices.begin(), indices.end(), std::greater<>());
    for (const int index : indices) {
        const Cell &cell = cells_[std::size_t(index)];
        const QRect rect = localRect(index);
        if (cell.hidden || cell.picture.isNull() || !event->region().intersects(rect))
            continue;
        QImage picture = cell.picture;
        // The maker is asked only when the cell's own picture has another density. If it returns a
        // null image, the cell's picture stays and is scaled below.
        if (ratio != picture.devicePixelRatio() && pictureForDensity_) {
            if (QImage madeForDensity = pictureForDensity_(cell.picture, ratio); !madeForDensity.isNull())
                picture = madeForDensity;
        }
        // At equal density the picture is drawn pixel for pixel from its corner; otherwise it is
        // stretched smoothly to fill exactly the cell's rectangle.
        if (qFuzzyCompare(picture.devicePixelRatio(), ratio)) {
            painter.drawImage(rect.topLeft(), picture);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(rect), picture);
        }
    }
}

void ImageCellArray::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is down forgets the pending cell, which cancels
    // the click.
    pressedCell_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    firstPressCell_ = pressedCell_;
}

void ImageCellArray::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The pending cell is cleared before the signal goes out, so one press gives at most one
    // click. Releasing on a different cell gives none.
    const int pressed = std::exchange(pressedCell_, -1);
    if (pressed >= 0 && cellAt(event->position().toPoint()) == pressed)
        emit clicked(pressed);
}

// The toolkit makes a second press soon after and near the first a double-click. On the same cell
// it raises no second click; on a neighbour it is a press of its own.
void ImageCellArray::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int cell = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    // After a click on cell 3, a double-click event on 3 leaves nothing pending and its release is
    // silent, while one on cell 4 makes 4 pending and its release clicks it.
    pressedCell_ = cell != firstPressCell_ ? cell : -1;
}
