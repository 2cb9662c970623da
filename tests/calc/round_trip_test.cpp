// Converting and reversing must meet: every place an operator can name one way comes back the
// same when named the other way. And the DSLAM VLAN table, swept whole.

#include "calc/memory_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace beltrix {
namespace {

using enum Field;

// One window for a whole sweep: "~" in every field, texts typed into it, buttons clicked. No
// click may fail, and none may show a notice unless the test allows it.
class RoundTrip : public ::testing::Test {
protected:
    // Every field starts as "~", the same text the tests type to blank a field before a click that
    // should fill it.
    static Texts tildes() {
        Texts texts;
        texts.fill("~");
        return texts;
    }
    void type(Field field, const std::string& text) { window.type(field, text); }
    // Checks every event recorded since the last forgetEvents, then forgets them, so each click is
    // judged only on its own events and a notice from an earlier click is not counted again.
    void click(Button button) {
        window.click(button);
        for (const Event& event : window.events()) {
            EXPECT_TRUE(event.kind != Event::Kind::Failure &&
                        (event.kind != Event::Kind::Notice || noticesAllowed))
                << describe(event);
        }
        window.forgetEvents();
    }
    // One window serves every click of a test, so each click works on whatever the earlier clicks
    // left in the fields.
    MemoryWindow window{tildes()};
    // False unless a test sets it; only the second-frame test does.
    bool noticesAllowed = false;
};

TEST_F(RoundTrip, Ports48VlanToSlotAndBack) {
    // 768 VLANs, 16 slots of 48 ports; the tag block shown is the VLAN minus 127, so VLAN 200
    // gives 73.
    for (int vlan = 128; vlan <= 895; ++vlan) {
        type(PortVlan, std::to_string(vlan));
        click(Button::ConvertVlan48);
        std::string tagBlock = window[PortTagBlock];
        ASSERT_EQ(tagBlock, std::to_string(vlan - 127));
        // Reversing from the slot and port just written must restore the tag block and the VLAN it
        // came from.
        click(Button::ReverseFromSlotAndPort48);
        EXPECT_EQ(window[PortTagBlock], tagBlock) << vlan;
        EXPECT_EQ(window[PortVlan], std::to_string(vlan)) << vlan;
    }
}

TEST_F(RoundTrip, Ports48SlotAndPortToVlanAndBack) {
    for (int slot = 1; slot <= 16; ++slot) {
        for (int port = 1; port <= 48; ++port) {
            type(PortSlot, std::to_string(slot));
            type(PortPort, std::to_string(port));
            click(Button::ReverseFromSlotAndPort48);
            // Blanking slot and port first means the checks below see what the conversion wrote,
            // not what was typed.
            type(PortSlot, "~");
            type(PortPort, "~");
            click(Button::ConvertVlan48);
            EXPECT_EQ(window[PortSlot], std::to_string(slot));
            EXPECT_EQ(window[PortPort], std::to_string(port));
            type(PortSlot, "~");
            type(PortPort, "~");
            click(Button::ConvertTagBlock48);
            EXPECT_EQ(window[PortSlot], std::to_string(slot));
            EXPECT_EQ(window[PortPort], std::to_string(port));
        }
    }
}

TEST_F(RoundTrip, Ports24FirstFrameVlanAndTagBlockToSlotAndBack) {
    // The first frame only: 384 VLANs, 16 slots of 24 ports.
    for (int vlan = 128; vlan <= 511; ++vlan) {
        const std::string tagBlock = std::to_string(vlan - 127);
        type(PortVlan, std::to_string(vlan));
        click(Button::ConvertVlan24);
        click(Button::ReverseFromSlotAndPort24);
        EXPECT_EQ(window[PortVlan], std::to_string(vlan));
        EXPECT_EQ(window[PortTagBlock], tagBlock);
        EXPECT_EQ(window[VlanMinus127], tagBlock);

        // The same place entered by its tag block alone must also survive the conversion and the
        // reverse.
        type(PortTagBlock, tagBlock);
        click(Button::ConvertTagBlock24);
        click(Button::ReverseFromSlotAndPort24);
        EXPECT_EQ(window[PortTagBlock], tagBlock);
    }
}

TEST_F(RoundTrip, Ports24SlotAndPortToVlanAndBack) {
    for (int slot = 1; slot <= 16; ++slot) {
        for (int port = 1; port <= 24; ++port) {
            type(PortSlot, std::to_string(slot));
            type(PortPort, std::to_string(port));
            click(Button::ReverseFromSlotAndPort24);
            // Kept so the tag-block conversion below starts from the value this reverse produced.
            const std::string tagBlock = window[PortTagBlock];
            type(PortSlot, "~");
            type(PortPort, "~");
            click(Button::ConvertVlan24);
            EXPECT_EQ(window[PortSlot], std::to_string(slot));
            EXPECT_EQ(window[PortPort], std::to_string(port));
            type(PortSlot, "~");
            type(PortPort, "~");
            type(PortTagBlock, tagBlock);
            click(Button::ConvertTagBlock24);
            EXPECT_EQ(window[PortSlot], std::to_string(slot));
            EXPECT_EQ(window[PortPort], std::to_string(port));
        }
    }
}

// A second-frame place entered as slot + 16 reverses to exactly what the VLAN conversion showed.
TEST_F(RoundTrip, Ports24SecondFrameSlotPlus16MatchesTheVlanConversion) {
    noticesAllowed = true;
    // VLANs 512 to 895 lie in the second frame, so the conversion may show a notice, which is why
    // notices are allowed here.
    for (int vlan = 512; vlan <= 895; ++vlan) {
        type(PortVlan, std::to_string(vlan));
        click(Button::ConvertVlan24);
        const Texts converted = window.texts();
        // The conversion shows the slot within its frame; adding 16 names the same place the way
        // an operator counts across both frames.
        type(PortSlot, std::to_string(std::stoi(converted[indexOf(PortSlot)]) + 16));
        // Blanking these makes the reverse write them again, so the comparison below tests what it
        // computed.
        type(PortVlan, "~");
        type(PortTagBlock, "~");
        type(VlanMinus127, "~");
        click(Button::ReverseFromSlotAndPort24);
        // PortSlot must come back as the slot within the frame that the conversion showed, not the
        // slot plus 16 that was typed.
        for (Field f : {PortVlan, PortTagBlock, VlanMinus127, PortSlot}) {
            EXPECT_EQ(window[f], converted[indexOf(f)]) << "VLAN " << vlan << ", " << fieldName(f);
        }
    }
}

// Every DSLAM VLAN from 1900 to 4000 with inner VLAN 200 (tag block 73): 48-port DSLAMs give
// slot 2 port 25, 24-port DSLAMs slot 4 port 1, control-card DSLAMs slot 1 port 24, and the
// rest are refused without touching a field.
TEST(DslamVlanTable, SelectsTheCardLayout) {
    // The DSLAM VLANs of each layout; any VLAN in none of the three sets is expected to be
    // refused.
    std::set<int> ports48, ports24 = {3500, 3505, 3522, 3523, 3605, 3780, 3789}, control;
    for (int v = 2002; v <= 2023; ++v) {
        ports48.insert(v);
    }
    ports48.insert({2025, 2027});
    for (int v = 2050; v <= 2078; ++v) {
        ports48.insert(v);
    }
    // 3900 to 3915 without 3907 to 3909: 13 control-card DSLAMs.
    for (int v = 3900; v <= 3915; ++v) {
        if (v < 3907 || v > 3909) {
            control.insert(v);
        }
    }
    for (int dslam = 1900; dslam <= 4000; ++dslam) {
        // A new window for each DSLAM, so a refusal's events are only those of this click.
        MemoryWindow window;
        window.type(DslamVlan, std::to_string(dslam));
        window.type(InnerVlan, "200");
        window.click(Button::CalculateFromDslamVlan);
        std::string place = window[InnerSlot] + "/" + window[InnerPort];
        if (ports48.count(dslam)) {
            EXPECT_EQ(place, "2/25") << dslam;
        } else if (ports24.count(dslam)) {
            EXPECT_EQ(place, "4/1") << dslam;
        } else if (control.count(dslam)) {
            EXPECT_EQ(place, "1/24") << dslam;
        } else {
            // A refused DSLAM VLAN records the click and the notice and nothing else, so no field
            // was written.
            EXPECT_EQ(window.events(),
                      (std::vector<Event>{Event::click(Button::CalculateFromDslamVlan),
                                          Event::shown(Notice::UnknownDslamVlan)}))
                << dslam;
        }
    }
}

} // namespace
} // namespace beltrix
