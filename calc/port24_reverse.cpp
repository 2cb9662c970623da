// The 24-port frame of the port calculator, backward: a slot and a port give the tag block,
// VLAN - 127 and the VLAN. Slots 1 to 16 are the first frame; every other slot number is taken
// as a slot of the second frame, counted on from 17.

#include "calc/panels.h"

namespace beltrix {
namespace {

// (slot - 1) x 24 + port from the two fields as they stand, the port read first.
double tagBlockFromFields(Operation& op) {
    double port = op.number(Field::PortPort);
    double slot = op.number(Field::PortSlot);
    return op.finite(op.finite((slot - 1) * 24, Field::PortSlot) + port, Field::PortSlot);
}

bool validPort(std::int16_t port) {
    return port >= 1 && port <= 24;
}

void rejectPort(Operation& op) {
    op.notify(Notice::EnterValidPortCapital);
    op.empty({Field::PortVlan, Field::PortTagBlock, Field::PortSlot, Field::PortPort,
              Field::VlanMinus127});
}

} // namespace

void reverseCalculate24(Operation& op) {
    op.outcome.layout = DslamLayout::Ports24;
    // The port is read twice, before and after the slot; a port that cannot be read stops the
    // click before the slot is looked at.
    op.work.portOrFrameTagBlock = op.integerFromText(Field::PortPort);
    const std::int16_t slot = op.integerFromText(Field::PortSlot);
    op.work.slotOrVlanMinus127 = slot;
    std::int16_t port = op.integerFromText(Field::PortPort);
    op.work.portOrFrameTagBlock = port;

    if (slot >= 1 && slot <= 16) {
        if (!validPort(port)) {
            rejectPort(op);
            return;
        }
        op.write(Field::PortTagBlock, textFromNumber(tagBlockFromFields(op)));
        op.write(Field::VlanMinus127, op.text(Field::PortTagBlock));
        const double vlan = op.strictNumber(Field::PortTagBlock, Field::PortSlot) + 127;
        op.outcome.lineVlanNumber = vlan;
        op.write(Field::PortVlan, textFromNumber(vlan));
        return;
    }

    op.notify(Notice::SlotPortInSecondFrame);
    op.write(Field::VlanMinus127, textFromNumber(tagBlockFromFields(op)));
    port = op.integerFromText(Field::PortPort);
    op.work.portOrFrameTagBlock = port;
    if (!validPort(port)) {
        rejectPort(op);
        return;
    }
    op.write(Field::PortSlot, textFromNumber(op.number(Field::PortSlot) - 16));
    op.write(Field::PortTagBlock, textFromNumber(tagBlockFromFields(op)));
    // The VLAN shown is that of the same place in the first frame.
    const double vlan = op.strictNumber(Field::PortTagBlock, Field::PortSlot) + 127;
    op.outcome.lineVlanNumber = vlan + (secondFrameVlanOffset - firstFrameVlanOffset);
    op.write(Field::PortVlan, textFromNumber(vlan));
}

} // namespace beltrix
