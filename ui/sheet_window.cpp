/*
 * Builds the windows that show the reference sheets and keeps one window per sheet. sheetSpecs
 * gives each sheet its window name, client size, centring, look, optional boxes and description. A
 * SheetView lays the drawing on a scrollable page, bare or inside a sunken box, sometimes with a
 * second small box over it. The view also selects rows with the mouse and keys, and shows cut-off
 * text as tips. SheetWindow puts a view under an optional notice, binds the close and copy keys,
 * and copies or exports the list. Sheets opens or brings back each sheet's window, owns the find
 * box and binds F3 and Shift+F3 on every window.
 */
#include "ui/sheet_window.h"

#include "lists/csv_writer.h"
#include "ui/find_box.h"
#include "ui/sheet_accessible.h"
#include "ui/utf8_text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace beltrix::ui {

namespace {

// How each kind of list is drawn: the picture it fills, the title band's distance from the top,
// and each column's share of the width.
SheetLook look(int width, int height, std::array<int, 8> weights, int topInset = 10) {
    // The title band starts 10 pixels from the top unless topInset says otherwise.
    return {QSize(width, height), topInset, weights};
}
// Each kind of list has its own weights; the unused tail of each array is 0, which ends the
// weights in SheetDrawing.
constexpr std::array<int, 8> landlineColumns{34, 28, 19, 19};
constexpr std::array<int, 8> mobileColumns{8, 27, 14, 26, 25};
constexpr std::array<int, 8> mplsColumns{13, 8, 9, 28, 14, 28};
constexpr std::array<int, 8> nodeDslamColumns{6, 19, 8, 21, 16, 14, 16};
constexpr std::array<int, 8> dslamListColumns{8, 32, 16, 24, 20};
constexpr std::array<int, 8> switchColumns{6, 20, 20, 18, 20, 16};

} // namespace

// Each sheet's window is named as in the program BELTRIX replaces ("Form11", ...): the name is its
// window title, which operators know it by.
// clang-format off
const std::array<SheetSpec, sheetCount> sheetSpecs = {{
    {Sheet::OfficersLandlineAToM, "Form11", {304, 202}, false, look(537, 2264, landlineColumns), std::nullopt, std::nullopt,
     "Landline telephone list of the officers, A to M: designation or section, name, office and residence numbers"},
    {Sheet::OfficersLandlineMToS, "Form12", {304, 202}, false, look(505, 1344, landlineColumns), std::nullopt, std::nullopt,
     "Landline telephone list of the officers, M to S: designation or section, name, office and residence numbers"},
    {Sheet::OfficersLandlineSToZ, "Form13", {304, 202}, false, look(505, 630, landlineColumns), std::nullopt, std::nullopt,
     "Landline telephone list of the officers, S to Z: designation or section, name, office and residence numbers"},
    {Sheet::OfficersMobileAToJ, "Form2", {304, 202}, false, look(598, 659, mobileColumns), QRect(120, 24, 601, 505), std::nullopt,
     "Mobile telephone list of the officers, A to J: number, designation, section and mobile number"},
    {Sheet::OfficersMobileJToM, "Form8", {304, 202}, true, look(598, 865, mobileColumns), std::nullopt, std::nullopt,
     "Mobile telephone list of the officers, J to M: number, designation, section and mobile number"},
    {Sheet::OfficersMobileNToR, "Form9", {304, 202}, true, look(598, 740, mobileColumns), std::nullopt, std::nullopt,
     "Mobile telephone list of the officers, N to R: number, designation, section and mobile number"},
    {Sheet::OfficersMobileSToZ, "Form10", {304, 202}, false, look(779, 577, mobileColumns), std::nullopt, std::nullopt,
     "Mobile telephone list of the officers, S to Z: number, designation, section and mobile number"},
    {Sheet::MplsAToC, "Form14", {304, 202}, true, look(1069, 589, mplsColumns), QRect(0, 48, 1089, 593), QRect(40, 16, 17, 1),
     "Leased-circuit (MPLS) customers A to C: interface, time slots, bandwidth, customer name, IP address and remarks"},
    {Sheet::MplsCToH, "Form15", {304, 202}, false, look(1070, 593, mplsColumns), QRect(0, 40, 1081, 601), std::nullopt,
     "Leased-circuit (MPLS) customers C to H: interface, time slots, bandwidth, customer name, IP address and remarks"},
    {Sheet::MplsHToM, "Form16", {304, 202}, false, look(1069, 600, mplsColumns), QRect(0, 16, 1081, 609), std::nullopt,
     "Leased-circuit (MPLS) customers H to M: interface, time slots, bandwidth, customer name, IP address and remarks"},
    {Sheet::MplsMToS, "Form17", {304, 202}, false, look(1070, 1160, mplsColumns), QRect(0, 40, 1105, 721), std::nullopt,
     "Leased-circuit (MPLS) customers M to S: interface, time slots, bandwidth, customer name, IP address and remarks"},
    {Sheet::MplsSToZ, "Form18", {304, 202}, false, look(1070, 480, mplsColumns), QRect(0, 112, 1073, 481), std::nullopt,
     "Leased-circuit (MPLS) customers S to Z: interface, time slots, bandwidth, customer name, IP address and remarks"},
    // Its box starts above the window, hiding the drawing's top 14 rows, so its title starts lower.
    {Sheet::VeloraP2Dslams, "Form3", {304, 202}, false, look(853, 736, nodeDslamColumns, 24), QRect(80, -16, 881, 753), std::nullopt,
     "DSLAMs connected to the aggregation node VELORA-P2: site, VLAN, interface, IP address, vendor and commissioning date"},
    {Sheet::RaskP2Dslams, "Form19", {670, 452}, false, look(853, 496, nodeDslamColumns), QRect(48, 40, 873, 489), std::nullopt,
     "DSLAMs connected to the aggregation node RASK-P2: site, VLAN, interface, IP address, vendor and commissioning date"},
    {Sheet::MpDslams, "Form4", {304, 202}, false, look(571, 514, dslamListColumns), QRect(208, 112, 577, 513), std::nullopt,
     "Numbered list of the MP DSLAMs: site with its port count, exchange code, IP address and DSLAM VLAN"},
    {Sheet::ThreeMDslams, "Form5", {304, 202}, false, look(681, 626, dslamListColumns), QRect(232, 64, 617, 641), std::nullopt,
     "Numbered list of the 3M project DSLAMs: site, exchange code, IP address and DSLAM VLAN"},
    {Sheet::OtherSwitches, "Form6", {304, 202}, false, look(960, 720, switchColumns), std::nullopt, QRect(48, 32, 41, 9),
     "Ring switches: equipment, exchange, IP address, make and commissioning date"},
}};
// clang-format on

