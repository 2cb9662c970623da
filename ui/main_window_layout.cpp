/*
 * Holds the main window's layout data and two lookups over it. The 55 control specs are a table
 * that MainWindow builds its widgets from. Each spec gives a tab index, and across the table these
 * run through 0 to 54 once each, so focus order follows tabIndex rather than row order. Geometry
 * is relative to the parent: Command21 at 0, 24 inside Frame2 at 16, 336 lands at 16, 360 in the
 * window. The note placements and Enter bindings come after the table. They point at the same
 * Button and Field values the table's actions and fields use, so the three tables must stay in
 * step.
 */
#include "ui/main_window_layout.h"

namespace beltrix::ui {

// Every control of the main window, with the name it had in the program BELTRIX replaces ("Text2",
// "Command24", ...): the controls carry these names as object names, which the replay protocol,
// the tests and the accessibility names go by, so they stay as they were.
// clang-format off
// A sheet button's caption stands beside its sheet in the sheets' catalogue (lists/sheets.h).
const std::array<ControlSpec, 55> mainWindowControls = {{
    {"Label4", Kind::Label, Parent::Window, {0, 0, 217, 17}, "", Colour::WindowColour, Colour::SystemButtonText, true, 50, {}},
    {"Picture1", Kind::PictureBox, Parent::Window, {176, 8, 409, 49}, ":/banners/title", Colour::System, Colour::System, false, 26, {}},
    {"Picture2", Kind::PictureBox, Parent::Window, {584, 8, 297, 49}, ":/banners/network", Colour::System, Colour::System, false, 27, {}},
    {"Picture3", Kind::PictureBox, Parent::Window, {176, 56, 705, 49}, ":/banners/calculators", Colour::System, Colour::System, false, 38, {}},
    {"Command16", Kind::PushButton, Parent::Window, {16, 136, 337, 25}, "REVERSE CALCULATE FROM SLOT AND PORT", Colour::System, Colour::System, false, 45, Button::ReverseFromSlotAndPort48},
    {"Command6", Kind::PushButton, Parent::Window, {16, 168, 105, 25}, "CONVERT VLAN", Colour::System, Colour::System, false, 5, Button::ConvertVlan48},
    {"Label9", Kind::Label, Parent::Window, {128, 168, 121, 17}, "FOR 48  PORT ", Colour::WindowColour, Colour::SystemButtonText, true, 6, {}},
    {"Command24", Kind::PushButton, Parent::Window, {240, 168, 113, 25}, "CONVERT TAG BLK", Colour::System, Colour::System, false, 14, Button::ConvertTagBlock48},
    {"Label1", Kind::Label, Parent::Window, {24, 208, 121, 33}, "ENTER VLAN  OR", Colour::WindowColour, Colour::SystemWindowFrame, false, 3, {}},
    {"Text2", Kind::TextField, Parent::Window, {128, 200, 129, 25}, " ", Colour::White, Colour::SystemWindowText, false, 0, {}},
    {"Label5", Kind::Label, Parent::Window, {24, 240, 89, 17}, "TAG BLOCK NO", Colour::WindowColour, Colour::SystemButtonText, false, 13, {}},
    {"Text12", Kind::TextField, Parent::Window, {128, 232, 129, 25}, "", Colour::White, Colour::SystemWindowText, false, 12, {}},
    {"Label3", Kind::Label, Parent::Window, {8, 280, 121, 17}, "     SLOT/PORT", Colour::WindowColour, Colour::SystemWindowFrame, false, 4, {}},
    {"Text4", Kind::TextField, Parent::Window, {128, 272, 57, 25}, " ", Colour::White, Colour::SystemWindowText, false, 1, {}},
    {"Text5", Kind::TextField, Parent::Window, {200, 272, 57, 25}, " ", Colour::White, Colour::SystemWindowText, false, 2, {}},
    {"Command20", Kind::PushButton, Parent::Window, {16, 304, 337, 25}, "CLEAR", Colour::System, Colour::System, false, 9, Button::ClearPortCalculator},
    {"Label10", Kind::Label, Parent::Window, {182, 320, 7, 16}, "", Colour::WindowColour, Colour::SystemButtonText, true, 7, {}},
    {"Frame2", Kind::Frame, Parent::Window, {16, 336, 337, 137}, "                UNIVERSAL CALCULATOR ", Colour::WindowColour, Colour::SystemButtonText, true, 8, {}},
    {"Command21", Kind::PushButton, Parent::Frame2, {0, 24, 337, 29}, "REVERSE CALCULATE FROM SLOT AND PORT", Colour::System, Colour::System, false, 48, Button::ReverseFromSlotAndPort24},
    {"Command13", Kind::PushButton, Parent::Frame2, {0, 64, 105, 33}, "CONVERT VLAN", Colour::System, Colour::System, false, 10, Button::ConvertVlan24},
    {"Label2", Kind::Label, Parent::Frame2, {112, 72, 169, 25}, "FOR  24  PORT", Colour::WindowColour, Colour::SystemButtonText, true, 49, {}},
    {"Command18", Kind::PushButton, Parent::Frame2, {224, 64, 113, 29}, "CONVERT TAG BLK", Colour::System, Colour::System, false, 47, Button::ConvertTagBlock24},
    {"Label8", Kind::Label, Parent::Frame2, {8, 112, 105, 17}, "VLAN MINUS 127", Colour::WindowColour, Colour::SystemButtonText, false, 52, {}},
    {"Text3", Kind::TextField, Parent::Frame2, {224, 104, 105, 25}, "", Colour::SystemWindowBackground, Colour::SystemWindowText, false, 51, {}},
    {"Command8", Kind::PushButton, Parent::Window, {408, 224, 145, 33}, captionOf(Sheet::OfficersLandlineSToZ), Colour::System, Colour::System, false, 25, Sheet::OfficersLandlineSToZ},
    {"Command1", Kind::PushButton, Parent::Window, {568, 224, 145, 33}, captionOf(Sheet::OfficersLandlineAToM), Colour::System, Colour::System, false, 19, Sheet::OfficersLandlineAToM},
    {"Command7", Kind::PushButton, Parent::Window, {408, 272, 145, 33}, captionOf(Sheet::OfficersLandlineMToS), Colour::System, Colour::System, false, 24, Sheet::OfficersLandlineMToS},
    {"Command5", Kind::PushButton, Parent::Window, {568, 272, 145, 33}, captionOf(Sheet::OfficersMobileSToZ), Colour::System, Colour::System, false, 23, Sheet::OfficersMobileSToZ},
    {"Command4", Kind::PushButton, Parent::Window, {408, 328, 145, 33}, captionOf(Sheet::OfficersMobileNToR), Colour::System, Colour::System, false, 22, Sheet::OfficersMobileNToR},
    {"Command3", Kind::PushButton, Parent::Window, {568, 328, 145, 33}, captionOf(Sheet::OfficersMobileJToM), Colour::System, Colour::System, false, 21, Sheet::OfficersMobileJToM},
    {"Command2", Kind::PushButton, Parent::Window, {408, 376, 305, 33}, captionOf(Sheet::OfficersMobileAToJ), Colour::System, Colour::System, false, 20, Sheet::OfficersMobileAToJ},
    {"Label6", Kind::Label, Parent::Window, {800, 144, 217, 17}, "VLAN BASED CALCULATOR", Colour::WindowColour, Colour::SystemButtonText, true, 44, {}},
    {"Label15", Kind::Label, Parent::Window, {808, 168, 193, 25}, "ENTER   THE FOLLOWING   FEILD", Colour::WindowColour, Colour::SystemWindowText, false, 37, {}},
    {"Label7", Kind::Label, Parent::Window, {824, 192, 73, 33}, "DSLAM VLAN ", Colour::WindowColour, Colour::SystemWindowText, false, 36, {}},
    {"Label12", Kind::Label, Parent::Window, {904, 192, 81, 17}, " INNER VLAN", Colour::WindowColour, Colour::SystemWindowText, false, 33, {}},
    {"Text1", Kind::TextField, Parent::Window, {824, 208, 73, 35}, "", Colour::SystemWindowBackground, Colour::SystemWindowText, false, 28, {}},
    {"Text6", Kind::TextField, Parent::Window, {912, 208, 73, 35}, "", Colour::SystemWindowBackground, Colour::SystemWindowText, false, 29, {}},
    {"Label14", Kind::Label, Parent::Window, {824, 256, 161, 25}, "      CALCULATED OUTPUT", Colour::WindowColour, Colour::SystemButtonText, false, 35, {}},
    {"Text7", Kind::TextField, Parent::Window, {912, 272, 73, 25}, "", Colour::SystemWindowBackground, Colour::SystemWindowText, false, 53, {}},
    {"Label11", Kind::Label, Parent::Window, {824, 280, 81, 25}, "TAG BLOCK NO", Colour::WindowColour, Colour::SystemButtonText, false, 54, {}},
    {"Label13", Kind::Label, Parent::Window, {832, 304, 161, 17}, "        SLOT            PORT", Colour::WindowColour, Colour::SystemButtonText, false, 34, {}},
    {"Text11", Kind::TextField, Parent::Window, {824, 320, 73, 33}, "", Colour::SystemWindowBackground, Colour::SystemWindowText, false, 30, {}},
    {"Text13", Kind::TextField, Parent::Window, {912, 320, 73, 33}, "", Colour::SystemWindowBackground, Colour::SystemWindowText, false, 31, {}},
    {"Command17", Kind::PushButton, Parent::Window, {824, 360, 161, 21}, "CLEAR", Colour::System, Colour::System, false, 46, Button::ClearVlanBased},
    {"Command9", Kind::PushButton, Parent::Window, {824, 392, 161, 33}, "CALCULATE BASED ON DSLAM VLAN ", Colour::System, Colour::System, false, 32, Button::CalculateFromDslamVlan},
    {"Command23", Kind::PushButton, Parent::Window, {16, 496, 145, 33}, captionOf(Sheet::RaskP2Dslams), Colour::System, Colour::System, false, 11, Sheet::RaskP2Dslams},
    {"Command22", Kind::PushButton, Parent::Window, {216, 496, 145, 33}, captionOf(Sheet::VeloraP2Dslams), Colour::System, Colour::System, false, 15, Sheet::VeloraP2Dslams},
    {"Command25", Kind::PushButton, Parent::Window, {424, 496, 137, 33}, captionOf(Sheet::MpDslams), Colour::System, Colour::System, false, 16, Sheet::MpDslams},
    {"Command26", Kind::PushButton, Parent::Window, {640, 496, 137, 33}, captionOf(Sheet::ThreeMDslams), Colour::System, Colour::System, false, 17, Sheet::ThreeMDslams},
    {"Command27", Kind::PushButton, Parent::Window, {832, 496, 145, 33}, captionOf(Sheet::OtherSwitches), Colour::System, Colour::System, false, 18, Sheet::OtherSwitches},
    {"Command10", Kind::PushButton, Parent::Window, {16, 536, 145, 33}, captionOf(Sheet::MplsAToC), Colour::System, Colour::System, false, 39, Sheet::MplsAToC},
    {"Command11", Kind::PushButton, Parent::Window, {216, 536, 145, 33}, captionOf(Sheet::MplsCToH), Colour::System, Colour::System, false, 40, Sheet::MplsCToH},
    {"Command12", Kind::PushButton, Parent::Window, {424, 536, 137, 33}, captionOf(Sheet::MplsHToM), Colour::System, Colour::System, false, 41, Sheet::MplsHToM},
    {"Command14", Kind::PushButton, Parent::Window, {640, 536, 137, 33}, captionOf(Sheet::MplsMToS), Colour::System, Colour::System, false, 42, Sheet::MplsMToS},
    {"Command15", Kind::PushButton, Parent::Window, {832, 536, 145, 33}, captionOf(Sheet::MplsSToZ), Colour::System, Colour::System, false, 43, Sheet::MplsSToZ},
}};
// clang-format on

std::string_view buttonShowing(Sheet sheet) {
    // A linear scan over all 55 specs in table order. Each Sheet value appears on exactly one row
    // of the table, so the first match is the only match.
    for (const ControlSpec& spec : mainWindowControls) {
        // get_if yields null for rows whose action is std::monostate or a Button, so labels,
        // fields and calculation buttons are skipped without comparing anything.
        if (const Sheet* shown = std::get_if<Sheet>(&spec.action); shown && *shown == sheet) {
            // The view points into the table's string literal, which has static storage, so
            // callers may keep it for the whole run of the program.
            return spec.name;
        }
    }
    // Returns an empty view when no row shows the sheet, and callers have to treat that as "no
    // button" rather than as a name.
    return {};
}

// Only CalculateFromDslamVlan and ClearVlanBased belong to the VLAN-based calculator. Every other
// Button falls through to Port, including ClearPortCalculator and the three 24-port frame buttons.
// For example, ConvertTagBlock24 yields Port, so its answers share the port calculator's note and
// staleness with the 48-port row.
Calculators calculatorOf(Button button) {
    return button == Button::CalculateFromDslamVlan || button == Button::ClearVlanBased
               ? Calculators::VlanBased
               : Calculators::Port;
}

// Note rectangles are in window coordinates and are placed in gaps between controls. The port note
// spans x 362 to 790 and y 136 to 220. That keeps it right of the port column, which ends at 16 +
// 337 = 353, left of Label6 at 800, and above Command8 at y 224. The VLAN-based note spans y 428
// to 494, which fits between Command9's bottom edge (392 + 33 = 425) and the sheet row at 496.
// Moving or resizing a control near a note can make them overlap.
const std::array<NoteSpec, 2> answerNotes = {{
    {Calculators::Port, "PortCalculatorNote", {362, 136, 428, 84}},
    {Calculators::VlanBased, "VlanBasedNote", {720, 428, 290, 66}},
}};

// The two VLAN-based inputs have no Shift+Enter binding, because that calculator has no 24-port
// variant. The four port inputs pair each 48-port button with its 24-port counterpart. Slot and
// port both click the same reverse calculation, since it reads both fields. Fields that are not
// listed here, such as the answer fields, get no Enter binding from this table.
const std::array<EnterKey, 6> enterKeys = {{
    {Field::DslamVlan, Button::CalculateFromDslamVlan, std::nullopt},
    {Field::InnerVlan, Button::CalculateFromDslamVlan, std::nullopt},
    {Field::PortVlan, Button::ConvertVlan48, Button::ConvertVlan24},
    {Field::PortTagBlock, Button::ConvertTagBlock48, Button::ConvertTagBlock24},
    {Field::PortSlot, Button::ReverseFromSlotAndPort48, Button::ReverseFromSlotAndPort24},
    {Field::PortPort, Button::ReverseFromSlotAndPort48, Button::ReverseFromSlotAndPort24},
}};

} // namespace beltrix::ui
