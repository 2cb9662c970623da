// The VLAN-based calculator: a DSLAM VLAN selects the card layout of its DSLAM, and the inner
// VLAN gives the tag block, the slot and the port under that layout.

#include "calc/dslam_layout.h"
#include "calc/panels.h"

namespace beltrix {
namespace {

// Writes the tag block (inner VLAN - 127) into InnerTagBlock and reads it back as shown, rounded; a
// tag block out of range is the inner VLAN's failure.
std::int16_t tagBlockFromInnerVlan(Operation& op) {
    op.write(Field::InnerTagBlock, textFromNumber(op.number(Field::InnerVlan) - 127));
    return op.integer(op.number(Field::InnerTagBlock, Field::InnerVlan), Field::InnerVlan);
}

// Reads the inner VLAN's tag block through tagBlockFromInnerVlan and keeps it in work. When
// writeSlotAndPort48 returns false, the notice is raised and the DSLAM VLAN is emptied along with
// every inner field.
void ports48(Operation& op) {
    const std::int16_t tagBlock = tagBlockFromInnerVlan(op);
    op.work.tagBlockOrInnerVlan = tagBlock;
    if (!writeSlotAndPort48(op, tagBlock, Field::InnerSlot, Field::InnerPort)) {
        op.notify(Notice::EnterValidPort);
        op.empty({Field::DslamVlan, Field::InnerVlan, Field::InnerTagBlock, Field::InnerSlot,
                  Field::InnerPort});
    }
}

// Inner VLANs 1 to 511 lie in the first frame and 512 to 895 in the second. Any other value is
// refused. Example for the second frame: inner VLAN 600 first writes tag block 473, which is
// copied into VlanMinus127. The frame tag block is then 600 - 511 = 89, so InnerTagBlock becomes
// 89 and InnerVlan becomes 600 - 384 = 216. That matches, because 216 - 127 = 89.
void ports24(Operation& op) {
    const std::int16_t innerVlan = op.integer(op.number(Field::InnerVlan), Field::InnerVlan);
    op.work.tagBlockOrInnerVlan = innerVlan;
    if (innerVlan >= 512 && innerVlan <= 895) {
        op.notify(Notice::PortInSecondFrame);
        op.write(Field::InnerTagBlock, textFromNumber(op.number(Field::InnerVlan) - 127));
        // VlanMinus127 must copy InnerTagBlock before InnerTagBlock is overwritten with the frame
        // tag block, or it would hold 89 instead of 473.
        op.write(Field::VlanMinus127, op.text(Field::InnerTagBlock));
        const std::int16_t frameTagBlock =
            op.integer(op.number(Field::InnerVlan) - 511, Field::InnerVlan);
        op.work.portOrFrameTagBlock = frameTagBlock;
        // The line VLAN number offsets the tag block by secondFrameVlanOffset here, and by
        // firstFrameVlanOffset in the first frame.
        op.outcome.lineVlanNumber = frameTagBlock + secondFrameVlanOffset;
        op.write(Field::InnerTagBlock, textFromInteger(frameTagBlock));
        // The inner VLAN becomes the matching inner VLAN of the first frame.
        op.write(Field::InnerVlan, textFromNumber(op.strictNumber(Field::InnerVlan) - 384));
        writeSlotAndPort24(op, frameTagBlock, Field::InnerSlot, Field::InnerPort);
    } else if (innerVlan >= 1 && innerVlan <= 511) {
        // The tag block is the inner VLAN minus 127: inner VLAN 200 gives 73.
        const std::int16_t tagBlock =
            op.integer(op.number(Field::InnerVlan) - 127, Field::InnerVlan);
        op.work.portOrFrameTagBlock = tagBlock;
        op.outcome.lineVlanNumber = tagBlock + firstFrameVlanOffset;
        op.write(Field::InnerTagBlock, textFromInteger(tagBlock));
        writeSlotAndPort24(op, tagBlock, Field::InnerSlot, Field::InnerPort);
    } else {
        // Inner VLANs below 1 or above 895 land here. Unlike ports48, this also empties
        // VlanMinus127.
        op.notify(Notice::EnterValidPortCapital);
        op.empty({Field::DslamVlan, Field::VlanMinus127, Field::InnerVlan, Field::InnerTagBlock,
                  Field::InnerSlot, Field::InnerPort});
    }
}

// Slots and ports count from 0, and slots 7 and 8 hold the control cards: tag blocks from 337
// on lie two slots further on.
void controlCards(Operation& op) {
    const std::int16_t tagBlock = tagBlockFromInnerVlan(op);
    op.work.tagBlockOrInnerVlan = tagBlock;
    // Tag blocks 1 to 47 lie in slot 0, at port tag block - 1. Tag block 1 gives port 0.
    if (tagBlock >= 1 && tagBlock <= 47) {
        op.write(Field::InnerSlot, "0");
        op.write(Field::InnerPort, textFromInteger(op.minusOne(tagBlock, Field::InnerVlan)));
    } else if (tagBlock >= 48 && tagBlock <= 336) {
        // Each slot s holds tag blocks 48s + 1 to 48s + 48. A remainder of 0 marks the last port
        // of the slot before the quotient. Tag block 96 gives slot 1, port 47. Tag block 100 gives
        // remainder 4, so slot 2, port 3.
        const std::int16_t placeInSlot = remainder(tagBlock, 48);
        op.work.portOrFrameTagBlock = placeInSlot;
        if (placeInSlot == 0) {
            op.write(Field::InnerSlot, textFromNumber(truncateNumber(tagBlock / 48.0) - 1));
            op.write(Field::InnerPort, textFromInteger(47));
        } else {
            op.write(Field::InnerSlot, textFromNumber(truncateNumber(tagBlock / 48.0)));
            op.write(Field::InnerPort, textFromInteger(op.minusOne(placeInSlot, Field::InnerVlan)));
        }
    } else if (tagBlock >= 337 && tagBlock <= 672) {
        op.notify(Notice::ControlCardSlots);
        const std::int16_t placeInSlot = remainder(tagBlock, 48);
        op.work.portOrFrameTagBlock = placeInSlot;
        if (placeInSlot == 0) {
            op.write(Field::InnerSlot, textFromNumber(truncateNumber(tagBlock / 48.0) + 1));
            op.write(Field::InnerPort, textFromInteger(47));
        } else {
            op.write(Field::InnerSlot, textFromNumber(truncateNumber(tagBlock / 48.0) + 2));
            op.write(Field::InnerPort, textFromInteger(op.minusOne(placeInSlot, Field::InnerVlan)));
        }
    } else {
        // Tag blocks below 1 or above 672 are refused, and the entered fields are emptied.
        op.notify(Notice::EnterValidPort);
        op.empty({Field::DslamVlan, Field::InnerVlan, Field::InnerTagBlock, Field::InnerSlot,
                  Field::InnerPort});
    }
}

} // namespace

// Reads the DSLAM VLAN rounded to an integer and keeps it in work. A DSLAM VLAN with no layout
// only raises UnknownDslamVlan and writes no field. Otherwise the layout is recorded in the
// outcome before the layout's own calculation runs.
void calculateFromDslamVlan(Operation& op) {
    const std::int16_t dslamVlan = op.integer(op.number(Field::DslamVlan), Field::DslamVlan);
    op.work.dslamVlan = dslamVlan;
    const std::optional<DslamLayout> layout = layoutOfDslam(dslamVlan);
    if (!layout) {
        op.notify(Notice::UnknownDslamVlan);
        return;
    }
    op.outcome.layout = layout;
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

// Empties every field this calculator reads or writes, the same six fields ports24 empties when it
// refuses an inner VLAN.
void clearVlanBased(Operation& op) {
    op.empty({Field::DslamVlan, Field::VlanMinus127, Field::InnerVlan, Field::InnerTagBlock,
              Field::InnerSlot, Field::InnerPort});
}

} // namespace beltrix
