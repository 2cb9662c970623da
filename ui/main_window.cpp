#include "ui/main_window.h"

#include "calc/failure.h"
#include "ui/group_frame.h"
#include "ui/main_window_layout.h"
#include "ui/packed_picture.h"
#include "ui/picture_box.h"
#include "ui/push_button.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace beltrix::ui {
namespace {

const QColor windowColour(192, 192, 255);
constexpr qreal layoutDpi = 96.0;

// Sets a role of the widget's palette from the layout's colour. System colours are the
// palette's own, so they follow the desktop.
void applyColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
    QPalette palette = widget->palette();
    switch (colour) {
    case Colour::System:
        return;
    case Colour::WindowColour:
        palette.setColor(role, windowColour);
        break;
    case Colour::White:
        palette.setColor(role, Qt::white);
        break;
    case Colour::SystemWindowBackground:
        palette.setColor(role, palette.color(QPalette::Base));
        break;
    case Colour::SystemWindowText:
        palette.setColor(role, palette.color(QPalette::Text));
        break;
    case Colour::SystemButtonText:
        palette.setColor(role, palette.color(QPalette::ButtonText));
        break;
    case Colour::SystemWindowFrame:
        // Qt has no role for the window frame; desktops draw it in the window text colour.
        palette.setColor(role, palette.color(QPalette::WindowText));
        break;
    }
    widget->setPalette(palette);
}

// Where the layout fixes a control's background (the white fields, the light blue labels and
// frame), its text must read on that background whatever the desktop's colours are: a dark
// desktop's light text would vanish on white. The desktop's own text colour is kept where it reads
// (on every light desktop it does, so nothing changes there); elsewhere the classic window-text
// black takes its place. Likewise a white field keeps the desktop's selection colours where the
// desktop's fields are light, since those colours were made for light fields, and otherwise takes
// the classic ones.
const QColor classicWindowText(0, 0, 0);
const QColor classicHighlight(0, 0, 128);
const QColor classicHighlightedText(255, 255, 255);

bool isFixed(Colour colour) {
    return colour == Colour::WindowColour || colour == Colour::White;
}

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1 (the
// same) to 21 (black on white).
qreal contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](qreal v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the guidelines ask of ordinary text.
constexpr qreal readableContrast = 4.5;

// Sets the control's background and text colours from the layout; a fixed background brings a
// text colour (and, for a text field, selection colours) that reads on it.
void applyColours(QWidget* widget, QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole,
                  const ControlSpec& spec) {
    const bool lightDesktopFields = widget->palette().color(QPalette::Base).lightnessF() >= 0.5;
    applyColour(widget, backgroundRole, spec.background);
    applyColour(widget, textRole, spec.foreground);
    if (!isFixed(spec.background)) {
        return;
    }
    QPalette palette = widget->palette();
    const QColor background = palette.color(backgroundRole);
    // A disabled text is meant to read faintly; no control here is ever disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (contrastRatio(palette.color(group, textRole), background) < readableContrast) {
            palette.setColor(group, textRole, classicWindowText);
        }
    }
    if (spec.kind == Kind::TextField && !lightDesktopFields) {
        palette.setColor(QPalette::Highlight, classicHighlight);
        palette.setColor(QPalette::HighlightedText, classicHighlightedText);
    }
    widget->setPalette(palette);
}

QWidget* createControl(const ControlSpec& spec, QWidget* parent) {
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case Kind::Label: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        applyColours(label, QPalette::Window, QPalette::WindowText, spec);
        return label;
    }
    case Kind::PictureBox:
        return new PictureBox(QPixmap::fromImage(packedPictures(text).value(0)), parent);
    case Kind::PushButton:
        return new PushButton(text, parent);
    case Kind::TextField: {
        auto* field = new QLineEdit(text, parent);
        field->setMaxLength(std::numeric_limits<int>::max()); // no limit: Qt's default is 32767
        applyColours(field, QPalette::Base, QPalette::Text, spec);
        return field;
    }
    case Kind::Frame: {
        auto* frame = new GroupFrame(text, parent);
        frame->setAutoFillBackground(true);
        applyColours(frame, QPalette::Window, QPalette::WindowText, spec);
        return frame;
    }
    }
    return nullptr;
}

