/*
 * Maps each notice to its exact message box text and sorts notices into two groups: those that
 * refuse the input and those that place the answer in the second frame. Operation::notify uses
 * both tests to set the click's outcome.
 */
#include "calc/notice.h"

namespace beltrix {

std::string_view noticeText(Notice notice) {
    switch (notice) {
    case Notice::EnterValidPort:
        return "Enter valid port";
    case Notice::EnterValidPortCapital:
        return "Enter Valid port";
    case Notice::PortInSecondFrame:
        return "Port Particulars falls in Second Frame";
    case Notice::SlotPortInSecondFrame:
        return "Slot/Port particulars falls in the Second frame";
    case Notice::ControlCardSlots:
        // The text, trailing blank included, is reproduced character for character.
        return "CONTROL CARDS FALL IN THE SLOT POSISTION 7 & 8 ";
    case Notice::UnknownDslamVlan:
        return "PLEASE ENTER THE VALID DSLAM VLAN...!!!!";
    }
    // Reached only with a value outside the enumerators; gives an empty text.
    return {};
}

// Three notices refuse: UnknownDslamVlan and both EnterValidPort forms; the second-frame and
// control-card notices leave the answer standing.
bool refusesInput(Notice notice) {
    switch (notice) {
    case Notice::UnknownDslamVlan:
    case Notice::EnterValidPort:
    case Notice::EnterValidPortCapital:
        return true;
    case Notice::PortInSecondFrame:
    case Notice::SlotPortInSecondFrame:
    case Notice::ControlCardSlots:
        return false;
    }
    return false;
}

bool isSecondFrame(Notice notice) {
    return notice == Notice::PortInSecondFrame || notice == Notice::SlotPortInSecondFrame;
}

} // namespace beltrix
