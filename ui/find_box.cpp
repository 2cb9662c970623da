/*
 * Builds one search index over every sheet's list when the box is made, and searches it again each
 * time the text field changes. Each search asks the index for one hit more than mostShown, trims
 * the result, and replaces the whole contents of FoundRowsModel. That model reads each hit's cells
 * back from the box's own index to build its line of text. Enter, activating a hit or step turn
 * the chosen hit into a sheet and row and emit openRequested; the box never opens a sheet itself.
 */
#include "ui/find_box.h"

#include "ui/utf8_text.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace beltrix::ui {

// The hits as the list shows them: "MP DSLAMS, row 3: 3 · Alegarth (384) · ALGR · ...".
class FoundRowsModel : public QAbstractListModel {
public:
    FoundRowsModel(const lists::FindIndex& index, QObject* parent)
        : QAbstractListModel(parent), index_(index) {}

    // A full reset, not row inserts, because each keystroke replaces the whole list; the reset
    // also drops the view's current index, so search sets it again afterwards.
    void setFound(std::vector<lists::FoundRow> found) {
        beginResetModel();
        found_ = std::move(found);
        endResetModel();
    }
    const std::vector<lists::FoundRow>& found() const { return found_; }

    int rowCount(const QModelIndex& parent) const override {
        // A flat list: only the invisible root has rows.
        return parent.isValid() ? 0 : int(found_.size());
    }

    QVariant data(const QModelIndex& at, int role) const override {
        if (!at.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return {};
        }
        const lists::FoundRow& hit = found_[std::size_t(at.row())];
        const lists::SheetList& list = index_.list(hit.sheet);
        QStringList cells;
        for (std::size_t column = 0; column < list.columnCount(); ++column) {
            // simplified() folds line breaks inside a cell into spaces so each hit stays on one
            // line; empty cells are skipped so no separators double up.
            QString cell = qtext(list.cell(hit.row, column)).simplified();
            if (!cell.isEmpty()) {
                cells << cell;
            }
        }
        // The row is shown counted from 1: a hit with row 2 reads "row 3".
        return QStringLiteral("%1, row %2: %3")
            .arg(qtext(lists::captionOf(hit.sheet)).simplified())
            .arg(hit.row + 1)
            .arg(cells.join(QStringLiteral(" \u00b7 ")));
    }

private:
    const lists::FindIndex& index_;
    std::vector<lists::FoundRow> found_;
};

FindBox::FindBox(const lists::SheetFolders& folders)
    : index_(lists::FindIndex::ofAllSheets(folders)), field_(new QLineEdit(this)),
      summary_(new QLabel(this)), hits_(new QListView(this)) {
    setObjectName(QStringLiteral("FindBox"));
    setWindowTitle(tr("Find in the sheets"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Made here, after index_ is built in the initializer list, since the model keeps a reference
    // to it.
    model_ = new FoundRowsModel(index_, this);

    field_->setObjectName(QStringLiteral("FindText"));
    field_->setPlaceholderText(tr("A name, a number, a site, an address…"));
    field_->setAccessibleName(tr("Find in the sheets"));
    field_->setClearButtonEnabled(true);
    // Lets Enter and the arrow keys act on the hit list while the focus stays in the field.
    field_->installEventFilter(this);
    summary_->setObjectName(QStringLiteral("FindSummary"));
    hits_->setObjectName(QStringLiteral("FindHits"));
    hits_->setModel(model_);
    hits_->setUniformItemSizes(true); // a long list of hits lays out at once
    hits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hits_->setAccessibleName(tr("Rows found"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field_);
    layout->addWidget(summary_);
    layout->addWidget(hits_, 1);
    resize(720, 420);

    connect(field_, &QLineEdit::textChanged, this, &FindBox::search);
    connect(hits_, &QListView::activated, this, [this](const QModelIndex&) { openCurrent(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(new QShortcut(QKeySequence::Close, this), &QShortcut::activated, this, &QWidget::close);
    // Sets the summary's prompt for empty text before anything is typed.
    search(QString());
}

const std::vector<lists::FoundRow>& FindBox::found() const {
    return model_->found();
}

void FindBox::search(const QString& text) {
    // One extra hit tells whether more exist without counting them all: 1001 returned means 1000
    // kept and the "first 1,000 rows" summary.
    std::vector<lists::FoundRow> found = index_.find(text.toStdString(), mostShown + 1);
    const bool more = found.size() > mostShown;
    if (more) {
        found.resize(mostShown);
    }
    const auto count = qsizetype(found.size());
    model_->setFound(std::move(found));
    if (count > 0) {
        // The first hit becomes current so that Enter opens it at once.
        hits_->setCurrentIndex(model_->index(0));
    }
    const QString shown = QLocale().toString(count);
    // Empty text is checked first, so its prompt wins over any count.
    summary_->setText(text.trimmed().isEmpty() ? tr("Type to search every sheet.")
                      : more       ? tr("The first %1 rows; type more to narrow them.").arg(shown)
                      : count == 0 ? tr("No row holds it.")
                      : count == 1 ? tr("1 row.")
                                   : tr("%1 rows.").arg(shown));
}

void FindBox::step(int by) {
    const int count = model_->rowCount({});
    if (count == 0) {
        return;
    }
    const int current = hits_->currentIndex().isValid() ? hits_->currentIndex().row() : -1;
    // C++'s % can be negative, hence the added count: with 5 hits, current 0 and by -1, ((0 - 1) %
    // 5 + 5) % 5 = 4, the last hit. With no current hit, a forward step starts at the first and a
    // backward one at the last.
    const int next =
        current < 0 ? (by > 0 ? 0 : count - 1) : ((current + by) % count + count) % count;
    hits_->setCurrentIndex(model_->index(next));
    openCurrent();
}

void FindBox::openCurrent() {
    if (model_->found().empty()) {
        return;
    }
    // The emptiness check above makes row 0 a valid fallback.
    const int current = hits_->currentIndex().isValid() ? hits_->currentIndex().row() : 0;
    const lists::FoundRow& hit = model_->found()[std::size_t(current)];
    emit openRequested(int(hit.sheet), int(hit.row));
}

// In the text field, Enter opens the current hit and the arrow keys move through the hits.
bool FindBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openCurrent();
            return true;
        }
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up ||
            key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) {
            // The list handles the key as if it had the focus, moving its current hit; returning
            // true keeps the field from handling it too.
            QCoreApplication::sendEvent(hits_, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace beltrix::ui
