#pragma once

// BELTRIX's calculation engine. Each calculation button of the main window runs one operation
// here: it reads field texts through a FieldHost, converts them (calc/conversions.h), computes,
// and writes texts back as soon as each is known, showing range messages through the host as it
// goes. A step whose input cannot be converted stops the click and is reported to the host as a
// Failure; what was written before it stays.

#include "calc/dslam_layout.h"
#include "calc/field_model.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix {

enum class Button {
    CalculateFromDslamVlan,   // CALCULATE BASED ON DSLAM VLAN
    ClearVlanBased,           // CLEAR of the VLAN-based calculator
    ConvertVlan48,            // 48 port: CONVERT VLAN
    ConvertTagBlock48,        // 48 port: CONVERT TAG BLK
    ReverseFromSlotAndPort48, // 48 port: REVERSE CALCULATE FROM SLOT AND PORT
    ClearPortCalculator,      // CLEAR of the port calculator
    ConvertVlan24,            // 24 port: CONVERT VLAN
    ConvertTagBlock24,        // 24 port: CONVERT TAG BLK
    ReverseFromSlotAndPort24, // 24 port: REVERSE CALCULATE FROM SLOT AND PORT
};

// Every calculation button, in the order of the enumeration.
inline constexpr std::array<Button, 9> allButtons = {
    Button::CalculateFromDslamVlan,
    Button::ClearVlanBased,
    Button::ConvertVlan48,
    Button::ConvertTagBlock48,
    Button::ReverseFromSlotAndPort48,
    Button::ClearPortCalculator,
    Button::ConvertVlan24,
    Button::ConvertTagBlock24,
    Button::ReverseFromSlotAndPort24,
};

std::string_view buttonName(Button button);

// The fields whose typed text the button's calculation reads: none for CLEAR.
std::vector<Field> typedFieldsOf(Button button);
std::optional<Button> buttonFromName(std::string_view name);

// What a click found out besides the texts it wrote.
struct ClickOutcome {
    // The card layout whose numbering answered: that of the DSLAM for the VLAN-based calculator,
    // that of the row or frame for the port calculator; none for CLEAR, for a DSLAM VLAN that
    // no known DSLAM has, and for a click that stopped before the layout was known.
    std::optional<DslamLayout> layout;
    // A 24-port VLAN such as 511.5 reads below 512 but above 511: it lies in neither frame, and
    // the click changes nothing.
    bool betweenFrames = false;
    bool secondFrame = false; // a notice said that the answer lies in the second frame
    bool refused = false;     // a notice refused the input, and the fields were emptied
    bool failed = false;      // a step could not convert its input, and the click stopped

    // Only for a click that answered (answered()):
    // on 24-port cards, the frame the answer lies in (1 or 2) and the line's own VLAN, which
    // the fields of a second-frame answer do not show; 0 and empty otherwise.
    int frame = 0;
    std::string lineVlan;
    // Set by the 24-port calculations: the line's own VLAN as they read or computed it.
    std::optional<double> lineVlanNumber;
    // Why the answer names a line that cannot exist, or read an input only in part; empty when
    // there is nothing to say (dslam_layout.h, answerWarning).
    std::string warning;

    bool answered() const { return layout && !betweenFrames && !refused && !failed; }
};

class Calculator {
public:
    explicit Calculator(FieldHost& host) : host_(host) {}

    // Runs the button's operation to its end, or to a failed step.
    ClickOutcome click(Button button);

    const WorkingIntegers& work() const { return work_; }

private:
    FieldHost& host_;
    WorkingIntegers work_;
    AnswerFacts facts_;
};

} // namespace beltrix
