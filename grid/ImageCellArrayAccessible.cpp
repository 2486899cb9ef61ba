/*
 * Presents an image-cell array, which is a single widget, to assistive technology as a parent with
 * one child per visible cell. Qt calls the factory for an array and gets the parent interface,
 * which creates cell interfaces on demand and registers them with Qt. Two numberings meet here: a
 * cell's index in the array, which stays fixed, and its child number, which counts visible cells
 * only and shifts when one is hidden. The array's AccessibleAs setting is read on each request and
 * decides whether roles and interfaces are those of a table or of buttons. The announce functions
 * send the array's changes the other way, to a listener.
 */
#include "ImageCellArrayAccessible.h"

#include "ImageCellArray.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// One class serves both presentations; interface_cast offers the table-cell half or the action
// half. The pointer to the array is a QPointer, which turns null when the array is destroyed, so a
// cell interface that is still held then gives empty answers.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    CellAccessible(ImageCellArray *cells, int index) : cells_(cells), index_(index) {}

    int index() const { return index_; }

    bool isValid() const override { return cells_ && !cells_->isCellHidden(index_); }
    // A cell has no QObject of its own, so Qt cannot look its interface up by object; it is found
    // by the id it was registered under.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(cells_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!cells_)
            return {};
        switch (t) {
        case QAccessible::Name:
            return cells_->cellName(index_);
        case QAccessible::Description:
            return cells_->cellDescription(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!cells_)
            return {};
        const QRect geometry = cells_->cellGeometry(index_);
        // cellGeometry is in the coordinates of the array's parent, while mapToGlobal expects the
        // array's own, so the array's position is taken off first. For an array at (14, 21) with a
        // pitch of 28, cell 1 starts at (42, 21) in the parent and at (28, 0) in the array.
        return {cells_->mapToGlobal(geometry.topLeft() - cells_->pos()), geometry.size()};
    }

    QAccessible::Role role() const override { return isButton() ? QAccessible::Button : QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Covers the array as a whole; a single hidden cell shows up in isValid instead.
        state.invisible = !cells_ || !cells_->isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Must agree with role(): a button offers its press action and no table position, a table
        // cell the reverse.
        if (type == QAccessible::TableCellInterface && !isButton())
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface && isButton())
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cells_ ? cells_->latticePosition(index_).x() : -1; }
    int rowIndex() const override { return cells_ ? cells_->latticePosition(index_).y() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction()}; }
    // The same signal a mouse click raises, so the press runs through the click's own binding.
    void doAction(const QString &actionName) override
    {
        if (cells_ && actionName == pressAction())
            cells_->pressCell(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool isButton() const { return cells_ && cells_->accessibleAs() == ImageCellArray::AccessibleAs::Buttons; }

    QPointer<ImageCellArray> cells_;
    int index_;
};

class ImageCellArrayAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ImageCellArrayAccessible(ImageCellArray *cells) : QAccessibleWidget(cells) {}

    ~ImageCellArrayAccessible() override
    {
        // Registration made Qt the holder of the cell interfaces, so they are released by id and
        // not with delete.
        for (QAccessible::Id id : std::as_const(cellIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    ImageCellArray *cells() const { return static_cast<ImageCellArray *>(widget()); }

    // Created when first asked for and kept, so that a cell keeps its identity for a reader.
    QAccessibleInterface *cell(int index) const
    {
        // Callers pass on -1 for "no cell" from the array's lookups, so a bad index is an ordinary
        // case here. The range test must come first, because isCellHidden throws for an index
        // outside the array.
        if (index < 0 || index >= cells()->count() || cells()->isCellHidden(index))
            return nullptr;
        // The entry of a cell that gets hidden stays in the table, so the cell has the same
        // interface and id when it is shown again.
        if (const auto found = cellIds_.constFind(index); found != cellIds_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto *cell = new CellAccessible(cells(), index);
        cellIds_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // Asked each time: the interface may exist before the cells are described.
    QAccessible::Role role() const override
    {
        return cells()->accessibleAs() == ImageCellArray::AccessibleAs::Table ? QAccessible::Table : QAccessible::Grouping;
    }

    // The array keeps one count more than it has cells, so count() is a valid argument here. With
    // the palette's fallback image hidden, 81 cells give 80 children.
    int childCount() const override { return cells()->visibleCellsBefore(cells()->count()); }
    QAccessibleInterface *child(int child) const override { return cell(cells()->visibleCell(child)); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *found = dynamic_cast<const CellAccessible *>(child);
        // A cell of another array also passes the cast, but its index means nothing here;
        // comparing the parent rules it out.
        return found && found->parent() == this ? cells()->visibleCellsBefore(found->index()) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates. On a line shared by neighbours the array's own
        // rule decides, so a reader finds the same cell as a click.
        return cell(cells()->cellAt(cells()->mapFromGlobal(QPoint(x, y))));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The class always derives from the table interface, so it has to be withheld while the
        // cells are buttons.
        if (type == QAccessible::TableInterface && cells()->accessibleAs() == ImageCellArray::AccessibleAs::Table)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // Qt gives the row first, the lattice lookup takes the column first. On the preview with its
    // 40 columns, cellAt(1, 2) asks for column 2, row 1, which is cell 42.
    QAccessibleInterface *cellAt(int row, int column) const override { return cell(cells()->indexAtLattice(column, row)); }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return cells()->latticeSize().width(); }
    int rowCount() const override { return cells()->latticeSize().height(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Keyed by cell index, not child number, so hiding a cell does not shift the entries. Mutable
    // because the const lookups fill it.
    mutable QHash<int, QAccessible::Id> cellIds_;
};

QAccessibleInterface *imageCellArrayFactory(const QString &className, QObject *object)
{
    // Qt tries the names of an object's base classes too, so a class derived from ImageCellArray
    // is served as well. Null means that this factory does not handle the object.
    if (className == QLatin1String("ImageCellArray") && object && object->isWidgetType())
        return new ImageCellArrayAccessible(static_cast<ImageCellArray *>(object));
    return nullptr;
}

}  // namespace

void installImageCellArrayAccessibility()
{
    // The initializer of a local static runs once, so later arrays pass through here without
    // installing anything.
    static const bool installed = [] {
        QAccessible::installFactory(imageCellArrayFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCellChange(ImageCellArray &cells, int index)
{
    QAccessibleEvent event(&cells, QAccessible::NameChanged);
    // The event wants a child number, not a cell index: with cell 1 hidden, cell 2 is child 1. The
    // cell must be visible, since a hidden one would give the number of the next visible cell.
    event.setChild(cells.visibleCellsBefore(index));
    QAccessible::updateAccessibility(&event);
}

void announceCellsReordered(ImageCellArray &cells)
{
    QAccessibleEvent event(&cells, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}