// Screen readers announce a control by its accessible name: a field by the label beside it, a
// button by its caption, and where two share the same words, the calculator or row they belong
// to as well.
QString accessibleNameOf(const ControlSpec& spec) {
    // The answer fields and the buttons whose words stand in both calculators, or in both rows
    // of the port calculator.
    struct FieldContext {
        Field field;
        std::string_view context;
    };
    static constexpr FieldContext fieldContexts[] = {
        {Field::InnerTagBlock, "VLAN-based calculator"},
        {Field::InnerSlot, "VLAN-based calculator"},
        {Field::InnerPort, "VLAN-based calculator"},
        {Field::PortTagBlock, "port calculator"},
        {Field::PortSlot, "port calculator"},
        {Field::PortPort, "port calculator"},
    };
    struct ButtonContext {
        Button button;
        std::string_view context;
    };
    static constexpr ButtonContext buttonContexts[] = {
        {Button::ClearVlanBased, "VLAN-based calculator"},
        {Button::ClearPortCalculator, "port calculator"},
        {Button::ConvertVlan48, "48 port"},
        {Button::ConvertTagBlock48, "48 port"},
        {Button::ReverseFromSlotAndPort48, "48 port"},
        {Button::ConvertVlan24, "24 port"},
        {Button::ConvertTagBlock24, "24 port"},
        {Button::ReverseFromSlotAndPort24, "24 port"},
    };
    std::string_view context;
    const std::optional<Field> field = fieldFromName(spec.name);
    for (const FieldContext& c : fieldContexts) {
        if (field == c.field) {
            context = c.context;
        }
    }
    for (const ButtonContext& c : buttonContexts) {
        if (const Button* button = std::get_if<Button>(&spec.action);
            button && *button == c.button) {
            context = c.context;
        }
    }
    QString name;
    if (field) {
        name = QString::fromUtf8(fieldLabel(*field));
    } else if (spec.kind == Kind::PushButton) {
        name = QString::fromUtf8(spec.text).simplified();
    } else if (spec.kind == Kind::PictureBox) {
        name = QStringLiteral("BELTRIX banner");
    } else {
        return {};
    }
    if (!context.empty()) {
        name += QStringLiteral(", ") + QString::fromUtf8(context);
    }
    return name;
}

} // namespace

QString controlFontFamily(bool bold) {
#if defined(Q_OS_WIN)
    // Windows draws the texts with the same faces as Linux, carried in the program, and never
    // with its own bitmap MS Sans Serif, so that every text takes the same room on either. The
    // sheets draw their lists in Liberation Sans, regular and bold.
    static const bool bundled = [] {
        return QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf")) >= 0 &&
               QFontDatabase::addApplicationFont(
                   QStringLiteral(":/fonts/LiberationSans-Bold.ttf")) >= 0 &&
               QFontDatabase::addApplicationFont(
                   QStringLiteral(":/fonts/LiberationSans-Regular.ttf")) >= 0;
    }();
    return bundled && !bold ? QStringLiteral("Tahoma") : QStringLiteral("Liberation Sans");
#else
    static const bool msSansSerif = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
    if (msSansSerif) {
        return QStringLiteral("MS Sans Serif");
    }
    // Tahoma was drawn to the metrics of MS Sans Serif. Where the desktop doesn't list it, Wine's
    // outline Tahoma may still be installed in a shared data folder (Debian's fonts-wine puts it
    // in /usr/share/wine/fonts, which fontconfig doesn't look in). Its bold doesn't render bold,
    // so bold text, and any text where Tahoma is missing, takes Liberation Sans.
    static const bool tahoma = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
            return true;
        }
        const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("wine/fonts/tahoma.ttf"));
        return !file.isEmpty() && QFontDatabase::addApplicationFont(file) >= 0;
    }();
    return tahoma && !bold ? QStringLiteral("Tahoma") : QStringLiteral("Liberation Sans");
