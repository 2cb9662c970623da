// From a slot and port back to the inner VLAN, on every layout: the window's own calculation,
// run on the inner VLAN found, must give back the same slot and port (and frame), for every
// slot and port of every known DSLAM; and nothing outside a layout gets an inner VLAN.

#include "calc/dslam_layout.h"
#include "calc/memory_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace beltrix {
namespace {

using enum Field;

struct Layout {
    DslamLayout layout;
    const char* name;
    int firstSlot, lastSlot, firstPort, lastPort;
    std::set<int> slotsWithoutPorts;
    int secondFrameFrom; // the first slot number of the second frame, or 0
};

const Layout layouts[] = {
    {DslamLayout::Ports48, "48-port cards", 1, 16, 1, 48, {}, 0},
    {DslamLayout::Ports24, "24-port cards", 1, 32, 1, 24, {}, 17},
    {DslamLayout::ControlCards, "control cards", 0, 15, 0, 47, {7, 8}, 0},
};

TEST(InnerVlanAt, IsTheWayBackOfTheWindowsCalculation) {
    for (const Layout& l : layouts) {
        for (int dslam = 1900; dslam <= 4000; ++dslam) {
            if (layoutOfDslam(dslam) != l.layout) {
                continue;
            }
            std::set<int> innerVlans;
            for (int slot = l.firstSlot - 2; slot <= l.lastSlot + 2; ++slot) {
                for (int port = l.firstPort - 2; port <= l.lastPort + 2; ++port) {
                    const std::string where =
                        std::string(l.name) + ", DSLAM " + std::to_string(dslam) + ", slot " +
                        std::to_string(slot) + " port " + std::to_string(port);
                    const bool exists = slot >= l.firstSlot && slot <= l.lastSlot &&
                                        !l.slotsWithoutPorts.contains(slot) &&
                                        port >= l.firstPort && port <= l.lastPort;
                    const std::optional<int> inner = innerVlanAt(l.layout, slot, port);
                    ASSERT_EQ(inner.has_value(), exists) << where;
                    if (!inner) {
                        continue;
                    }
                    EXPECT_TRUE(innerVlans.insert(*inner).second) << where << " shares " << *inner;

                    MemoryWindow window;
                    window.type(DslamVlan, std::to_string(dslam));
                    window.type(InnerVlan, std::to_string(*inner));
                    window.click(Button::CalculateFromDslamVlan);
                    const bool secondFrame = l.secondFrameFrom != 0 && slot >= l.secondFrameFrom;
                    const int slotInFrame = secondFrame ? slot - l.secondFrameFrom + 1 : slot;
                    ASSERT_EQ(window[InnerSlot], std::to_string(slotInFrame)) << where;
                    ASSERT_EQ(window[InnerPort], std::to_string(port)) << where;
                    bool secondFrameNotice = false;
                    for (const Event& event : window.events()) {
                        ASSERT_NE(event.kind, Event::Kind::Failure) << where;
                        if (event.kind == Event::Kind::Notice) {
                            secondFrameNotice = event.notice == Notice::PortInSecondFrame;
                            ASSERT_TRUE(secondFrameNotice ||
                                        event.notice == Notice::ControlCardSlots)
                                << where << ": " << describe(event);
                        }
                    }
                    ASSERT_EQ(secondFrameNotice, secondFrame) << where;
                }
            }
            // The lines of a DSLAM take the inner VLANs from 128 on, one each, without gaps.
            ASSERT_FALSE(innerVlans.empty());
            EXPECT_EQ(*innerVlans.begin(), 128) << l.name;
            EXPECT_EQ(*innerVlans.rbegin(), 127 + static_cast<int>(innerVlans.size())) << l.name;
        }
    }
}

} // namespace
} // namespace beltrix
