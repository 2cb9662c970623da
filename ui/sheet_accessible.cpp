/*
 * Gives Qt's accessibility a table view of each SheetView. Qt's accessibility looks up
 * sheetAccessibleFactory for a view and gets a SheetTableAccessible, which wraps the view as a
 * widget. That table makes one SheetCellAccessible per place only when a reader asks for it,
 * registers it with QAccessible and keeps its id by place. Cells hold only the view and their
 * place, and read the text and the selection from the view at each call, so they follow the view
 * as it changes. SheetView's selectRow calls announceSelectedRow, which sends Selection and Focus
 * events through the table's cell for column 0 of the row.
 */
#include "ui/sheet_accessible.h"

#include "ui/sheet_window.h"
#include "ui/utf8_text.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace beltrix::ui {
namespace {

class SheetTableAccessible;

// One cell. Cells are made as the reader asks for them and kept, by their place, for as long as
// the table lives, so that each has one identity.
class SheetCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    SheetCellAccessible(SheetView* view, int row, int column)
        : view_(view), row_(row), column_(column) {}

    // Row and column are checked against the list at every call. A cell whose view has been
    // deleted is invalid, and its text and rect are then empty.
    bool isValid() const override {
        return view_ && row_ < view_->drawing().rowCount() &&
               column_ < int(view_->drawing().list().columnCount());
    }
    // A cell has no QObject of its own; the reader reaches the view through parent().
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    // Name and Value both give the cell's own text, line breaks included, unlike the one-line form
    // the drawing shows.
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) {
            return {};
        }
        return qtext(view_->drawing().list().cell(std::size_t(row_), std::size_t(column_)));
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Moves from the drawing's coordinates to the screen's. The row's rectangle is shifted by the
    // drawing's corner on the page, then back by the scroll position, and the viewport maps that
    // point to global coordinates; the size stays the row's.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect row = view_->drawing().rowRect(row_);
        const QRect onPage = row.translated(view_->drawingCorner());
        const QPoint inViewport = onPage.topLeft() - view_->scrolled();
        return {view_->viewport()->mapToGlobal(inViewport), row.size()};
    }

    // Only column 0 of the selected row reports the focus, and only while the view holds it. That
    // is the cell that announceSelectedRow sends the Focus event for.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = view_ && view_->selectedRow() == row_;
        state.focusable = true;
        state.focused = state.selected && view_->hasFocus() && column_ == 0;
        return state;
    }

    // A cell offers only the table-cell interface; any other type gets nullptr.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return view_ && view_->selectedRow() == row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // A QPointer, so a cell that outlives its view reads null and turns invalid.
    QPointer<SheetView> view_;
    int row_;
    int column_;
};

// The view's own interface, made by the factory. It keeps the ids of the cells it has registered
// and deletes them when it goes.
class SheetTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit SheetTableAccessible(SheetView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // Registered cells are held by QAccessible and found by id, so they are deleted by id when the
    // table ends.
    ~SheetTableAccessible() override {
        for (const QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    SheetView* view() const { return static_cast<SheetView*>(widget()); }
    int rows() const { return view()->drawing().rowCount(); }
    int columns() const { return int(view()->drawing().list().columnCount()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    // Children are the cells numbered row by row.
    int childCount() const override { return rows() * columns(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Index to place: with 5 columns, child 12 is row 12 / 5 = 2, column 12 % 5 = 2.
        return cellAt(index / columns(), index % columns());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only cells made here carry a row and a column; any other interface gets -1.
        if (const auto* cell = dynamic_cast<const SheetCellAccessible*>(child)) {
            return cell->rowIndex() * columns() + cell->columnIndex();
        }
        return -1;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return view()->accessibleName();
        }
        if (t == QAccessible::Description) { // the list's title lines
            QStringList lines;
            for (const std::string& line : view()->drawing().list().titleLines) {
                lines << qtext(line);
            }
            return lines.join(QLatin1Char('\n'));
        }
        return QAccessibleWidget::text(t);
    }

    // The table interface.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rows() || column < 0 || column >= columns()) {
            return nullptr;
        }
        // The cache key is the cell's index, row by row, worked out in 64 bits so that rows times
        // columns cannot overflow an int.
        const qint64 key = qint64(row) * columns() + column;
        auto found = cells_.constFind(key);
        if (found != cells_.constEnd()) {
            // A place already asked for returns the same interface, so the reader sees one
            // identity per cell.
            return QAccessible::accessibleInterface(*found);
        }
        auto* cell = new SheetCellAccessible(view(), row, column);
        // QAccessible takes the cell and gives back the id kept here; cells_ is mutable because
        // this lookup is const.
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columns()
                   ? qtext(view()->drawing().list().header[std::size_t(column)])
                   : QString();
    }
    // Rows are numbered from 1 for the reader.
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    // A selection is one whole row, so it holds every column's cell or none.
    int selectedCellCount() const override { return view()->selectedRow() < 0 ? 0 : columns(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return view()->selectedRow() < 0 ? 0 : 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int column = 0; view()->selectedRow() >= 0 && column < columns(); ++column) {
            cells << cellAt(view()->selectedRow(), column);
        }
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        return view()->selectedRow() < 0 ? QList<int>() : QList<int>{view()->selectedRow()};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return view()->selectedRow() == row; }
    // The view turns a row outside the list into no selection, so the result is false for such a
    // row.
    bool selectRow(int row) override {
        view()->selectRow(row);
        return view()->selectedRow() == row;
    }
    bool selectColumn(int) override { return false; }
    // Clears the selection only when it is that row; for any other row the answer is still true.
    bool unselectRow(int row) override {
        if (view()->selectedRow() == row) {
            view()->selectRow(-1);
        }
        return true;
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable QHash<qint64, QAccessible::Id> cells_;
};

} // namespace

// Qt asks each installed factory with the object's class name. Only a SheetView widget gets a
// table here; for any other object the factory returns nullptr.
QAccessibleInterface* sheetAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("beltrix::ui::SheetView") && object && object->isWidgetType()) {
        return new SheetTableAccessible(static_cast<SheetView*>(object));
    }
    return nullptr;
}

void announceSelectedRow(SheetView* view, int row) {
    // Without an active reader nothing is built, so selecting rows makes no interfaces. A cleared
    // selection (-1) is not announced.
    if (!QAccessible::isActive() || row < 0) {
        return;
    }
    // The cast accepts only a table this file made; cellAt is needed to reach the row's first
    // cell.
    auto* table = dynamic_cast<SheetTableAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (table == nullptr) {
        return;
    }
    // The row is announced through its first cell, the one whose state reports the focus.
    QAccessibleInterface* cell = table->cellAt(row, 0);
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    // The focus is announced only while the view holds the keyboard focus; otherwise the reader
    // hears only the selection.
    if (view->hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace beltrix::ui
