#include "calc/calculator.h"

#include "calc/panels.h"

namespace beltrix {
namespace {

struct ButtonInfo {
    Button button;
    std::string_view name;
    void (*run)(Operation&);
};

// The control names ("Command9", ...) are those of the window BELTRIX replaces. They stay as
// strings here because the replay protocol speaks them, the window's controls carry them as object
// names (the layout table and the tests find controls by them), and every worked example and
// reference picture was recorded with them; nowhere else does the code use them.
constexpr ButtonInfo buttons[] = {
    {Button::CalculateFromDslamVlan, "Command9", calculateFromDslamVlan},
    {Button::ClearVlanBased, "Command17", clearVlanBased},
    {Button::ConvertVlan48, "Command6", convertVlan48},
    {Button::ConvertTagBlock48, "Command24", convertTagBlock48},
    {Button::ReverseFromSlotAndPort48, "Command16", reverseCalculate48},
    {Button::ClearPortCalculator, "Command20", clearPortCalculator},
    {Button::ConvertVlan24, "Command13", convertVlan24},
    {Button::ConvertTagBlock24, "Command18", convertTagBlock24},
    {Button::ReverseFromSlotAndPort24, "Command21", reverseCalculate24},
};

const ButtonInfo& infoOf(Button button) {
    for (const ButtonInfo& info : buttons) {
        if (info.button == button) {
            return info;
        }
    }
    return buttons[0]; // unreachable: every enumerator has a row
}

} // namespace

std::string_view buttonName(Button button) {
    return infoOf(button).name;
}

std::optional<Button> buttonFromName(std::string_view name) {
    for (const ButtonInfo& info : buttons) {
        if (info.name == name) {
            return info.button;
        }
    }
    return std::nullopt;
}

ClickOutcome Calculator::click(Button button) {
    Operation op(host_, work_);
    try {
        infoOf(button).run(op);
    } catch (const StepFailure& stop) {
        host_.reportFailure(stop.failure);
    }
    return op.outcome;
}

} // namespace beltrix