namespace {

constexpr int border = 2; // a box's sunken edge, on each side

// Gives freed heap pages back to the system under glibc; on other platforms it does nothing.
void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// A box smaller than the drawing grows until it shows all of it, its corner where the table puts
// it; a box already large enough keeps its size.
QRect grownToShow(const QRect& box, const QSize& drawing) {
    // Form2's box, 601 by 505, over a 598 by 659 drawing grows to 602 by 663: the drawing plus the
    // sunken edge on each side.
    return {box.topLeft(), box.size().expandedTo(drawing + QSize(2 * border, 2 * border))};
}

// A cell as spreadsheets paste it: quoted where it holds a tab, a line break or a quote.
QString pastedCell(std::string_view cell) {
    // A plain cell is pasted as it is. A cell holding a tab, a line break or a quote is wrapped in
    // quotes with each inner quote doubled, so a"b pastes as "a""b".
    QString text = qtext(cell);
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('"'))) {
        return text;
    }
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

SheetView::SheetView(const SheetSpec& spec, SheetDrawing drawing, QWidget* parent)
    : QAbstractScrollArea(parent), drawing_(std::move(drawing)) {
    // A static's initializer runs once in the process, so the first view installs the factory and
    // later views do not.
    static const bool readable = (QAccessible::installFactory(sheetAccessibleFactory), true);
    Q_UNUSED(readable);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Any part of the page the drawing doesn't cover shows the button face colour.
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setAutoFillBackground(true);
    // Where everything lies, in the window's coordinates at opening. The small second box keeps
    // its size: grown, it would lay a second copy of the sheet over the first.
    const std::optional<QRect> box =
        spec.box ? std::optional(grownToShow(*spec.box, drawing_.size())) : std::nullopt;
    // The page must cover the box, or the bare drawing when there is no box, together with the
    // small box.
    QRect extent = box ? *box : QRect(QPoint(0, 0), drawing_.size());
    if (spec.smallBox) {
        extent |= *spec.smallBox;
    }
    // The page starts at the extent's corner where that lies above or left of the window. Take
    // Form3's box at (80, −16), 881 by 753: it gives pageCorner (0, −16), windowCorner_ (0, 16)
    // and a page 961 by 753. The box then moves to (80, 0) and the drawing to (82, 2).
    const QPoint pageCorner(std::min(0, extent.left()), std::min(0, extent.top()));
    windowCorner_ = -pageCorner;
    page_ = QRect(0, 0, extent.right() + 1 - pageCorner.x(), extent.bottom() + 1 - pageCorner.y());
    if (box) {
        box_ = box->translated(windowCorner_);
        // The drawing starts just inside the box's sunken edge.
        drawingAt_ = box_.topLeft() + QPoint(border, border);
    } else {
        // Without a box the drawing lies at the window's corner on the page.
        drawingAt_ = windowCorner_;
    }
    if (spec.smallBox) {
        smallBox_ = spec.smallBox->translated(windowCorner_);
    }
    // One arrow step down moves by one row.
    verticalScrollBar()->setSingleStep(SheetDrawing::rowHeight);
    horizontalScrollBar()->setSingleStep(20);
    // The ranges are set first, so the values set below are not clamped to an empty range.
    updateScrollBars();
    // The sheet opens on the window's corner, even where the page reaches further up or left.
    horizontalScrollBar()->setValue(windowCorner_.x());
    verticalScrollBar()->setValue(windowCorner_.y());
}

