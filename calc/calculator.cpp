#include "calc/calculator.h"

#include "calc/panels.h"

#include <utility>
#include <vector>

namespace beltrix {
namespace {

// The fields a calculation reads as typed, and what each stands for.
struct TypedField {
    Field field;
    Quantity quantity;
};

struct ButtonInfo {
    Button button;
    std::string_view name;
    void (*run)(Operation&);
    std::vector<TypedField> typed; // none for CLEAR
};

// The control names ("Command9", ...) are those of the window BELTRIX replaces. They stay as
// strings here because the replay protocol speaks them, the window's controls carry them as object
// names (the layout table and the tests find controls by them), and every worked example and
// reference picture was recorded with them; nowhere else does the code use them.
const ButtonInfo buttons[] = {
    {Button::CalculateFromDslamVlan,
     "Command9",
     calculateFromDslamVlan,
     {{Field::DslamVlan, Quantity::DslamVlan}, {Field::InnerVlan, Quantity::Vlan}}},
    {Button::ClearVlanBased, "Command17", clearVlanBased, {}},
    {Button::ConvertVlan48, "Command6", convertVlan48, {{Field::PortVlan, Quantity::Vlan}}},
    {Button::ConvertTagBlock48,
     "Command24",
     convertTagBlock48,
     {{Field::PortTagBlock, Quantity::TagBlock}}},
    {Button::ReverseFromSlotAndPort48,
     "Command16",
     reverseCalculate48,
     {{Field::PortSlot, Quantity::Slot}, {Field::PortPort, Quantity::Port}}},
    {Button::ClearPortCalculator, "Command20", clearPortCalculator, {}},
    {Button::ConvertVlan24, "Command13", convertVlan24, {{Field::PortVlan, Quantity::Vlan}}},
    {Button::ConvertTagBlock24,
     "Command18",
     convertTagBlock24,
     {{Field::PortTagBlock, Quantity::TagBlock}}},
    {Button::ReverseFromSlotAndPort24,
     "Command21",
     reverseCalculate24,
     {{Field::PortSlot, Quantity::Slot}, {Field::PortPort, Quantity::Port}}},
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

std::vector<Field> typedFieldsOf(Button button) {
    std::vector<Field> fields;
    for (const TypedField& typed : infoOf(button).typed) {
        fields.push_back(typed.field);
    }
    return fields;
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
    const ButtonInfo& info = infoOf(button);
    AnswerFacts& facts = facts_; // kept from click to click, so that its texts keep their room
    facts.typed.resize(info.typed.size());
    for (std::size_t i = 0; i < info.typed.size(); ++i) {
        facts.typed[i].quantity = info.typed[i].quantity;
        facts.typed[i].text = host_.text(info.typed[i].field);
    }

    Operation op(host_, work_);
    try {
        info.run(op);
    } catch (const StepFailure& stop) {
        op.outcome.failed = true;
        host_.reportFailure(stop.failure);
    }
    ClickOutcome& outcome = op.outcome;
    if (info.typed.empty() || !outcome.answered()) {
        return std::move(op.outcome);
    }
    facts.layout = *outcome.layout;
    if (facts.layout == DslamLayout::Ports24) {
        outcome.frame = outcome.secondFrame ? 2 : 1;
        if (outcome.lineVlanNumber) {
            outcome.lineVlan = textFromNumber(*outcome.lineVlanNumber);
        }
    }
    outcome.warning = answerWarning(facts);
    return std::move(op.outcome);
}

} // namespace beltrix
