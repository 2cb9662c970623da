#include "calc/field_model.h"

namespace beltrix {
namespace {

struct FieldInfo {
    Field field;
    std::string_view name;
    std::string_view label;
    std::string_view initialText;
};

// The control names ("Text1", ...) are those of the window BELTRIX replaces. They stay as strings
// here because the replay protocol speaks them, the window's controls carry them as object names
// (the layout table and the tests find controls by them), and every worked example and reference
// picture was recorded with them; nowhere else does the code use them.
constexpr FieldInfo fieldInfo[] = {
    {Field::DslamVlan, "Text1", "DSLAM VLAN", ""},
    {Field::InnerVlan, "Text6", "INNER VLAN", ""},
    {Field::InnerTagBlock, "Text7", "TAG BLOCK NO", ""},
    {Field::InnerSlot, "Text11", "SLOT", ""},
    {Field::InnerPort, "Text13", "PORT", ""},
    {Field::PortVlan, "Text2", "VLAN", " "},
    {Field::PortTagBlock, "Text12", "TAG BLOCK NO", ""},
    {Field::PortSlot, "Text4", "SLOT", " "},
    {Field::PortPort, "Text5", "PORT", " "},
    {Field::VlanMinus127, "Text3", "VLAN MINUS 127", ""},
};

const FieldInfo& infoOf(Field field) {
    for (const FieldInfo& info : fieldInfo) {
        if (info.field == field) {
            return info;
        }
    }
    return fieldInfo[0]; // unreachable: every enumerator has a row
}

} // namespace

std::string_view fieldName(Field field) {
    return infoOf(field).name;
}
std::string_view fieldLabel(Field field) {
    return infoOf(field).label;
}
std::string_view initialText(Field field) {
    return infoOf(field).initialText;
}

std::optional<Field> fieldFromName(std::string_view name) {
    for (const FieldInfo& info : fieldInfo) {
        if (info.name == name) {
            return info.field;
        }
    }
    return std::nullopt;
}

// As with the fields, the names are those of the window BELTRIX replaces, kept for the replay
// protocol and its recorded examples.
std::array<NamedWorkingInteger, 4> namedWorkingIntegers(const WorkingIntegers& work) {
    return {{{"workA", work.tagBlockOrInnerVlan},
             {"workB", work.portOrFrameTagBlock},
             {"workC", work.dslamVlan},
             {"workD", work.slotOrVlanMinus127}}};
}

} // namespace beltrix
