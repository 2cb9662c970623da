#pragma once

// The find box: one window that searches every sheet's list as the operator types, in any cell,
// whatever the case and the accents. Each hit names the sheet and the row; Enter or a
// double-click opens that sheet on the row, selected, and F3 and Shift+F3 (here, in the main
// window or in any sheet) go on to the next and the previous hit. The lists are read when the box
// opens and freed when it closes.

#include "lists/find.h"

#include <QWidget>

#include <cstddef>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;

namespace beltrix::ui {

class FoundRowsModel;

class FindBox : public QWidget {
    Q_OBJECT

public:
    explicit FindBox(const lists::SheetFolders& folders);

    // The most hits shown; more than this asks for a longer text.
    static constexpr std::size_t mostShown = 1000;

    QLineEdit* field() const { return field_; }
    QListView* hitList() const { return hits_; }
    QLabel* summary() const { return summary_; }
    const std::vector<lists::FoundRow>& found() const;
    const lists::FindIndex& index() const { return index_; }

    // Makes the hit `by` places after the current one current, round the ends, and opens it.
    void step(int by);
    // Opens the current hit, or the first when none is current.
    void openCurrent();

signals:
    // sheet: as the Sheet enumeration counts; row: in the sheet's list, from 0.
    void openRequested(int sheet, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);

    lists::FindIndex index_;
    QLineEdit* field_;
    QLabel* summary_;
    QListView* hits_;
    FoundRowsModel* model_;
};

} // namespace beltrix::ui
