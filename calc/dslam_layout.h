#pragma once

// The card layouts of the DSLAMs, chosen by the DSLAM VLAN, and the way back from a slot and a
// port of a layout to the inner VLAN of that line.

#include <optional>

namespace beltrix {

enum class DslamLayout {
    Ports48,      // slots 1 to 16 of 48 ports, 1 to 48
    Ports24,      // two frames of 16 slots of 24 ports, 1 to 24; slots 17 to 32 name the second
    ControlCards, // slots 0 to 15 of 48 ports, 0 to 47; slots 7 and 8 hold the control cards
};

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

// A slot holding subscriber ports in the layout (for ControlCards, not 7 or 8).
bool hasSlot(DslamLayout layout, int slot);
bool hasPort(DslamLayout layout, int port);

// The inner VLAN of the line on that slot and port, or none when the layout has no such slot
// or port. On 24-port cards, slot 17 + n is slot 1 + n of the second frame.
std::optional<int> innerVlanAt(DslamLayout layout, int slot, int port);

} // namespace beltrix
