/*
 * Maps DSLAM VLANs to card layouts through a fixed table of runs, numbers the slots and ports of
 * each layout, and turns a slot and port into an inner VLAN, all built on numberingOf and hasSlot.
 * describeLayout and the check helpers put the same numbering into words. answerWarning judges an
 * answer: it returns nothing at once when every typed text is a plain whole number within the
 * layout; otherwise it reads each input as the calculation does, notes inputs read in part or not
 * whole, then checks each value against the layout, joining all reasons with "; ".
 */
#include "calc/dslam_layout.h"

#include "calc/conversions.h"
#include "calc/shown_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace beltrix {

const std::vector<KnownDslams>& knownDslams() {
    // A function-local static, built on the first call and shared by every later one.
    static const std::vector<KnownDslams> table = {
        {2002, 2023, DslamLayout::Ports48},      {2025, 2025, DslamLayout::Ports48},
        {2027, 2027, DslamLayout::Ports48},      {2050, 2078, DslamLayout::Ports48},
        {3500, 3500, DslamLayout::Ports24},      {3505, 3505, DslamLayout::Ports24},
        {3522, 3523, DslamLayout::Ports24},      {3605, 3605, DslamLayout::Ports24},
        {3780, 3780, DslamLayout::Ports24},      {3789, 3789, DslamLayout::Ports24},
        {3900, 3906, DslamLayout::ControlCards}, {3910, 3915, DslamLayout::ControlCards},
    };
    return table;
}

std::optional<DslamLayout> layoutOfDslam(int dslamVlan) {
    // A linear scan; no two runs overlap, so the first match is the only one: 2024 gives none and
    // 3903 gives ControlCards.
    for (const KnownDslams& run : knownDslams()) {
        if (dslamVlan >= run.firstVlan && dslamVlan <= run.lastVlan) {
            return run.layout;
        }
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
    // ControlCards, and any value outside the enumeration, falls through to here.
    return {0, 15, 0, 47};
}

std::string_view layoutName(DslamLayout layout) {
    switch (layout) {
    case DslamLayout::Ports48:
        return "48-port";
    case DslamLayout::Ports24:
        return "24-port";
    case DslamLayout::ControlCards:
        break;
    }
    return "control-card";
}

namespace {

std::string range(int first, int last) {
    return std::to_string(first) + " to " + std::to_string(last);
}

// The inner VLANs of every layout start at 128: tag block 1 is inner VLAN 128.
constexpr int firstInnerVlan = 128;

// Slots in a frame of 24-port cards.
constexpr int slotsPerFrame = 16;

} // namespace

std::string describeLayout(DslamLayout layout) {
    const LayoutNumbering n = numberingOf(layout);
    std::string slots;
    std::string withoutPorts;
    // Consecutive slots with ports merge into runs, and slots without ports are listed apart:
    // ControlCards gives "48-port cards in slots 0 to 6 and 9 to 15 (7 and 8 hold the control
    // cards), ports 0 to 47".
    for (int slot = n.firstSlot; slot <= n.lastSlot; ++slot) {
        if (!hasSlot(layout, slot)) {
            withoutPorts += (withoutPorts.empty() ? "" : " and ") + std::to_string(slot);
            continue;
        }
        int last = slot;
        while (last < n.lastSlot && hasSlot(layout, last + 1)) {
            ++last;
        }
        slots += (slots.empty() ? "" : " and ") + range(slot, last);
        // Moving to the run's end lets the loop's increment step past the whole run.
        slot = last;
    }
    const int portsPerCard = n.lastPort - n.firstPort + 1;
    std::string text = std::to_string(portsPerCard) + "-port cards in slots " + slots;
    // Ports24 has one run, 1 to 32, and this adds "(17 to 32 are the second frame)".
    if (layout == DslamLayout::Ports24) {
        text += " (" + range(n.firstSlot + slotsPerFrame, n.lastSlot) + " are the second frame)";
    }
    if (!withoutPorts.empty()) {
        text += " (" + withoutPorts + " hold the control cards)";
    }
    return text + ", ports " + range(n.firstPort, n.lastPort);
}

bool hasSlot(DslamLayout layout, int slot) {
    const LayoutNumbering n = numberingOf(layout);
    // Only ControlCards has slots inside its range that hold no ports.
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
        // Slot 1 port 1 is 128, and slot 16 port 48 is 128 + 720 + 47 = 895.
        return firstInnerVlan + (slot - 1) * 48 + (port - 1);
    // Slot 17 port 1 gives 128 + 16 × 24 = 512, and slot 32 port 24 gives 895, the same last VLAN
    // as Ports48.
    case DslamLayout::Ports24:
        // The second frame's tag blocks follow the first frame's 384.
        return firstInnerVlan + (slot - 1) * 24 + (port - 1);
    case DslamLayout::ControlCards:
        break;
    }
    // Slots 9 to 15 carry on where slot 6 ends, past the two control cards.
    const int cardsBefore = slot >= 9 ? slot - 2 : slot;
    // Slots and ports count from 0: slot 6 port 47 gives 128 + 288 + 47 = 463, slot 9 port 0
    // counts seven cards before it for 128 + 336 = 464, and slot 15 port 47 gives 799.
    return firstInnerVlan + cardsBefore * 48 + port;
}