// The page point shown at the viewport's top-left corner.
QPoint SheetView::scrolled() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The room the page has: the whole area, less a scroll bar's breadth each way the page needs one.
void SheetView::updateScrollBars() {
    const QSize area = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // The two bars depend on each other: a vertical bar narrows the room and may call for a
    // horizontal one, and the reverse. Deciding across, then down given across, then across again
    // given down settles both.
    bool across = page_.width() > area.width();
    const bool down = page_.height() > (across ? area.height() - barHeight : area.height());
    across = page_.width() > (down ? area.width() - barWidth : area.width());
    const QSize room(area.width() - (down ? barWidth : 0),
                     area.height() - (across ? barHeight : 0));
    // Each range lets the page's far edge reach the room's edge; a page no larger than the room
    // doesn't scroll that way.
    horizontalScrollBar()->setRange(0, std::max(0, page_.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, page_.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The room changes with the size, so the ranges are set again after the base class has laid
    // out the bars.
    updateScrollBars();
}

void SheetView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint offset = scrolled();
    const QRect exposed = event->rect().translated(offset); // on the page
    // From here on the painter works in page coordinates.
    painter.translate(-offset);
    // Draws the drawing inside a box's sunken edge, then the edge itself. The drawing is clipped
    // to the inside and given only the part that is both exposed and within the drawing, in its
    // own coordinates.
    auto drawIn = [&](const QRect& box, int selected) {
        const QRect inside = box.adjusted(border, border, -border, -border);
        // A box too small to have an inside draws only its edge.
        if (inside.isValid() && inside.intersects(exposed)) {
            painter.save();
            painter.setClipRect(inside);
            const QPoint corner = inside.topLeft();
            painter.translate(corner);
            const QRect part =
                (inside & exposed).translated(-corner) & QRect(QPoint(0, 0), drawing_.size());
            if (part.isValid()) {
                drawing_.draw(painter, part, selected);
            }
            painter.restore();
        }
        painter.save();
        painter.setClipRect(box); // a box draws nothing outside itself, however thin it is
        qDrawShadePanel(&painter, box, palette(), true, border);
        painter.restore();
    };
    // With no box, the drawing lies bare on the page at drawingAt_.
    if (box_.isEmpty()) {
        const QRect part = exposed & QRect(drawingAt_, drawing_.size());
        if (part.isValid()) {
            painter.save();
            painter.translate(drawingAt_);
            drawing_.draw(painter, part.translated(-drawingAt_), selectedRow_);
            painter.restore();
        }
    } else {
        drawIn(box_, selectedRow_);
    }
    if (!smallBox_.isEmpty()) {
        // The small box shows the drawing again with no selection. It is drawn last, so it lies
        // over the main drawing.
        drawIn(smallBox_, -1);
    }
}

// Maps a point from the viewport to the page, then into the drawing. A point outside the drawn
// area, or on the small box, hits no row.
int SheetView::rowUnder(QPoint inViewport) const {
    const QPoint onPage = inViewport + scrolled();
    const QRect drawn = box_.isEmpty() ? QRect(drawingAt_, drawing_.size())
                                       : box_.adjusted(border, border, -border, -border);
    if (!drawn.contains(onPage) || smallBox_.contains(onPage)) {
        return -1;
    }
    return drawing_.rowAt(onPage - drawingAt_);
}

void SheetView::selectRow(int row) {
    // Selecting the row already selected does nothing, so nothing is repainted or announced again.
    if (row == selectedRow_) {
        return;
    }
    // Only the old and the new row repaint, each a pixel taller at top and bottom so that the
    // rules on their edges are redrawn too.
    const auto repaintRow = [&](int which) {
        if (which >= 0) {
            const QRect onPage = drawing_.rowRect(which).translated(drawingAt_);
            viewport()->update(onPage.translated(-scrolled()).adjusted(0, -1, 0, 1));
        }
    };
    repaintRow(selectedRow_);
    // A row outside the list clears the selection.
    selectedRow_ = row >= 0 && row < drawing_.rowCount() ? row : -1;
    repaintRow(selectedRow_);
    announceSelectedRow(this, selectedRow_);
}

// Centres the row in the view's height; the scroll bar clamps the value near the page's ends.
void SheetView::scrollToRow(int row) {
    const QRect onPage = drawing_.rowRect(row).translated(drawingAt_);
    verticalScrollBar()->setValue(onPage.center().y() - viewport()->height() / 2);
    // A row wider than the part in view starts at the view's left edge, with the table's edge.
    const int across = horizontalScrollBar()->value();
    // Scrolls across only when the row doesn't fit wholly in view. Going 10 pixels before the
    // row's left edge brings in the drawing's side margin.
    if (onPage.left() < across || onPage.right() >= across + viewport()->width()) {
        horizontalScrollBar()->setValue(std::max(0, onPage.left() - 10));
    }
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    // With a row selected, Up and Down move the selection, keeping it in view.
    const bool upOrDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // This applies only with a row selected and no modifier; otherwise Up and Down scroll as the
    // base class does.
    if (upOrDown && selectedRow_ >= 0 && event->modifiers() == Qt::NoModifier) {
        // Clamped, so Down on the last row or Up on the first stays put and selectRow then does
        // nothing.
        const int next = std::clamp(selectedRow_ + (event->key() == Qt::Key_Down ? 1 : -1), 0,
                                    drawing_.rowCount() - 1);
        selectRow(next);
        const QRect onPage = drawing_.rowRect(next).translated(drawingAt_);
        QScrollBar* down = verticalScrollBar();
        // Scrolls only as far as needed to bring the row wholly into view, up or down.
        if (onPage.top() < down->value()) {
            down->setValue(onPage.top());
        } else if (onPage.bottom() >= down->value() + viewport()->height()) {
            down->setValue(onPage.bottom() + 1 - viewport()->height());
        }
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The context menu's key on desktops whose keyboards have no Menu key, as the Menu key
        // itself opens it: in the middle of the view.
        const QPoint middle = viewport()->rect().center();
        // The menu event is built here and passed straight to the handler, not sent through Qt.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle,
                               viewport()->mapToGlobal(middle));
        contextMenuEvent(&menu);
    } else if (event->key() == Qt::Key_Home) {
        // Home and End jump to the page's top and bottom; the selection stays as it is.
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void SheetView::mousePressEvent(QMouseEvent* event) {
    // The right button selects too, so the menu's Copy acts on the row under the pointer. A click
    // away from every row clears the selection.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        selectRow(rowUnder(event->position().toPoint()));
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void SheetView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Copy and Export only emit signals; SheetWindow, which connects them, does the work.
    QAction* copy = menu.addAction(tr("&Copy"), this, &SheetView::copyRequested);
    // The shortcut only shows in the menu; the window's own Copy shortcut handles the key.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectedRow_ >= 0);
    menu.addAction(tr("&Export this list as CSV…"), this, &SheetView::exportRequested);
    menu.exec(event->globalPos());
}

bool SheetView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint onPage = help->pos() + scrolled();
        // Only a point over a row asks the drawing; onPage less drawingAt_ is the same point in
        // the drawing's coordinates.
        const QString whole =
            rowUnder(help->pos()) >= 0 ? drawing_.cutText(onPage - drawingAt_) : QString();
        // With no cut text, any tip on show is hidden and the event is ignored. Either way the
        // tooltip event counts as handled here.
        if (whole.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), whole, viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

SheetWindow::SheetWindow(const SheetSpec& spec, lists::LoadedList loaded)
    : sheet_(spec.sheet), loaded_(std::move(loaded)) {
    const QString name = qtext(spec.name);
    setObjectName(name);
    // When loaded_.file is set, the title has the window name and the list's origin joined by a
    // dash; otherwise it is the name alone.
    setWindowTitle(loaded_.file ? QStringLiteral("%1 \u2014 %2").arg(name, qtext(loaded_.origin()))
                                : name);
    // Closing deletes the window; Sheets treats a hidden window as closed and makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    resize(spec.clientSize);
    setAccessibleDescription(qtext(spec.description));
    // Escape, Ctrl+W and the desktop's own close keys (Ctrl+F4 on Windows) close a sheet. A key
    // bound twice would be ambiguous and do nothing, so each is bound once.
    QList<QKeySequence> closeKeys = {QKeySequence(Qt::Key_Escape),
                                     QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!closeKeys.contains(keys)) {
            closeKeys.append(keys);
        }
    }
    for (const QKeySequence& keys : closeKeys) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
    // Ctrl+C copies the selected row from anywhere in the window, not only from the view's menu.
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            &SheetWindow::copySelectedRow);

    // A problem reported while loading the list shows as a selectable band above the view, with
    // the same text as its tip.
    if (loaded_.problem) {
        notice_ = new QLabel(qtext(*loaded_.problem), this);
        notice_->setObjectName(name + QStringLiteral("Notice"));
        notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        notice_->setStyleSheet(
            QStringLiteral("QLabel { background: #fff4ce; color: #5c3c00; padding: 2px 4px; }"));
        notice_->setToolTip(notice_->text());
    }
    // The list moves out of loaded_ into a shared, const list that the drawing, and through it the
    // accessible cells, read; loaded_.list is not used after this.
    auto list = std::make_shared<const lists::SheetList>(std::move(loaded_.list));
    view_ = new SheetView(spec, SheetDrawing(std::move(list), spec.look), this);
    connect(view_, &SheetView::copyRequested, this, &SheetWindow::copySelectedRow);
    connect(view_, &SheetView::exportRequested, this, &SheetWindow::exportList);
    // The window name is also the table's name for a screen reader.
    view_->setAccessibleName(name);
    // The keys scroll from the start, without a click in the sheet first.
    view_->setFocus();
    // Lays out the notice and the view once now, since no resize event has come yet. resizeEvent
    // ignores its argument, so nullptr is enough.
    resizeEvent(nullptr);

    // A centred sheet is placed in the middle of the primary screen's available area, at its
    // client size.
    if (spec.centred) {
        QScreen* screen = QGuiApplication::primaryScreen();
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, spec.clientSize,
                                        screen->availableGeometry()));
    }
}

