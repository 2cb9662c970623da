#pragma once

// The reference sheets: seventeen windows, each showing one list the operators look things up in
// (lists/sheets.h says where each list comes from). A sheet draws its list as the printed lists
// look, at the size and in the place of the picture the sheet showed before it had lists, so
// that it opens as it always did; a longer list scrolls further. A click selects a row, Ctrl+C
// copies it as cells, and a right-click also offers to export the list as CSV. A sheet's list is
// read when its window opens and freed when the window closes.

#include "lists/sheets.h"
#include "ui/find_box.h"
#include "ui/main_window_layout.h"
#include "ui/sheet_drawing.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class QLabel;

namespace beltrix::ui {

struct SheetSpec {
    Sheet sheet;
    std::string_view name; // the window's name and title, as "Form11"
    QSize clientSize;      // at opening
    bool centred;          // otherwise the window system places it
    SheetLook look;        // how its list is drawn
    // The box the list is drawn in, or none when it is drawn on the window's background. A box
    // smaller than the drawing grows to show all of it.
    std::optional<QRect> box;
    // A second, tiny box showing the same list.
    std::optional<QRect> smallBox;
    // What the list holds, for screen readers.
    std::string_view description;
};

// In the order of the Sheet enumeration: sheetSpecs[i].sheet is Sheet(i).
extern const std::array<SheetSpec, sheetCount> sheetSpecs;

inline const SheetSpec& sheetSpec(Sheet sheet) {
    return sheetSpecs[static_cast<std::size_t>(sheet)];
}

// The window's client area is one frameless view onto the sheet's page: the list drawn on the
// background or in its boxes, where the table puts them. Scroll bars come up only while part of
// the page is out of view. Besides the arrows and Page Up/Page Down, Home and End take the sheet
// to its top and its bottom.
class SheetView : public QAbstractScrollArea {
    Q_OBJECT

public:
    SheetView(const SheetSpec& spec, SheetDrawing drawing, QWidget* parent);

    const SheetDrawing& drawing() const { return drawing_; }
    QSize pageSize() const { return page_.size(); }
    // Where the drawing's top-left corner lies on the page, and the window's corner at opening.
    QPoint drawingCorner() const { return drawingAt_; }
    QPoint windowCorner() const { return windowCorner_; }
    QRect boxOnPage() const { return box_; }           // empty: drawn on the background
    QRect smallBoxOnPage() const { return smallBox_; } // empty: none
    QPoint scrolled() const;

    int selectedRow() const { return selectedRow_; }
    void selectRow(int row); // -1: none
    // Scrolls until the row stands in the middle of the view, its sheet's left edge in view.
    void scrollToRow(int row);

signals:
    void copyRequested();
    void exportRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateScrollBars();
    int rowUnder(QPoint inViewport) const;

    SheetDrawing drawing_;
    QRect page_;          // the page's extent, from (0, 0)
    QRect box_;           // on the page
    QRect smallBox_;      // on the page
    QPoint drawingAt_;    // on the page
    QPoint windowCorner_; // on the page
    int selectedRow_ = -1;
};

class SheetWindow : public QWidget {
    Q_OBJECT

public:
    SheetWindow(const SheetSpec& spec, lists::LoadedList loaded);

    SheetView* view() const { return view_; }
    // The one-line notice of a list file that could not be shown; null when there is none.
    QLabel* notice() const { return notice_; }
    // Where the list came from (its rows are the drawing's).
    const lists::LoadedList& loaded() const { return loaded_; }

    // The selected row's cells separated by tabs, as spreadsheets paste them; empty when no
    // row is selected.
    QString selectedRowAsCells() const;
    void copySelectedRow() const;
    void exportList();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Sheet sheet_;
    lists::LoadedList loaded_;
    QLabel* notice_ = nullptr;
    SheetView* view_;
};

// At most one window per sheet. Showing a sheet creates its window, reading its list, or brings
// the open one to the front. The windows have no owner: they outlive whoever showed them. The
// sheets share one find box: Ctrl+F opens it from any window that was given the find keys, and
// F3 and Shift+F3 go to its next and previous hit.
class Sheets : public QObject {
    Q_OBJECT

public:
    explicit Sheets(lists::SheetFolders folders, QObject* parent = nullptr);
    ~Sheets() override;

    SheetWindow* show(Sheet sheet);
    SheetWindow* show(std::size_t index) { return show(static_cast<Sheet>(index)); }
    // Shows the sheet scrolled to the row, the row selected.
    SheetWindow* showRow(Sheet sheet, std::size_t row);
    SheetWindow* window(std::size_t index) const { return windows_[index]; }
    const lists::SheetFolders& folders() const { return folders_; }

    // Opens the find box, or brings it to the front with its text selected.
    FindBox* showFind();
    FindBox* findBox() const { return findBox_; }
    // F3 (by 1) and Shift+F3 (by -1): the next or previous hit; the find box when it has none.
    void findNext(int by);
    // Ctrl+F, F3 and Shift+F3 in the window.
    void addFindKeys(QWidget* window);

private:
    lists::SheetFolders folders_;
    std::array<QPointer<SheetWindow>, sheetSpecs.size()> windows_;
    QPointer<FindBox> findBox_;
};

} // namespace beltrix::ui