namespace {

// A number as an answer or a message shows it.
std::string shown(double number) {
    return textFromNumber(number);
}

// The reasons below are only put into words when there is one: most answers have none, and
// beltrix-calc judges millions of them.

std::string shelfOf(DslamLayout layout) {
    return "a " + std::string(layoutName(layout)) + " shelf";
}

int lastVlanOf(DslamLayout layout) {
    const LayoutNumbering n = numberingOf(layout);
    // The last slot and port of each layout hold ports, so the dereference finds a value: 895 for
    // Ports48 and Ports24, 799 for ControlCards.
    return *innerVlanAt(layout, n.lastSlot, n.lastPort);
}

void checkVlan(DslamLayout layout, double vlan, std::vector<std::string>& reasons) {
    const int last = lastVlanOf(layout);
    // Only the range is judged here; a fraction inside it gets its reason from readTyped instead.
    if (vlan < firstInnerVlan) {
        reasons.push_back("VLAN " + shown(vlan) + " is below the first subscriber VLAN, " +
                          std::to_string(firstInnerVlan));
    } else if (vlan > last) {
        reasons.push_back("VLAN " + shown(vlan) + " is beyond the last subscriber VLAN, " +
                          std::to_string(last));
    }
}

void checkTagBlock(DslamLayout layout, double tagBlock, std::vector<std::string>& reasons) {
    // Tag block n is inner VLAN 127 + n, so the last is 768 on 48- and 24-port shelves and 672 on
    // control-card shelves.
    const int last = lastVlanOf(layout) - firstInnerVlan + 1;
    if (tagBlock < 1) {
        reasons.push_back("tag block " + shown(tagBlock) + " is below the first tag block, 1");
    } else if (tagBlock > last) {
        reasons.push_back("tag block " + shown(tagBlock) + " is beyond the last tag block, " +
                          std::to_string(last));
    }
}

void checkSlot(DslamLayout layout, double slot, std::vector<std::string>& reasons) {
    const LayoutNumbering n = numberingOf(layout);
    // Three cases in turn: below the numbering, above its 16 or 32 slots, or a whole slot inside
    // it that holds no ports, as 7 and 8 on a control-card shelf; 7.5 there draws none, only
    // readTyped's not-whole reason.
    if (slot < n.firstSlot) {
        reasons.push_back("slot " + shown(slot) + " is below the first slot, " +
                          std::to_string(n.firstSlot) + ", of " + shelfOf(layout));
    } else if (slot > n.lastSlot) {
        reasons.push_back("slot " + shown(slot) + " is beyond the " +
                          std::to_string(n.lastSlot - n.firstSlot + 1) + " slots of " +
                          shelfOf(layout));
    } else if (slot == std::trunc(slot) && !hasSlot(layout, static_cast<int>(slot))) {
        reasons.push_back("slot " + shown(slot) + " holds a control card");
    }
}

void checkPort(DslamLayout layout, double port, std::vector<std::string>& reasons) {
    const LayoutNumbering n = numberingOf(layout);
    if (port < n.firstPort) {
        reasons.push_back("port " + shown(port) + " is below the first port, " +
                          std::to_string(n.firstPort));
    } else if (port > n.lastPort) {
        reasons.push_back("port " + shown(port) + " is beyond the " +
                          std::to_string(n.lastPort - n.firstPort + 1) + " ports of a " +
                          std::string(layoutName(layout)) + " card");
    }
}

// The number the calculation read from a typed input (its leading number), and why that reading
// may not be what the operator meant: read only in part, or not a whole number.
std::optional<double> readTyped(const TypedInput& input, std::vector<std::string>& reasons) {
    // A plain integer is read alike by both readers, so it needs no reason.
    if (const std::optional<int> plain = plainInteger(input.text)) {
        return *plain;
    }
    const Converted<double> leading = numberFromText(input.text);
    if (!leading.ok()) {
        return std::nullopt; // the calculation stopped on it
    }
    // The strict reading of the whole text shows what the leading reading lost: "300abc" fails
    // strictly and draws a read-as reason; "1,000" reads strictly as 1000 but leads with 1, so it
    // draws one too; "300.6" agrees but is not whole.
    const Converted<double> whole = strictNumberFromText(input.text);
    if (!whole.ok() || whole.value != leading.value) {
        reasons.push_back(shownText(input.text) + " was read as " + shown(leading.value));
    } else if (whole.value != std::trunc(whole.value)) {
        reasons.push_back(shownText(input.text) + " is not a whole number");
    }
    return leading.value;
}

} // namespace

