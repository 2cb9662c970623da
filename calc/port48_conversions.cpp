// The 48-port row of the port calculator, forward: a VLAN or a tag block (VLAN - 127) gives the
// slot and the port. Tag blocks run 48 to a slot over slots 1 to 16; a multiple of 48 is port
// 48, never port 0 of the next slot.

#include "calc/panels.h"

namespace beltrix {
namespace {

// Both conversions end here, on whatever PortTagBlock holds at that moment; a failure names the
// field the user typed in.
void slotAndPort48(Operation& op, Field typedIn) {
    op.outcome.layout = DslamLayout::Ports48;
    const std::int16_t tagBlock = op.integer(op.number(Field::PortTagBlock, typedIn), typedIn);
    op.work.tagBlockOrInnerVlan = tagBlock;
    if (!writeSlotAndPort48(op, tagBlock, Field::PortSlot, Field::PortPort)) {
        op.notify(Notice::EnterValidPort);
        op.empty({Field::PortVlan, Field::VlanMinus127, Field::PortTagBlock, Field::PortSlot,
                  Field::PortPort});
    }
}

} // namespace

bool writeSlotAndPort48(Operation& op, std::int16_t tagBlock, Field slot, Field port) {
    if (tagBlock >= 1 && tagBlock <= 47) {
        op.write(slot, textFromInteger(1));
        op.write(port, textFromInteger(tagBlock));
        return true;
    }
    if (tagBlock >= 48 && tagBlock <= 768) {
        const std::int16_t placeInSlot = remainder(tagBlock, 48);
        op.work.portOrFrameTagBlock = placeInSlot;
        if (placeInSlot == 0) {
            op.write(slot, textFromNumber(truncateNumber(tagBlock / 48.0)));
            op.write(port, textFromInteger(48));
        } else {
            op.write(slot, textFromNumber(truncateNumber(tagBlock / 48.0) + 1));
            op.write(port, textFromInteger(placeInSlot));
        }
        return true;
    }
    return false;
}

void convertVlan48(Operation& op) {
    op.write(Field::PortTagBlock, textFromNumber(op.number(Field::PortVlan) - 127));
    slotAndPort48(op, Field::PortVlan);
}

void convertTagBlock48(Operation& op) {
    op.write(Field::PortVlan, textFromNumber(op.strictNumber(Field::PortTagBlock) + 127));
    slotAndPort48(op, Field::PortTagBlock);
}

} // namespace beltrix
