#pragma once

// The card layouts of the DSLAMs, chosen by the DSLAM VLAN; the way back from a slot and a port
// of a layout to the inner VLAN of that line; and the judgement of an answer against the layout
// that gave it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix {

enum class DslamLayout {
    Ports48,      // slots 1 to 16 of 48 ports, 1 to 48
    Ports24,      // two frames of 16 slots of 24 ports, 1 to 24; slots 17 to 32 name the second
    ControlCards, // slots 0 to 15 of 48 ports, 0 to 47; slots 7 and 8 hold the control cards
};

// The DSLAMs BELTRIX knows: runs of DSLAM VLANs that share a layout, in ascending order.
struct KnownDslams {
    int firstVlan;
    int lastVlan;
    DslamLayout layout;
};
const std::vector<KnownDslams>& knownDslams();

// The layout of a DSLAM, or none for a DSLAM VLAN not in the table of known DSLAMs.
std::optional<DslamLayout> layoutOfDslam(int dslamVlan);

// The slots and ports a layout numbers. Slots 7 and 8 of ControlCards lie within the range
// but hold no subscriber ports.
struct LayoutNumbering {
    int firstSlot;
    int lastSlot;
    int firstPort;
    int lastPort;
};
LayoutNumbering numberingOf(DslamLayout layout);

// "48-port cards in slots 1 to 16, ports 1 to 48", from the layout's own numbering.
std::string describeLayout(DslamLayout layout);
// "48-port", "24-port", "control-card": a short name of the layout.
std::string_view layoutName(DslamLayout layout);

// A slot holding subscriber ports in the layout (for ControlCards, not 7 or 8).
bool hasSlot(DslamLayout layout, int slot);
bool hasPort(DslamLayout layout, int port);

// The inner VLAN of the line on that slot and port, or none when the layout has no such slot
// or port. On 24-port cards, slot 17 + n is slot 1 + n of the second frame.
std::optional<int> innerVlanAt(DslamLayout layout, int slot, int port);

// What the user typed that a calculation read: each input's text and what it stands for.
enum class Quantity { DslamVlan, Vlan, TagBlock, Slot, Port };
struct TypedInput {
    Quantity quantity;
    std::string text;
};

// What an answer was calculated from, for judging it against the layout that answered. Every
// calculation maps a VLAN, tag block, slot and port within its layout to a line of that layout,
// so an answer names a line that cannot exist exactly where something typed lies outside it.
struct AnswerFacts {
    DslamLayout layout = DslamLayout::Ports48;
    std::vector<TypedInput> typed;
};

// Why the answer cannot be trusted, in the operator's words, or nothing when it names a line
// that exists on its layout and every input was read whole: an input read only in part ("300abc
// was read as 300"), or not a whole number ("300.6 is not a whole number"); a typed VLAN, tag
// block, slot or port that the layout does not have ("slot 17 is beyond the 16 slots of a 48-port
// shelf"). Several reasons are joined by "; ".
std::string answerWarning(const AnswerFacts& facts);

} // namespace beltrix
