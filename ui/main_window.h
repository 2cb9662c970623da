#pragma once

// BELTRIX's main window. It is built from one table of controls (main_window_layout.h), on a page
// that scrolls when the screen is smaller than the layout. Every effect is the click of a button
// (Enter in an input field clicks the calculation it feeds). A calculation button runs one
// operation of the engine (calc/calculator.h), which reads and writes the ten text fields and
// shows its messages through this window as its FieldHost; beside each calculator a note says
// what the fields cannot (a second frame, a warning, stale answers). A sheet button shows a
// reference sheet (sheet_window.h).

#include "calc/calculator.h"
#include "calc/field_model.h"
#include "calc/notice.h"
#include "lists/dslam_sites.h"
#include "ui/main_window_layout.h"
#include "ui/sheet_window.h"

#include <QWidget>

#include <QFont>
#include <QPalette>

#include <array>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace beltrix::ui {

class MainWindow : public QWidget, public FieldHost {
    Q_OBJECT

public:
    // folders: where the sheets' lists are looked for (lists/sheets.h).
    explicit MainWindow(lists::SheetFolders folders = lists::sheetFolders(std::nullopt),
                        QWidget* parent = nullptr);

    std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    void showNotice(Notice notice) override;
    void reportFailure(const Failure& failure) override;

    Sheets& sheets() { return *sheets_; }
    QLineEdit* field(Field field) const;
    QPushButton* button(Button button) const;
    // The note beside a calculator's answers; hidden while it has nothing to say.
    QLabel* note(Calculators calculator) const;
    // Whether the answer fields of a calculator are shown as stale.
    bool isStale(Calculators calculator) const;

    // Moves and, if need be, shrinks the window so that its frame lies inside the available area
    // of its screen; the page then scrolls.
    void fitOnScreen();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a calculator's last answer left to say, and what it was calculated from.
    struct CalculatorState {
        QLabel* note = nullptr;
        QString told;               // the frame and the warning of the last answer
        std::vector<Field> inputs;  // the fields it read as typed
        std::vector<Field> answers; // the fields its answer wrote
        bool stale = false;
        std::vector<std::pair<QPalette, QFont>> unstaled; // the answers' look before
    };

    void buildControls();
    void buildNotes();
    void wire(QPushButton* button, const Action& action);
    void calculate(Button button);
    void inputEdited(Field field);
    void setStale(CalculatorState& state, bool stale);
    void showNote(const CalculatorState& state);
    CalculatorState& stateOf(Calculators calculator);

    Calculator calculator_{*this};
    bool clicking_ = false; // inside a button's click, message boxes included
    Sheets* sheets_;
    // The DSLAM lists' sites by DSLAM VLAN, read at the first calculation that needs them.
    std::optional<lists::DslamSites> dslamSites_;
    QScrollArea* view_;
    QWidget* page_;
    std::array<QLineEdit*, allFields.size()> fields_{};
    std::array<QPushButton*, allButtons.size()> buttons_{};
    std::array<CalculatorState, 2> states_;
    std::vector<Field> written_; // by the click under way
};

// The font of the window's controls: MS Sans Serif where the machine has it, else a sans face
// of close metrics. 8 pt regular, or 9.75 pt bold.
QFont controlFont(bool bold);
QString controlFontFamily(bool bold);

// Creates the main window and shows it as the program starts: centred on the screen, with the
// keyboard focus in PortVlan. It deletes itself when closed.
MainWindow* openMainWindow(lists::SheetFolders folders = lists::sheetFolders(std::nullopt));

// Shows a modal message box captioned "BELTRIX" with the text, no icon and an OK button.
void showBeltrixMessage(QWidget* parent, const QString& text);

} // namespace beltrix::ui
