#pragma once

// A sheet's list drawn as the operators' printed lists look: small black type on white, a light
// title band, the note lines, a light heading band and thin rules. Only the part asked for is
// drawn, so a list of a million rows draws as fast as one of twenty.

#include "lists/sheet_list.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QPainter;

namespace beltrix::ui {

// How a sheet draws its built-in list: the size of the picture it fills, how far below the top
// the title band starts, and each column's share of the width. A longer list makes the sheet
// taller; a list of other columns shares the width by what its cells hold.
struct SheetLook {
    QSize size;
    int topInset;
    std::array<int, 8> weights; // 0 beyond the last column
};

class SheetDrawing {
public:
    SheetDrawing(std::shared_ptr<const lists::SheetList> list, const SheetLook& look);

    static constexpr int rowHeight = 18;
    static const QColor selection; // the band under a selected row

    QSize size() const { return size_; }
    int rowCount() const;
    const lists::SheetList& list() const { return *list_; }
    std::shared_ptr<const lists::SheetList> sharedList() const { return list_; }

    QRect rowRect(int row) const;
    int rowAt(QPoint at) const; // -1 where no row is
    // The cell's whole text where the drawing cut it short; empty where it shows all of it.
    QString cutText(QPoint at) const;

    // Draws the part of the sheet in `part`, in the drawing's own coordinates.
    void draw(QPainter& painter, const QRect& part, int selectedRow) const;

private:
    int columnAt(int x) const;

    std::shared_ptr<const lists::SheetList> list_;
    int topInset_;
    QSize size_;
    QString title_;
    std::vector<QString> notes_;
    std::vector<int> edges_; // the columns' left edges and the last one's right edge
    std::vector<Qt::Alignment> alignments_;
    int headingTop_;
    int bodyTop_;
};

} // namespace beltrix::ui
