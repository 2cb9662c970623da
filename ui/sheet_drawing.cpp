/*
 * Lays out and paints one list as a table. The constructor fixes the whole layout once: the title
 * and note lines, the column edges taken from the look's weights or from what the cells hold, the
 * tops of the heading and the rows, and the size of the drawing. draw() then paints only the rows
 * that meet the part it is given. rowAt, columnAt and cutText map a point back to a row, a column
 * and a cell's text. Every coordinate is in the drawing's own space, with (0, 0) at its top-left
 * corner. The list is held by a shared pointer.
 */
#include "ui/sheet_drawing.h"

#include "ui/utf8_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace beltrix::ui {
namespace {

// Layout sizes in pixels; rowHeight is in the header.
constexpr int sideMargin = 10;
constexpr int bottomMargin = 6;
constexpr int titleHeight = 28;
constexpr int noteHeight = 17;
constexpr int gapBelowNotes = 4;
constexpr int headingHeight = 22;
constexpr int cellPadding = 5;

const QColor titleBand(0xd6, 0xe0, 0xec);
const QColor headingBand(0xec, 0xf0, 0xf5);
const QColor innerRule(0x8c, 0x8c, 0x8c);
const QColor outerRule(0x3a, 0x3a, 0x3a);
const QColor ink(0x10, 0x10, 0x10);

// Columns of numbers, codes and dates stand right or centred, by their heading; all others left.
struct HeadingAlignment {
    std::string_view heading;
    Qt::Alignment alignment;
};
// Each entry is matched exactly against a column's heading text; a heading not listed here stands
// left.
constexpr HeadingAlignment headingAlignments[] = {
    {"S.No", Qt::AlignRight},           {"Time slots", Qt::AlignHCenter},
    {"Bandwidth", Qt::AlignRight},      {"VLAN", Qt::AlignHCenter},
    {"DSLAM VLAN", Qt::AlignHCenter},   {"Exch. code", Qt::AlignHCenter},
    {"Commissioned", Qt::AlignHCenter},
};

Qt::Alignment alignmentOf(std::string_view heading) {
    for (const HeadingAlignment& known : headingAlignments) {
        if (known.heading == heading) {
            return known.alignment;
        }
    }
    return Qt::AlignLeft;
}

// All text is set in this face at a pixel size, so the widths measured here match what draw() puts
// down.
QFont sansFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A cell's text on one line: line breaks inside a cell show as blanks.
QString shownCell(std::string_view cell) {
    QString text = qtext(cell);
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// The widest a column's heading or cells need, judged on the first rows.
std::vector<int> naturalWidths(const lists::SheetList& list) {
    const QFontMetrics heading(sansFont(12, true));
    const QFontMetrics body(sansFont(12));
    // Only the first 500 rows are measured, so a long list costs no more to lay out. A wider cell
    // further down is cut short with an ellipsis when drawn.
    constexpr std::size_t rowsJudged = 500;
    std::vector<int> widths;
    for (std::size_t column = 0; column < list.columnCount(); ++column) {
        int width = heading.horizontalAdvance(qtext(list.header[column]));
        for (std::size_t row = 0; row < std::min(list.rowCount(), rowsJudged); ++row) {
            width = std::max(width, body.horizontalAdvance(shownCell(list.cell(row, column))));
        }
        // Each column is capped at 600 pixels of text, then gets the padding on both sides and a
        // pixel for its rule: a heading 80 pixels wide over narrower cells gives 91.
        widths.push_back(std::min(width, 600) + 2 * cellPadding + 1);
    }
    return widths;
}

} // namespace

const QColor SheetDrawing::selection(0xc4, 0xdc, 0xf4);

SheetDrawing::SheetDrawing(std::shared_ptr<const lists::SheetList> list, const SheetLook& look)
    : list_(std::move(list)), topInset_(look.topInset) {
    const lists::SheetList& l = *list_;
    // The first title line becomes the title band and the rest the note lines. A list with no
    // title lines has an empty title and no notes.
    if (!l.titleLines.empty()) {
        title_ = qtext(l.titleLines.front());
        for (std::size_t i = 1; i < l.titleLines.size(); ++i) {
            notes_.push_back(qtext(l.titleLines[i]));
        }
    }
    std::vector<int> weights(look.weights.begin(), look.weights.end());
    // The weights end at the first 0: landlineColumns leaves 34, 28, 19, 19.
    weights.erase(std::find(weights.begin(), weights.end(), 0), weights.end());
    int width = look.size.width();
    // When the weights don't match the list's columns, the columns take their natural widths
    // instead. The drawing then widens to hold them all, but never narrows below the look's width.
    if (weights.size() != l.columnCount()) {
        weights = naturalWidths(l);
        width =
            std::max(width, std::accumulate(weights.begin(), weights.end(), 0) + 2 * sideMargin);
    }
    const int inner = width - 2 * sideMargin;
    // At least 1, so that a list with no columns never divides by zero.
    const int totalWeight = std::max(1, std::accumulate(weights.begin(), weights.end(), 0));
    // Column edges are rounded from the running sum so that the last column meets the frame.
    edges_.push_back(sideMargin);
    int runningWeight = 0;
    for (std::size_t column = 0; column < weights.size(); ++column) {
        runningWeight += weights[column];
        // For a landline list 537 wide, inner is 517 and the weights make 100, giving edges 10,
        // 185, 330, 428 and 527. The last edge is always sideMargin + inner.
        edges_.push_back(sideMargin + inner * runningWeight / totalWeight);
        alignments_.push_back(alignmentOf(l.header[column]));
    }
    // With topInset 10 and two note lines, the heading starts at 10 + 28 + 2 × 17 + 4 = 76 and the
    // rows at 98.
    headingTop_ = topInset_ + titleHeight + int(notes_.size()) * noteHeight + gapBelowNotes;
    bodyTop_ = headingTop_ + headingHeight;
    // Worked out in 64 bits, since a very long list times 18 pixels can pass an int. The look's
    // height is a minimum: a longer list makes the drawing taller.
    const qint64 needed = qint64(bodyTop_) + qint64(rowCount()) * rowHeight + bottomMargin;
    size_ = QSize(width, int(std::max<qint64>(look.size.height(), needed)));
}

int SheetDrawing::rowCount() const {
    return int(list_->rowCount());
}

QRect SheetDrawing::rowRect(int row) const {
    // Spans from the first column's left edge to the last column's right edge.
    return {edges_.front(), bodyTop_ + row * rowHeight, edges_.back() - edges_.front(), rowHeight};
}

// Points above the rows, or left or right of the columns, miss. With rows starting at 98, y = 138
// is row (138 − 98) / 18 = 2; past the last row is also -1.
int SheetDrawing::rowAt(QPoint at) const {
    if (at.y() < bodyTop_ || at.x() < edges_.front() || at.x() >= edges_.back()) {
        return -1;
    }
    const int row = (at.y() - bodyTop_) / rowHeight;
    return row < rowCount() ? row : -1;
}

// An x on an edge belongs to the column on its right; before the first edge or from the last edge
// on, the result is -1.
int SheetDrawing::columnAt(int x) const {
    for (std::size_t column = 0; column + 1 < edges_.size(); ++column) {
        if (x >= edges_[column] && x < edges_[column + 1]) {
            return int(column);
        }
    }
    return -1;
}

QString SheetDrawing::cutText(QPoint at) const {
    const int row = rowAt(at);
    const int column = columnAt(at.x());
    if (row < 0 || column < 0) {
        return {};
    }
    const std::string_view cell = list_->cell(std::size_t(row), std::size_t(column));
    const QString shown = shownCell(cell);
    // The room is the column less its padding on both sides, the same width drawCell cuts the text
    // to.
    const int room = edges_[column + 1] - edges_[column] - 2 * cellPadding;
    const bool cut = QFontMetrics(sansFont(12)).horizontalAdvance(shown) > room;
    // The whole text comes back when it is wider than the room, or when line breaks were turned
    // into blanks, since the drawn line then differs from the cell.
    return cut || shown != qtext(cell) ? qtext(cell) : QString();
}

void SheetDrawing::draw(QPainter& painter, const QRect& part, int selectedRow) const {
    // Everything is bracketed by save and restore, so the caller's painter comes back as it was.
    painter.save();
    // Intersecting keeps any clip the caller set, such as a box's inside, and adds the part to it.
    painter.setClipRect(part, Qt::IntersectClip);
    painter.fillRect(part, Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Rules are drawn without antialiasing, so one-pixel lines fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);

    const int left = edges_.front();
    const int width = edges_.back() - left;
    const int columns = int(edges_.size()) - 1;

    // The title and the notes are drawn only when the part reaches above the heading.
    if (part.top() < headingTop_) {
        const QRect titleRect(left, topInset_, width, titleHeight);
        painter.fillRect(titleRect, titleBand);
        painter.setPen(outerRule);
        // Shrunk by a pixel so that the outline stays inside titleRect.
        painter.drawRect(titleRect.adjusted(0, 0, -1, -1));
        painter.setPen(ink);
        painter.setFont(sansFont(15, true));
        painter.drawText(titleRect, Qt::AlignCenter, title_);
        painter.setFont(sansFont(11));
        int y = topInset_ + titleHeight;
        for (const QString& note : notes_) {
            painter.drawText(QRect(left + 2, y, width - 4, noteHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, note);
            y += noteHeight;
        }
    }

    // The text is cut with an ellipsis on the right to fit the padded cell, and centred in its
    // height.
    auto drawCell = [&](const QRect& cell, const QString& text, Qt::Alignment alignment) {
        const QRect inside = cell.adjusted(cellPadding, 0, -cellPadding, 0);
        const QString fitted =
            painter.fontMetrics().elidedText(text, Qt::ElideRight, inside.width());
        painter.drawText(inside, int(alignment | Qt::AlignVCenter), fitted);
    };

    painter.setPen(ink);
    // The heading is drawn on every call; the clip keeps what falls outside the part from showing.
    painter.fillRect(QRect(left, headingTop_, width, headingHeight), headingBand);
    painter.setFont(sansFont(12, true));
    for (int column = 0; column < columns; ++column) {
        const QRect cell(edges_[column], headingTop_, edges_[column + 1] - edges_[column],
                         headingHeight);
        drawCell(cell, qtext(list_->header[std::size_t(column)]), alignments_[std::size_t(column)]);
    }

    // Only the rows in the part, with a row's neighbours for the rules between them.
    const int rows = rowCount();
    // With rows from 98, a part from y 200 to 400 draws rows 102 / 18 − 1 = 4 through 302 / 18 + 1
    // = 17, clamped to the list. A part above the rows gives a negative start, clamped to 0.
    const int first = std::clamp((part.top() - bodyTop_) / rowHeight - 1, 0, rows);
    // An empty list makes last −1, so no row is drawn.
    const int last =
        rows == 0 ? -1 : std::clamp((part.bottom() - bodyTop_) / rowHeight + 1, 0, rows - 1);
    const int bottom = bodyTop_ + rows * rowHeight;
    // The band goes under the row before its text, and only when the selected row is among those
    // drawn; -1 never is.
    if (selectedRow >= first && selectedRow <= last) {
        painter.fillRect(rowRect(selectedRow), selection);
    }
    painter.setFont(sansFont(12));
    for (int row = first; row <= last; ++row) {
        const int top = bodyTop_ + row * rowHeight;
        for (int column = 0; column < columns; ++column) {
            const QRect cell(edges_[column], top, edges_[column + 1] - edges_[column], rowHeight);
            drawCell(cell, shownCell(list_->cell(std::size_t(row), std::size_t(column))),
                     alignments_[std::size_t(column)]);
        }
    }

    painter.setPen(innerRule);
    // An inner rule lies on each row's top edge from row 1 on. Row 0's top is the darker rule
    // under the heading, drawn below.
    for (int row = std::max(first, 1); row <= last; ++row) {
        const int line = bodyTop_ + row * rowHeight;
        painter.drawLine(left, line, left + width - 1, line);
    }
    // Column rules and the frame's sides run only through the part, a pixel beyond it each way,
    // never above the heading or below the last row.
    const int ruleTop = std::max(headingTop_, part.top() - 1);
    const int ruleBottom = std::min(bottom, part.bottom() + 1);
    for (int column = 1; column < columns; ++column) {
        painter.drawLine(edges_[column], ruleTop, edges_[column], ruleBottom);
    }
    painter.setPen(outerRule);
    // The rule between the heading and the rows is drawn on every call, within the clip.
    painter.drawLine(left, bodyTop_, left + width - 1, bodyTop_);
    // The frame around the heading and the rows, drawn as its four sides within the part.
    if (part.top() <= headingTop_) {
        painter.drawLine(left, headingTop_, left + width - 1, headingTop_);
    }
    // The bottom side is drawn only where the part reaches it.
    if (part.bottom() >= bottom && part.top() <= bottom) {
        painter.drawLine(left, bottom, left + width - 1, bottom);
    }
    painter.drawLine(left, ruleTop, left, ruleBottom);
    painter.drawLine(left + width - 1, ruleTop, left + width - 1, ruleBottom);
    painter.restore();
}

} // namespace beltrix::ui
