#pragma once

// The clicks that the benchmark times, on the engine alone (beltrix-bench) and through the window
// (beltrix-bench-probe): a worked example of each calculator panel, none of which brings up a
// message box. Each is named in the results by its button's name.

#include "calc/calculator.h"
#include "calc/field_model.h"

#include <array>
#include <utility>
#include <vector>

namespace beltrix::bench {

struct ClickCase {
    Button button;
    std::vector<std::pair<Field, const char*>> inputs;
    Field lastWritten; // the field the operation writes last
};

inline const std::array<ClickCase, 3> clickCases = {{
    {Button::CalculateFromDslamVlan,
     {{Field::DslamVlan, "2002"}, {Field::InnerVlan, "200"}},
     Field::InnerPort},
    {Button::ConvertVlan48, {{Field::PortVlan, "300"}}, Field::PortPort},
    {Button::ReverseFromSlotAndPort24,
     {{Field::PortSlot, "8"}, {Field::PortPort, "5"}},
     Field::PortVlan},
}};

} // namespace beltrix::bench