#endif
}

QFont controlFont(bool bold) {
    QFont font(controlFontFamily(bold));
    font.setStyleHint(QFont::SansSerif);
    // The layout is fixed in pixels at 96 dpi, so the texts must keep their size in those pixels
    // whatever font resolution the desktop sets: 8 pt at 96 dpi is 8 * 96 / 72 pixels. Scaling
    // the whole window (QT_SCALE_FACTOR, high-DPI screens) leaves the logical resolution at 96
    // and scales text and layout alike.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : layoutDpi;
    const qreal points = bold ? 9.75 : 8.0;
    font.setPointSizeF(points * layoutDpi / (dpi > 0 ? dpi : layoutDpi));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
#if defined(Q_OS_WIN)
    // As Linux desktops hint by default (fontconfig's "slight"): vertically only, so that texts
    // keep the widths they have there.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

void showBeltrixMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("BELTRIX"));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

MainWindow* openMainWindow(lists::SheetFolders folders) {
    auto* window = new MainWindow(std::move(folders));
    window->setAttribute(Qt::WA_DeleteOnClose); // the program's window goes when it closes
    // Until the window manager has framed the window, room is kept for a usual title bar and
    // borders; fitOnScreen corrects it once the frame is known.
    const QRect available = window->screen()->availableGeometry();
    const QSize size = window->size().boundedTo(available.size() - QSize(16, 40));
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    window->show();
    QTimer::singleShot(0, window, &MainWindow::fitOnScreen);
    window->field(Field::PortVlan)->setFocus();
    return window;
}

MainWindow::MainWindow(lists::SheetFolders folders, QWidget* parent)
    : QWidget(parent), sheets_(new Sheets(std::move(folders), this)), view_(new QScrollArea(this)),
      page_(new QWidget) {
    setObjectName(QString::fromUtf8(mainWindowName));
    setWindowTitle(QString());
    sheets_->addFindKeys(this); // Ctrl+F finds in the sheets, F3 goes to the next row found
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, windowColour);
    setPalette(palette);
    setAutoFillBackground(true);

    // The layout's page, in a view without a frame that shows scroll bars only while the window
    // is smaller than the page.
    page_->setObjectName(QStringLiteral("MainWindowPage"));
    page_->setAutoFillBackground(true);
    page_->resize(mainWindowWidth, mainWindowHeight);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setFocusPolicy(Qt::NoFocus); // the keyboard goes from control to control, as before
    view_->setWidget(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(mainWindowWidth, mainWindowHeight);

    buildControls();
    buildNotes();
    // Whatever takes the keyboard focus, by Tab, a click or Enter, scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && page_->isAncestorOf(now)) {
            // The whole control, not only its text cursor as ensureWidgetVisible would.
            const QRect shown(now->mapTo(page_, QPoint(0, 0)), now->size());
            view_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 8,
                                 shown.height() / 2 + 8);
        }
    });
}

void MainWindow::fitOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    const QSize fitting = size().boundedTo(available.size() - frameExtra);
    if (fitting != size()) {
        resize(fitting);
    }
    const QRect fitted(frame.topLeft(), fitting + frameExtra);
    QPoint corner = fitted.topLeft();
    corner.setX(std::clamp(corner.x(), available.left(),
                           std::max(available.left(), available.right() + 1 - fitted.width())));
    corner.setY(std::clamp(corner.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - fitted.height())));
    if (corner != frame.topLeft()) {
        move(corner);
    }
}

