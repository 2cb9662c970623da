#include "calc/calculator.h"

#include "calc/panels.h"

#include <vector>

namespace beltrix {
namespace {

// The fields a calculation reads as typed, and the fields its answer names a line in.
struct TypedField {
    Field field;
    Quantity quantity;
};
struct AnswerFields {
    Field slot;
    Field port;
    Field vlan;
};
constexpr AnswerFields vlanBasedAnswer{Field::InnerSlot, Field::InnerPort, Field::InnerVlan};
constexpr AnswerFields portAnswer{Field::PortSlot, Field::PortPort, Field::PortVlan};

struct ButtonInfo {
    Button button;
    std::string_view name;
    void (*run)(Operation&);
    std::vector<TypedField> typed; // none for CLEAR
    AnswerFields answer;
};

// The control names ("Command9", ...) are those of the window BELTRIX replaces. They stay as
// strings here because the replay protocol speaks them, the window's controls carry them as object
// names (the layout table and the tests find controls by them), and every worked example and
// reference picture was recorded with them; nowhere else does the code use them.
const ButtonInfo buttons[] = {
    {Button::CalculateFromDslamVlan,
     "Command9",
     calculateFromDslamVlan,
     {{Field::DslamVlan, Quantity::DslamVlan}, {Field::InnerVlan, Quantity::Vlan}},
     vlanBasedAnswer},
    {Button::ClearVlanBased, "Command17", clearVlanBased, {}, vlanBasedAnswer},
    {Button::ConvertVlan48,
     "Command6",
     convertVlan48,
     {{Field::PortVlan, Quantity::Vlan}},
     portAnswer},
    {Button::ConvertTagBlock48,
     "Command24",
     convertTagBlock48,
     {{Field::PortTagBlock, Quantity::TagBlock}},
     portAnswer},
    {Button::ReverseFromSlotAndPort48,
     "Command16",
     reverseCalculate48,
     {{Field::PortSlot, Quantity::Slot}, {Field::PortPort, Quantity::Port}},
     portAnswer},
    {Button::ClearPortCalculator, "Command20", clearPortCalculator, {}, portAnswer},
    {Button::ConvertVlan24,
     "Command13",
     convertVlan24,
     {{Field::PortVlan, Quantity::Vlan}},
     portAnswer},
    {Button::ConvertTagBlock24,
     "Command18",
     convertTagBlock24,
     {{Field::PortTagBlock, Quantity::TagBlock}},
     portAnswer},
    {Button::ReverseFromSlotAndPort24,
     "Command21",
     reverseCalculate24,
     {{Field::PortSlot, Quantity::Slot}, {Field::PortPort, Quantity::Port}},
     portAnswer},
};

// The number in an answer's field, read as the calculations read their inputs (the leading
// number); none where the field is blank.
std::optional<double> numberIn(const FieldHost& host, Field field) {
    const std::string text = host.text(field);
    if (text.find_first_not_of(' ') == std::string::npos) {
        return std::nullopt;
    }
    const Converted<double> number = numberFromText(text);
    return number.ok() ? std::optional<double>(number.value) : std::nullopt;
}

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
    AnswerFacts facts;
    for (const TypedField& typed : info.typed) {
        facts.typed.push_back({typed.quantity, host_.text(typed.field)});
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
        return outcome;
    }
    facts.layout = *outcome.layout;
    facts.slot = numberIn(host_, info.answer.slot);
    facts.port = numberIn(host_, info.answer.port);
    facts.vlan = numberIn(host_, info.answer.vlan);
    if (facts.layout == DslamLayout::Ports24) {
        facts.frame = outcome.secondFrame ? 2 : 1;
        facts.vlan = outcome.lineVlanNumber;
        if (facts.vlan) {
            outcome.lineVlan = textFromNumber(*facts.vlan);
        }
        outcome.frame = facts.frame;
    }
    outcome.warning = answerWarning(facts);
    return outcome;
}

} // namespace beltrix