void SheetWindow::resizeEvent(QResizeEvent*) {
    // The notice takes the height it asks for at the top, and the view takes the rest.
    int top = 0;
    if (notice_ != nullptr) {
        top = notice_->sizeHint().height();
        notice_->setGeometry(0, 0, width(), top);
    }
    view_->setGeometry(0, top, width(), height() - top);
}

// The selected row as spreadsheet cells joined by tabs, each quoted as pastedCell needs; empty
// when no row is selected.
QString SheetWindow::selectedRowAsCells() const {
    const int row = view_->selectedRow();
    if (row < 0) {
        return {};
    }
    const lists::SheetList& list = view_->drawing().list();
    QStringList cells;
    for (std::size_t column = 0; column < list.columnCount(); ++column) {
        cells << pastedCell(list.cell(std::size_t(row), column));
    }
    return cells.join(QLatin1Char('\t'));
}

void SheetWindow::copySelectedRow() const {
    const QString cells = selectedRowAsCells();
    // Empty text leaves the clipboard as it was.
    if (!cells.isEmpty()) {
        QGuiApplication::clipboard()->setText(cells);
    }
}

void SheetWindow::exportList() {
    // The first export goes to the user's documents (or home, where there is no such folder);
    // later ones to where the last one went.
    static QString folder = [] {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(documents).exists() ? documents : QDir::homePath();
    }();
    // The proposed file is the list's file name plus .csv, in the remembered folder.
    const QString proposed =
        QDir(folder).filePath(qtext(lists::factsOf(sheet_).fileName) + QStringLiteral(".csv"));
    const QString file = QFileDialog::getSaveFileName(this, tr("Export this list as CSV"), proposed,
                                                      tr("CSV files (*.csv);;All files (*)"));
    // A cancelled dialog gives an empty name, and nothing is written.
    if (file.isEmpty()) {
        return;
    }
    // The whole list is exported, not just the selected row.
    const std::string bytes = lists::csvOf(view_->drawing().list(), true);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit()) {
        QMessageBox::warning(this, QStringLiteral("BELTRIX"),
                             tr("The list could not be saved as %1: %2")
                                 .arg(QDir::toNativeSeparators(file), out.errorString()));
        return;
    }
    // The folder is remembered only after a save succeeds, and it serves every sheet for the rest
    // of the run.
    folder = QFileInfo(file).absolutePath();
}

