// The VLAN-based calculator: a DSLAM VLAN selects the card layout of its DSLAM, and the inner
// VLAN gives the tag block, the slot and the port under that layout.

#include "calc/dslam_layout.h"
#include "calc/panels.h"

namespace beltrix {
namespace {

// Writes the tag block (inner VLAN - 127) into InnerTagBlock and reads it back as shown, rounded; a
// tag block out of range is the inner VLAN's failure.
std::int16_t tagBlockFromInnerVlan(Operation& op) {
    op.write(Field::InnerTagBlock, TextFromNumber(op.number(Field::InnerVlan) - 127));
    return op.integer(op.number(Field::InnerTagBlock, Field::InnerVlan), Field::InnerVlan);
}

void ports48(Operation& op) {
    op.work.workA = tagBlockFromInnerVlan(op);
    if (!writeSlotAndPort48(op, Field::InnerSlot, Field::InnerPort)) {
        op.notify(Notice::EnterValidPort);
        op.empty({Field::DslamVlan, Field::InnerVlan, Field::InnerTagBlock, Field::InnerSlot,
                  Field::InnerPort});
    }
}

void ports24(Operation& op) {
    WorkingIntegers& w = op.work;
    w.workA = op.integer(op.number(Field::InnerVlan), Field::InnerVlan);
    if (w.workA >= 512 && w.workA <= 895) {
        op.notify(Notice::PortInSecondFrame);
        op.write(Field::InnerTagBlock, TextFromNumber(op.number(Field::InnerVlan) - 127));
        op.write(Field::VlanMinus127, op.text(Field::InnerTagBlock));
        w.workB = op.integer(op.number(Field::InnerVlan) - 511, Field::InnerVlan);
        op.write(Field::InnerTagBlock, TextFromInteger(w.workB));
        // The inner VLAN becomes the matching inner VLAN of the first frame.
        op.write(Field::InnerVlan, TextFromNumber(op.strictNumber(Field::InnerVlan) - 384));
        writeSlotAndPort24(op, w.workB, Field::InnerSlot, Field::InnerPort);
    } else if (w.workA >= 1 && w.workA <= 511) {
        w.workB = op.integer(op.number(Field::InnerVlan) - 127, Field::InnerVlan);
        op.write(Field::InnerTagBlock, TextFromInteger(w.workB));
        writeSlotAndPort24(op, w.workB, Field::InnerSlot, Field::InnerPort);
    } else {
        op.notify(Notice::EnterValidPortCapital);
        op.empty({Field::DslamVlan, Field::VlanMinus127, Field::InnerVlan, Field::InnerTagBlock,
                  Field::InnerSlot, Field::InnerPort});
    }
}

// Slots and ports count from 0, and slots 7 and 8 hold the control cards: tag blocks from 337
// on lie two slots further on.
void controlCards(Operation& op) {
    WorkingIntegers& w = op.work;
    w.workA = tagBlockFromInnerVlan(op);
    if (w.workA >= 1 && w.workA <= 47) {
        op.write(Field::InnerSlot, "0");
        op.write(Field::InnerPort, TextFromInteger(op.minusOne(w.workA, Field::InnerVlan)));
    } else if (w.workA >= 48 && w.workA <= 336) {
        w.workB = Remainder(w.workA, 48);
        if (w.workB == 0) {
            op.write(Field::InnerSlot, TextFromNumber(TruncateNumber(w.workA / 48.0) - 1));
            op.write(Field::InnerPort, TextFromInteger(47));
        } else {
            op.write(Field::InnerSlot, TextFromNumber(TruncateNumber(w.workA / 48.0)));
            op.write(Field::InnerPort, TextFromInteger(op.minusOne(w.workB, Field::InnerVlan)));
        }
    } else if (w.workA >= 337 && w.workA <= 672) {
        op.notify(Notice::ControlCardSlots);
        w.workB = Remainder(w.workA, 48);
        if (w.workB == 0) {
            op.write(Field::InnerSlot, TextFromNumber(TruncateNumber(w.workA / 48.0) + 1));
            op.write(Field::InnerPort, TextFromInteger(47));
        } else {
            op.write(Field::InnerSlot, TextFromNumber(TruncateNumber(w.workA / 48.0) + 2));
            op.write(Field::InnerPort, TextFromInteger(op.minusOne(w.workB, Field::InnerVlan)));
        }
    } else {
        op.notify(Notice::EnterValidPort);
        op.empty({Field::DslamVlan, Field::InnerVlan, Field::InnerTagBlock, Field::InnerSlot,
                  Field::InnerPort});
    }
}

} // namespace

void calculateFromDslamVlan(Operation& op) {
    WorkingIntegers& w = op.work;
    w.workC = op.integer(op.number(Field::DslamVlan), Field::DslamVlan);
    const std::optional<DslamLayout> layout = layoutOfDslam(w.workC);
    if (!layout) {
        op.notify(Notice::UnknownDslamVlan);
        return;
    }
    switch (*layout) {
    case DslamLayout::Ports48:
        ports48(op);
        break;
    case DslamLayout::Ports24:
        ports24(op);
        break;
    case DslamLayout::ControlCards:
        controlCards(op);
        break;
    }
}

void clearVlanBased(Operation& op) {
    op.empty({Field::DslamVlan, Field::VlanMinus127, Field::InnerVlan, Field::InnerTagBlock,
              Field::InnerSlot, Field::InnerPort});
}

} // namespace beltrix