void MainWindow::buildControls() {
    const QFont regularFont = controlFont(false);
    const QFont boldFont = controlFont(true);
    setFont(regularFont);
    // Frame2 is made first, so that its controls have their parent whatever the table's order.
    QWidget* frame2 = nullptr;
    std::vector<const ControlSpec*> specs;
    for (const ControlSpec& spec : mainWindowControls) {
        if (spec.kind == Kind::Frame) {
            specs.insert(specs.begin(), &spec);
        } else {
            specs.push_back(&spec);
        }
    }
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec* spec : specs) {
        QWidget* parent = spec->parent == Parent::Frame2 ? frame2 : page_;
        QWidget* control = createControl(*spec, parent);
        control->setObjectName(QString::fromUtf8(spec->name));
        const Geometry& g = spec->geometry;
        control->setGeometry(g.left, g.top, g.width, g.height);
        // Controls take the window's regular font, set before they are made, unless they are
        // bold; Frame2 is bold, so the regular controls inside it need their own.
        if (spec->bold || spec->parent == Parent::Frame2) {
            control->setFont(spec->bold ? boldFont : regularFont);
        }
        control->setAccessibleName(accessibleNameOf(*spec));
        if (spec->kind == Kind::Frame) {
            frame2 = control;
        }
        if (spec->kind == Kind::Label) {
            control->lower(); // fields, buttons and pictures overlapping a label cover it
        }
        if (auto name = fieldFromName(spec->name)) {
            auto* edit = static_cast<QLineEdit*>(control);
            fields_[static_cast<std::size_t>(*name)] = edit;
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this,
                    [this, field = *name] { inputEdited(field); });
        }
        if (control->focusPolicy() != Qt::NoFocus) {
            tabOrder.emplace_back(spec->tabIndex, control);
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            wire(button, spec->action);
        }
    }
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
}

// A button runs the action its row of the layout names. While one click is inside its message
// box, which only looks modal to the mouse and keyboard (a screen reader can still press a
// button), any other click is ignored, so that one operation never runs inside another.
void MainWindow::wire(QPushButton* button, const Action& action) {
    if (const Button* calculation = std::get_if<Button>(&action)) {
        buttons_[static_cast<std::size_t>(*calculation)] = button;
    }
    connect(button, &QPushButton::clicked, this, [this, action] {
        if (clicking_) {
            return;
        }
        clicking_ = true;
        if (const Button* calculation = std::get_if<Button>(&action)) {
            calculate(*calculation);
        } else if (const Sheet* sheet = std::get_if<Sheet>(&action)) {
            sheets_->show(*sheet);
        }
        clicking_ = false;
    });
}

void MainWindow::buildNotes() {
    for (const NoteSpec& spec : answerNotes) {
        auto* note = new QLabel(page_);
        note->setObjectName(QString::fromUtf8(spec.name));
        note->setGeometry(spec.geometry.left, spec.geometry.top, spec.geometry.width,
                          spec.geometry.height);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note->setTextFormat(Qt::PlainText);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont font = controlFont(true);
        font.setPointSizeF(controlFont(false).pointSizeF());
        note->setFont(font);
        note->hide();
        stateOf(spec.calculator).note = note;
    }
}

MainWindow::CalculatorState& MainWindow::stateOf(Calculators calculator) {
    return states_[static_cast<std::size_t>(calculator)];
}

// A calculation: the calculator's note and stale answers go, and the answer's frame and warning,
// if any, take their place.
void MainWindow::calculate(Button button) {
    CalculatorState& state = stateOf(calculatorOf(button));
    setStale(state, false);
    state.inputs.clear();
    state.answers.clear();
    state.told.clear();
    showNote(state);
    written_.clear();
    const ClickOutcome outcome = calculator_.click(button);
    if (outcome.answered()) {
        state.inputs = typedFieldsOf(button);
        for (Field field : written_) {
            if (std::find(state.inputs.begin(), state.inputs.end(), field) == state.inputs.end() &&
                std::find(state.answers.begin(), state.answers.end(), field) ==
                    state.answers.end()) {
                state.answers.push_back(field);
            }
        }
        QStringList told;
        if (outcome.frame == 2) {
            told << QStringLiteral("Frame 2: the line's own VLAN is %1.")
                        .arg(QString::fromStdString(outcome.lineVlan));
        }
        if (!outcome.warning.empty()) {
            told << QStringLiteral("Warning: %1.").arg(QString::fromStdString(outcome.warning));
        }
        if (button == Button::CalculateFromDslamVlan) {
            if (!dslamSites_) {
                dslamSites_.emplace(sheets_->folders());
            }
            const int dslamVlan = calculator_.work().dslamVlan;
            for (const lists::DslamSite& site : dslamSites_->of(dslamVlan)) {
                told << QStringLiteral("DSLAM %1 at %2.")
                            .arg(dslamVlan)
                            .arg(QString::fromStdString(lists::describeSite(site)));
            }
        }
        state.told = told.join(QLatin1Char('\n'));
    }
    showNote(state);
}

