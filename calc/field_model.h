#pragma once

// The ten text fields of the main window that the calculations read and write, the four
// working integers, and the small interface through which the engine reaches whatever shows
// the fields: the Qt window, the replay tool or a test.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace beltrix {

enum class Field {
    // VLAN-based calculator
    DslamVlan,     // DSLAM VLAN
    InnerVlan,     // inner VLAN
    InnerTagBlock, // the inner VLAN's tag block number
    InnerSlot,     // its slot
    InnerPort,     // its port
    // Port calculator
    PortVlan,     // VLAN
    PortTagBlock, // tag block number
    PortSlot,     // slot
    PortPort,     // port
    VlanMinus127, // VLAN minus 127, inside the 24-port frame
};

inline constexpr std::array<Field, 10> allFields = {
    Field::DslamVlan, Field::InnerVlan,    Field::InnerTagBlock, Field::InnerSlot,
    Field::InnerPort, Field::PortVlan,     Field::PortTagBlock,  Field::PortSlot,
    Field::PortPort,  Field::VlanMinus127,
};

// The control name, as "Text12".
std::string_view fieldName(Field field);
std::optional<Field> fieldFromName(std::string_view name);

// The label the user sees beside the field, as "TAG BLOCK NO".
std::string_view fieldLabel(Field field);

// The text a field holds when the window opens: a single blank in PortVlan, PortSlot and PortPort,
// nothing in the others.
std::string_view initialText(Field field);

// The four integers that the window's calculations keep between clicks, besides the fields.
// No result depends on them: every operation sets what it reads before reading it. The replay
// protocol reports them after each click, so each operation leaves in them what the window
// always has; some hold a different quantity on one path, as their names say.
struct WorkingIntegers {
    std::int16_t tagBlockOrInnerVlan = 0; // the inner VLAN on the 24-port VLAN-based path
    std::int16_t portOrFrameTagBlock =
        0; // the port, or the place in the slot; a 24-port frame's tag block
    std::int16_t dslamVlan = 0;
    std::int16_t slotOrVlanMinus127 = 0; // the 24-port slot; VLAN - 127 of a second-frame VLAN
};

// The working integers with the names the replay protocol gives them, in its order.
struct NamedWorkingInteger {
    std::string_view name;
    std::int16_t value;
};
std::array<NamedWorkingInteger, 4> namedWorkingIntegers(const WorkingIntegers& work);

struct Failure;
enum class Notice;

// What the engine needs from the window. Texts are UTF-8.
class FieldHost {
public:
    virtual ~FieldHost() = default;
    virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, const std::string& text) = 0;
    // A modal message with the caption "BELTRIX" and the notice's text; returns once the user
    // has dismissed it.
    virtual void showNotice(Notice notice) = 0;
    // The click stopped at a step whose input could not be converted; nothing after it ran.
    virtual void reportFailure(const Failure& failure) = 0;
};

} // namespace beltrix