namespace {

// Whether a plain whole number typed as the quantity lies within the layout.
bool within(DslamLayout layout, Quantity quantity, int value) {
    // Mirrors the check helpers for a whole number: a DSLAM VLAN is never judged against the
    // layout, and a slot must also hold ports.
    const LayoutNumbering n = numberingOf(layout);
    switch (quantity) {
    case Quantity::DslamVlan:
        return true;
    case Quantity::Vlan:
        return value >= firstInnerVlan && value <= lastVlanOf(layout);
    case Quantity::TagBlock:
        return value >= 1 && value <= lastVlanOf(layout) - firstInnerVlan + 1;
    case Quantity::Slot:
        return value >= n.firstSlot && value <= n.lastSlot && hasSlot(layout, value);
    case Quantity::Port:
        break;
    }
    return value >= n.firstPort && value <= n.lastPort;
}

} // namespace

std::string answerWarning(const AnswerFacts& facts) {
    // Plain whole numbers within the layout, as nearly every answer has: nothing to say.
    const bool plainlyWithin =
        std::all_of(facts.typed.begin(), facts.typed.end(), [&](const TypedInput& input) {
            const std::optional<int> value = plainInteger(input.text);
            return value && within(facts.layout, input.quantity, *value);
        });
    if (plainlyWithin) {
        return {};
    }
    std::vector<std::string> reasons;
    // A calculation reads two inputs at most; each is read once.
    std::array<std::optional<double>, 2> read;
    // Every reading reason comes before any range reason, so slot "7x" on a control-card shelf
    // gives its read-as reason first, then "slot 7 holds a control card".
    for (std::size_t i = 0; i < facts.typed.size() && i < read.size(); ++i) {
        read[i] = readTyped(facts.typed[i], reasons);
    }
    // What was typed, against the layout.
    for (std::size_t i = 0; i < facts.typed.size() && i < read.size(); ++i) {
        // An input whose leading reading failed is not judged against the layout.
        if (!read[i]) {
            continue;
        }
        const double value = *read[i];
        switch (facts.typed[i].quantity) {
        case Quantity::DslamVlan:
            break;
        case Quantity::Vlan:
            checkVlan(facts.layout, value, reasons);
            break;
        case Quantity::TagBlock:
            checkTagBlock(facts.layout, value, reasons);
            break;
        case Quantity::Slot:
            checkSlot(facts.layout, value, reasons);
            break;
        case Quantity::Port:
            checkPort(facts.layout, value, reasons);
            break;
        }
    }
    // Reasons are joined in the order found; an empty list gives an empty warning.
    std::string warning;
    for (const std::string& reason : reasons) {
        warning += (warning.empty() ? "" : "; ") + reason;
    }
    return warning;
}

} // namespace beltrix