// Typing into an input of the last answer makes that answer stale.
void MainWindow::inputEdited(Field field) {
    for (CalculatorState& state : states_) {
        if (!state.stale && !state.answers.empty() &&
            std::find(state.inputs.begin(), state.inputs.end(), field) != state.inputs.end()) {
            setStale(state, true);
            showNote(state);
        }
    }
}

// Stale answers are drawn in italics in the palette's colour for text that stands in for other
// text, which each style keeps readable but set back, in light and dark schemes alike.
void MainWindow::setStale(CalculatorState& state, bool stale) {
    if (state.stale == stale) {
        return;
    }
    state.stale = stale;
    if (stale) {
        state.unstaled.clear();
        for (Field f : state.answers) {
            QLineEdit* edit = field(f);
            state.unstaled.emplace_back(edit->palette(), edit->font());
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Text, palette.color(QPalette::PlaceholderText));
            edit->setPalette(palette);
            QFont font = edit->font();
            font.setItalic(true);
            edit->setFont(font);
        }
        return;
    }
    for (std::size_t i = 0; i < state.answers.size() && i < state.unstaled.size(); ++i) {
        field(state.answers[i])->setPalette(state.unstaled[i].first);
        field(state.answers[i])->setFont(state.unstaled[i].second);
    }
    state.unstaled.clear();
}

void MainWindow::showNote(const CalculatorState& state) {
    QString text = state.told;
    if (state.stale) {
        text = QStringLiteral("Stale: these answers are from the earlier input. Press Enter to "
                              "calculate again.") +
               (text.isEmpty() ? QString() : QStringLiteral("\n") + text);
    }
    QLabel* note = state.note;
    if (note == nullptr) {
        return;
    }
    // Dark red for what needs the operator's attention, navy otherwise; both read well on the
    // window's light blue, which no colour scheme changes.
    const bool alarming = state.stale || text.contains(QStringLiteral("Warning: "));
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, alarming ? QColor(139, 0, 0) : QColor(0, 0, 112));
    note->setPalette(palette);
    note->setText(text);
    note->setAccessibleName(text);
    note->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        QAccessibleEvent changed(note, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (const EnterKey& enter : enterKeys) {
                if (watched == field(enter.field)) {
                    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
                    const Button target =
                        shift && enter.shiftEnter ? *enter.shiftEnter : enter.enter;
                    button(target)->click();
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPushButton* MainWindow::button(Button button) const {
    return buttons_[static_cast<std::size_t>(button)];
}

QLabel* MainWindow::note(Calculators calculator) const {
    return states_[static_cast<std::size_t>(calculator)].note;
}

bool MainWindow::isStale(Calculators calculator) const {
    return states_[static_cast<std::size_t>(calculator)].stale;
}

// The window has no title. Qt gives a window with an empty title the application's name in the
// title bar, so the native window gets a single blank instead.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* native = windowHandle()) {
        native->setTitle(QStringLiteral(" "));
    }
}

QLineEdit* MainWindow::field(Field field) const {
    return fields_[static_cast<std::size_t>(field)];
}

std::string MainWindow::text(Field f) const {
    return field(f)->text().toStdString();
}

void MainWindow::setText(Field f, const std::string& text) {
    written_.push_back(f);
    field(f)->setText(QString::fromStdString(text));
}

void MainWindow::showNotice(Notice notice) {
    showBeltrixMessage(this, QString::fromUtf8(noticeText(notice)));
}

void MainWindow::reportFailure(const Failure& failure) {
    showBeltrixMessage(this, QString::fromStdString(failureMessage(failure)));
}

} // namespace beltrix::ui