Sheets::Sheets(lists::SheetFolders folders, QObject* parent)
    : QObject(parent), folders_(std::move(folders)) {}

Sheets::~Sheets() {
    if (findBox_) {
        findBox_->close(); // it opens sheets through this
    }
}

// The window is shown first, so its view exists and is laid out. The row is then scrolled into the
// middle and selected, which also announces it.
SheetWindow* Sheets::showRow(Sheet sheet, std::size_t row) {
    SheetWindow* window = show(sheet);
    window->view()->scrollToRow(int(row));
    window->view()->selectRow(int(row));
    return window;
}

FindBox* Sheets::showFind() {
    if (!findBox_) {
        // The find box is a window of its own, made on first use.
        findBox_ = new FindBox(folders_);
        // The box names the sheet by its index in Sheet and the row in that sheet's list.
        connect(findBox_, &FindBox::openRequested, this,
                [this](int sheet, int row) { showRow(Sheet(sheet), std::size_t(row)); });
        // addFindKeys doesn't bind the Find key on the find box itself, only F3 and Shift+F3.
        addFindKeys(findBox_);
        // As with the sheets, freed memory goes back to the system once the find box has gone.
        connect(findBox_, &QObject::destroyed, [] { QTimer::singleShot(0, &returnFreeMemory); });
        // In the middle of the screen, whole, however small the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The box keeps at least 16 by 40 pixels free inside the screen's available area.
        const QSize size = findBox_->size().boundedTo(screen.size() - QSize(16, 40));
        findBox_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
        findBox_->show();
    } else if (findBox_->isMinimized()) {
        findBox_->showNormal();
    }
    // Every call brings the box forward and selects the field's text, so typing replaces the last
    // search.
    findBox_->raise();
    findBox_->activateWindow();
    findBox_->field()->setFocus();
    findBox_->field()->selectAll();
    return findBox_;
}

