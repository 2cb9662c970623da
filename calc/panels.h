#pragma once

// The click operations of the main window's calculation buttons, one unit per panel.

#include "calc/operation.h"

namespace beltrix {

// A 24-port tag block's VLAN: tag block + 127 in the first frame, frame tag block + 511 in the
// second.
inline constexpr int firstFrameVlanOffset = 127;
inline constexpr int secondFrameVlanOffset = 511;

// Shared numbering steps, written into the given slot and port fields.
// 48 ports: a tag block of 1 to 768 gives a slot and port (a multiple of 48 is port 48), and from
// 48 on its place in the slot is kept. Returns false, writing nothing, outside 1 to 768.
bool writeSlotAndPort48(Operation& op, std::int16_t tagBlock, Field slot, Field port);
// 24 ports: any frame tag block; a multiple of 24 is port 24, and a tag block of 0 or less
// gives what the truncating division and the signed remainder give.
void writeSlotAndPort24(Operation& op, std::int16_t tagBlock, Field slot, Field port);

// vlan_based.cpp: the VLAN-based calculator
void calculateFromDslamVlan(Operation& op); // CalculateFromDslamVlan
void clearVlanBased(Operation& op);         // ClearVlanBased

// port48_conversions.cpp
void convertVlan48(Operation& op);     // ConvertVlan48
void convertTagBlock48(Operation& op); // ConvertTagBlock48

// port48_reverse.cpp
void reverseCalculate48(Operation& op);  // ReverseFromSlotAndPort48
void clearPortCalculator(Operation& op); // ClearPortCalculator

// port24_conversions.cpp
void convertVlan24(Operation& op);     // ConvertVlan24
void convertTagBlock24(Operation& op); // ConvertTagBlock24

// port24_reverse.cpp
void reverseCalculate24(Operation& op); // ReverseFromSlotAndPort24

} // namespace beltrix
