#pragma once

// The fixed layout of the main window: every control with its kind, parent, place and size in
// pixels at 96 dpi, caption or initial text, colours, font and tab index. MainWindow is built from
// this one table; nothing moves, resizes or changes colour afterwards.

#include "calc/calculator.h"
#include "lists/sheets.h"

#include <array>
#include <optional>
#include <string_view>
#include <variant>

namespace beltrix::ui {

using lists::Sheet;
using lists::sheetCount;

enum class Kind { Label, PictureBox, PushButton, TextField, Frame };
enum class Parent { Window, Frame2 };

// Colours by meaning. The system ones follow the desktop's palette.
enum class Colour {
    System,                 // the control's own system colours
    WindowColour,           // the window's light blue, RGB 192, 192, 255
    White,                  // RGB 255, 255, 255
    SystemWindowBackground, // a text field's base
    SystemWindowText,
    SystemButtonText,
    SystemWindowFrame,
};

struct Geometry {
    int left, top, width, height; // relative to the parent's top-left corner
};

// What a click on the control does: nothing, one calculation of the engine, or showing one sheet.
using Action = std::variant<std::monostate, Button, Sheet>;

struct ControlSpec {
    std::string_view name;
    Kind kind;
    Parent parent;
    Geometry geometry;
    std::string_view text; // caption or initial text; a picture box's picture resource
    Colour background;
    Colour foreground;
    bool bold;
    int tabIndex;
    Action action;
};

// The main window's name in the program BELTRIX replaces, kept as its object name for the same
// reasons as the controls' names (main_window_layout.cpp).
inline constexpr std::string_view mainWindowName = "Form1";

inline constexpr int mainWindowWidth = 1016;
inline constexpr int mainWindowHeight = 591;

extern const std::array<ControlSpec, 55> mainWindowControls;

// The two calculators of the window: the VLAN-based calculator, and the port calculator with its
// 48-port row and its 24-port frame.
enum class Calculators { VlanBased, Port };
Calculators calculatorOf(Button button);

// Where each calculator shows what its last answer does not say in its fields: the frame and the
// line's own VLAN of a second-frame answer, a warning that the line cannot exist or that an
// input was read only in part, and that the answers are stale once an input changes. The notes
// lie where no control is, beside the calculator's answers.
struct NoteSpec {
    Calculators calculator;
    std::string_view name;
    Geometry geometry;
};
extern const std::array<NoteSpec, 2> answerNotes;

// Enter in an input field clicks the calculation the field feeds; Shift+Enter in a field of the
// port calculator clicks the same calculation of the 24-port frame.
struct EnterKey {
    Field field;
    Button enter;
    std::optional<Button> shiftEnter;
};
extern const std::array<EnterKey, 6> enterKeys;

// The name of the button that shows the sheet, as "Command1".
std::string_view buttonShowing(Sheet sheet);

} // namespace beltrix::ui
