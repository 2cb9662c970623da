#include "calc/dslam_layout.h"

namespace beltrix {

// The inner VLANs of every layout start at 128: tag block 1 is inner VLAN 128.
namespace {
constexpr int firstInnerVlan = 128;
} // namespace

std::optional<DslamLayout> layoutOfDslam(int dslamVlan) {
    auto in = [dslamVlan](int low, int high) { return dslamVlan >= low && dslamVlan <= high; };
    if (in(2002, 2023) || dslamVlan == 2025 || dslamVlan == 2027 || in(2050, 2078)) {
        return DslamLayout::Ports48;
    }
    for (int vlan : {3500, 3505, 3522, 3523, 3605, 3780, 3789}) {
        if (dslamVlan == vlan) {
            return DslamLayout::Ports24;
        }
    }
    if (in(3900, 3906) || in(3910, 3915)) {
        return DslamLayout::ControlCards;
    }
    return std::nullopt;
}

LayoutNumbering numberingOf(DslamLayout layout) {
    switch (layout) {
    case DslamLayout::Ports48:
        return {1, 16, 1, 48};
    case DslamLayout::Ports24:
        return {1, 32, 1, 24};
    case DslamLayout::ControlCards:
        break;
    }
    return {0, 15, 0, 47};
}

bool hasSlot(DslamLayout layout, int slot) {
    const LayoutNumbering n = numberingOf(layout);
    const bool controlCard = layout == DslamLayout::ControlCards && (slot == 7 || slot == 8);
    return slot >= n.firstSlot && slot <= n.lastSlot && !controlCard;
}

bool hasPort(DslamLayout layout, int port) {
    const LayoutNumbering n = numberingOf(layout);
    return port >= n.firstPort && port <= n.lastPort;
}

std::optional<int> innerVlanAt(DslamLayout layout, int slot, int port) {
    if (!hasSlot(layout, slot) || !hasPort(layout, port)) {
        return std::nullopt;
    }
    switch (layout) {
    case DslamLayout::Ports48:
        return firstInnerVlan + (slot - 1) * 48 + (port - 1);
    case DslamLayout::Ports24:
        // The second frame's tag blocks follow the first frame's 384.
        return firstInnerVlan + (slot - 1) * 24 + (port - 1);
    case DslamLayout::ControlCards:
        break;
    }
    // Slots 9 to 15 carry on where slot 6 ends, past the two control cards.
    const int cardsBefore = slot >= 9 ? slot - 2 : slot;
    return firstInnerVlan + cardsBefore * 48 + port;
}

} // namespace beltrix
