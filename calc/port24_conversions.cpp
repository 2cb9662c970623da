// The 24-port frame of the port calculator, forward. One frame holds 16 slots of 24 ports (384
// tag blocks); VLAN - 127 counts on into a second frame, where the frame tag block is
// VLAN - 511. VlanMinus127 shows VLAN - 127, PortTagBlock the tag block within the frame.

#include "calc/panels.h"

namespace beltrix {
namespace {

// First frame, from the VLAN in PortVlan; a failure names the field the user typed in.
void firstFrame(Operation& op, Field typedIn) {
    const std::int16_t tagBlock = op.integer(op.number(Field::PortVlan, typedIn) - 127, typedIn);
    op.work.portOrFrameTagBlock = tagBlock;
    op.outcome.lineVlanNumber = tagBlock + firstFrameVlanOffset;
    op.write(Field::PortTagBlock, textFromInteger(tagBlock));
    op.write(Field::VlanMinus127, op.text(Field::PortTagBlock));
    writeSlotAndPort24(op, tagBlock, Field::PortSlot, Field::PortPort);
}

} // namespace

void writeSlotAndPort24(Operation& op, std::int16_t tagBlock, Field slot, Field port) {
    const std::int16_t placeInSlot = remainder(tagBlock, 24);
    if (placeInSlot == 0) {
        op.write(slot, textFromNumber(truncateNumber(tagBlock / 24.0)));
        op.write(port, textFromInteger(24));
    } else {
        op.write(slot, textFromNumber(truncateNumber(tagBlock / 24.0) + 1));
        op.write(port, textFromInteger(placeInSlot));
    }
}

void convertVlan24(Operation& op) {
    op.outcome.layout = DslamLayout::Ports24;
    if (op.number(Field::PortVlan) < 512) {
        // A text such as 511.5 reads below 512 but above 511: it belongs to neither frame,
        // and nothing changes.
        if (op.strictNumber(Field::PortVlan) <= 511) {
            firstFrame(op, Field::PortVlan);
        } else {
            op.outcome.betweenFrames = true;
        }
        return;
    }
    op.notify(Notice::PortInSecondFrame);
    const std::int16_t vlanMinus127 = op.integer(op.number(Field::PortVlan) - 127, Field::PortVlan);
    op.work.slotOrVlanMinus127 = vlanMinus127;
    op.write(Field::VlanMinus127, textFromInteger(vlanMinus127));
    const std::int16_t frameTagBlock =
        op.integer(op.number(Field::PortVlan) - 511, Field::PortVlan);
    op.work.portOrFrameTagBlock = frameTagBlock;
    op.outcome.lineVlanNumber = frameTagBlock + secondFrameVlanOffset;
    op.write(Field::PortTagBlock, textFromInteger(frameTagBlock));
    // PortVlan becomes the VLAN that the same frame tag block has in the first frame.
    op.write(Field::PortVlan, textFromNumber(op.strictNumber(Field::PortVlan) - 384));
    writeSlotAndPort24(op, frameTagBlock, Field::PortSlot, Field::PortPort);
}

void convertTagBlock24(Operation& op) {
    op.outcome.layout = DslamLayout::Ports24;
    op.write(Field::PortVlan, textFromNumber(op.strictNumber(Field::PortTagBlock) + 127));
    // PortVlan now holds a VLAN computed from the tag block the user typed.
    if (op.strictNumber(Field::PortVlan, Field::PortTagBlock) <= 511) {
        firstFrame(op, Field::PortTagBlock);
        return;
    }
    op.notify(Notice::PortInSecondFrame);
    op.write(Field::VlanMinus127,
             textFromNumber(op.strictNumber(Field::PortVlan, Field::PortTagBlock) - 127));
    const std::int16_t frameTagBlock =
        op.integer(op.number(Field::PortVlan, Field::PortTagBlock) - 511, Field::PortTagBlock);
    op.work.portOrFrameTagBlock = frameTagBlock;
    op.outcome.lineVlanNumber = frameTagBlock + secondFrameVlanOffset;
    op.write(Field::PortTagBlock, textFromInteger(frameTagBlock));
    writeSlotAndPort24(op, frameTagBlock, Field::PortSlot, Field::PortPort);
}

} // namespace beltrix