void Sheets::findNext(int by) {
    // With no box, or nothing found yet, F3 opens the find box instead of stepping.
    if (!findBox_ || findBox_->found().empty()) {
        showFind();
        return;
    }
    // by is 1 for F3 and −1 for Shift+F3.
    findBox_->step(by);
}

void Sheets::addFindKeys(QWidget* window) {
    if (!qobject_cast<FindBox*>(window)) {
        connect(new QShortcut(QKeySequence::Find, window), &QShortcut::activated, this,
                &Sheets::showFind);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F3), window), &QShortcut::activated, this,
            [this] { findNext(1); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), window), &QShortcut::activated,
            this, [this] { findNext(-1); });
}

SheetWindow* Sheets::show(Sheet sheet) {
    // windows_ is indexed by the sheet's enum value, 0 to 16.
    const auto index = static_cast<std::size_t>(sheet);
    SheetWindow* window = windows_[index];
    // A closed sheet is only waiting to be deleted; it is never shown again.
    if (window == nullptr || window->isHidden()) {
        // A new window reads its list anew through loadList, from the folders Sheets holds.
        window = new SheetWindow(sheetSpec(sheet), lists::loadList(sheet, folders_));
        // Every sheet window gets the Find, F3 and Shift+F3 keys.
        addFindKeys(window);
        // A list is many small blocks, which glibc keeps for later once they are freed; when the
        // sheet has gone, the free pages go back to the system.
        connect(window, &QObject::destroyed, [] { QTimer::singleShot(0, &returnFreeMemory); });
        windows_[index] = window;
        window->show();
    } else if (window->isMinimized()) {
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace beltrix::ui
