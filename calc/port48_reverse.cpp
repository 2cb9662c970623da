// The 48-port row of the port calculator, backward: a slot and a port give the tag block
// (48 x (slot - 1) + port) and the VLAN (tag block + 127); and the panel's CLEAR.

#include "calc/panels.h"

namespace beltrix {

void reverseCalculate48(Operation& op) {
    op.outcome.layout = DslamLayout::Ports48;
    const std::int16_t roundedPort = op.integerFromText(Field::PortPort);
    op.work.portOrFrameTagBlock = roundedPort;
    if (roundedPort < 1 || roundedPort > 48) {
        op.notify(Notice::EnterValidPortCapital);
        op.empty({Field::PortVlan, Field::PortTagBlock, Field::PortSlot, Field::PortPort});
        return;
    }
    // The check sees the rounded port; the arithmetic uses the texts as they stand, and the
    // slot is taken unchecked.
    double port = op.number(Field::PortPort);
    double slot = op.number(Field::PortSlot);
    double tagBlock =
        op.finite(op.finite((slot - 1) * 48, Field::PortSlot) + port, Field::PortSlot);
    op.write(Field::PortTagBlock, textFromNumber(tagBlock));
    op.write(Field::PortVlan,
             textFromNumber(op.strictNumber(Field::PortTagBlock, Field::PortSlot) + 127));
}

void clearPortCalculator(Operation& op) {
    op.empty({Field::PortVlan, Field::VlanMinus127, Field::PortTagBlock, Field::PortSlot,
              Field::PortPort});
}

} // namespace beltrix
