// The judgement of each answer against the layout that gave it: a warning exactly where the
// answer names a line that cannot exist or read an input only in part, and the frame and the
// line's own VLAN wherever 24-port cards answer. Each case types into a newly opened window and
// clicks, so that the facts judged are those the window and beltrix-calc see.

#include "calc/memory_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace beltrix {
namespace {

using enum Field;
using enum Button;

// One click to judge: the button, the fields typed in their listed order, and the expected
// warning, frame and line VLAN.
struct Case {
    const char* name;
    Button button;
    std::vector<std::pair<Field, const char*>> typed;
    const char* warning; // "" for none
    // 0 where no 24-port card answers, as for the 48-port and DSLAM cases that leave it out.
    int frame = 0;
    // The line's own VLAN as text, or "" where none is given.
    const char* lineVlan = "";
};

// Each case gets a newly made window, so nothing typed or answered in one case carries into the
// next.
ClickOutcome clickOn(const Case& c) {
    MemoryWindow window;
    for (const auto& [field, text] : c.typed) {
        window.type(field, text);
    }
    return window.click(c.button);
}

// The expected values follow VLAN = 127 + 24 × (slot − 1) + port on 24-port cards. Slot 4, port 17
// gives 127 + 72 + 17 = 216 in frame 1. Slot 20 gives 600 in frame 2. Slot 33, port 1 gives 896,
// one past the last subscriber VLAN, 895. Tag block t is VLAN t + 127, so tag block 473 is 600 and
// tag block 0 is 127. Blanks around a number pass silently, while blanks, tabs or letters inside
// it are named. Two findings are joined with "; ".
TEST(AnswerWarning, NamesWhatCannotExistAndWhatWasReadInPart) {
    const Case cases[] = {
        // Real lines: nothing to say.
        {"48-port VLAN", ConvertVlan48, {{PortVlan, "300"}}, ""},
        {"48-port last VLAN", ConvertVlan48, {{PortVlan, "895"}}, ""},
        {"48-port tag block", ConvertTagBlock48, {{PortTagBlock, "768"}}, ""},
        {"48-port slot and port",
         ReverseFromSlotAndPort48,
         {{PortSlot, "16"}, {PortPort, "48"}},
         ""},
        {"blanks around a number", ConvertVlan48, {{PortVlan, " 300 "}}, ""},
        {"DSLAM 2002", CalculateFromDslamVlan, {{DslamVlan, "2002"}, {InnerVlan, "200"}}, ""},
        {"control cards", CalculateFromDslamVlan, {{DslamVlan, "3900"}, {InnerVlan, "799"}}, ""},
        {"24-port first frame", ConvertVlan24, {{PortVlan, "216"}}, "", 1, "216"},
        {"24-port second frame", ConvertVlan24, {{PortVlan, "600"}}, "", 2, "600"},
        {"24-port slot 20",
         ReverseFromSlotAndPort24,
         {{PortSlot, "20"}, {PortPort, "17"}},
         "",
         2,
         "600"},
        {"24-port slot 4",
         ReverseFromSlotAndPort24,
         {{PortSlot, "4"}, {PortPort, "17"}},
         "",
         1,
         "216"},
        {"24-port tag block of frame 2", ConvertTagBlock24, {{PortTagBlock, "473"}}, "", 2, "600"},
        {"DSLAM 3500, frame 2",
         CalculateFromDslamVlan,
         {{DslamVlan, "3500"}, {InnerVlan, "600"}},
         "",
         2,
         "600"},
        // Lines that cannot exist.
        {"24-port VLAN 1",
         ConvertVlan24,
         {{PortVlan, "1"}},
         "VLAN 1 is below the first subscriber VLAN, 128",
         1,
         "1"},
        {"24-port VLAN 127",
         ConvertVlan24,
         {{PortVlan, "127"}},
         "VLAN 127 is below the first subscriber VLAN, 128",
         1,
         "127"},
        {"24-port VLAN 1000",
         ConvertVlan24,
         {{PortVlan, "1000"}},
         "VLAN 1000 is beyond the last subscriber VLAN, 895",
         2,
         "1000"},
        {"24-port tag block 0",
         ConvertTagBlock24,
         {{PortTagBlock, "0"}},
         "tag block 0 is below the first tag block, 1",
         1,
         "127"},
        {"48-port slot 17",
         ReverseFromSlotAndPort48,
         {{PortSlot, "17"}, {PortPort, "1"}},
         "slot 17 is beyond the 16 slots of a 48-port shelf"},
        {"48-port slot 0",
         ReverseFromSlotAndPort48,
         {{PortSlot, "0"}, {PortPort, "1"}},
         "slot 0 is below the first slot, 1, of a 48-port shelf"},
        {"24-port slot 33",
         ReverseFromSlotAndPort24,
         {{PortSlot, "33"}, {PortPort, "1"}},
         "slot 33 is beyond the 32 slots of a 24-port shelf",
         2,
         "896"},
        {"DSLAM 3500, inner VLAN 1",
         CalculateFromDslamVlan,
         {{DslamVlan, "3500"}, {InnerVlan, "1"}},
         "VLAN 1 is below the first subscriber VLAN, 128",
         1,
         "1"},
        // Inputs read in part.
        {"letters after the VLAN", ConvertVlan48, {{PortVlan, "300abc"}}, "300abc was read as 300"},
        {"letters after the DSLAM VLAN",
         CalculateFromDslamVlan,
         {{DslamVlan, "2002abc"}, {InnerVlan, "200"}},
         "2002abc was read as 2002"},
        {"a blank inside", ConvertVlan48, {{PortVlan, "3 00"}}, "3 00 was read as 300"},
        {"a digit group read as its first digits",
         CalculateFromDslamVlan,
         {{DslamVlan, "3500"}, {InnerVlan, "1,000"}},
         "1,000 was read as 1; VLAN 1 is below the first subscriber VLAN, 128",
         1,
         "1"},
        {"a fraction", ConvertVlan48, {{PortVlan, "300.6"}}, "300.6 is not a whole number"},
        {"a fraction of an inner VLAN",
         CalculateFromDslamVlan,
         {{DslamVlan, "2002"}, {InnerVlan, "200.5"}},
         "200.5 is not a whole number"},
        {"a tab, named", ConvertVlan48, {{PortVlan, "30\t0"}}, "30\\t0 was read as 300"},
    };
    // An ASSERT ends the whole test, so a case that gives no answer stops the later cases from
    // being checked.
    for (const Case& c : cases) {
        const ClickOutcome outcome = clickOn(c);
        ASSERT_TRUE(outcome.answered()) << c.name;
        EXPECT_EQ(outcome.warning, c.warning) << c.name;
        EXPECT_EQ(outcome.frame, c.frame) << c.name;
        EXPECT_EQ(outcome.lineVlan, c.lineVlan) << c.name;
    }
}

// Refused and failed clicks answer nothing, so there is nothing to judge.
TEST(AnswerWarning, OnlyForAnswers) {
    // The 24-port frames end at 511 and start at 512, so 511.5 lies between them. A 48-port VLAN
    // of 896 is refused outright, whereas an out-of-range 24-port VLAN is answered with a warning.
    const Case cases[] = {
        {"unknown DSLAM", CalculateFromDslamVlan, {{DslamVlan, "2024"}, {InnerVlan, "1"}}, ""},
        {"48-port VLAN beyond the cards", ConvertVlan48, {{PortVlan, "896"}}, ""},
        {"not a number", ConvertTagBlock48, {{PortTagBlock, "abc"}}, ""},
        {"between the frames", ConvertVlan24, {{PortVlan, "511.5"}}, ""},
        {"CLEAR", ClearPortCalculator, {{PortVlan, "1"}}, ""},
    };
    // Frame is not compared here; only the answer, the warning and the line VLAN are.
    for (const Case& c : cases) {
        const ClickOutcome outcome = clickOn(c);
        EXPECT_FALSE(outcome.answered()) << c.name;
        EXPECT_EQ(outcome.warning, "") << c.name;
        EXPECT_EQ(outcome.lineVlan, "") << c.name;
    }
}

// Every line of every layout, reached every way the window reaches it, is real: no warning,
// and on 24-port cards the line's own VLAN is the VLAN of that line.
TEST(AnswerWarning, NoneForAnyRealLine) {
    // Runs every subscriber VLAN from 128 to 895 through both convert buttons. On 24-port cards
    // the frame switches at 511, and the line VLAN must come back as typed.
    for (int vlan = 128; vlan <= 895; ++vlan) {
        const std::string text = std::to_string(vlan);
        for (Button button : {ConvertVlan48, ConvertVlan24}) {
            const ClickOutcome outcome = clickOn({"", button, {{PortVlan, text.c_str()}}, ""});
            EXPECT_EQ(outcome.warning, "") << "VLAN " << vlan;
            if (button == ConvertVlan24) {
                EXPECT_EQ(outcome.lineVlan, text);
                EXPECT_EQ(outcome.frame, vlan <= 511 ? 1 : 2);
            }
        }
        // Tag blocks run with the VLANs: 128 is tag block 1 and 895 is tag block 768.
        const std::string tag = std::to_string(vlan - 127);
        for (Button button : {ConvertTagBlock48, ConvertTagBlock24}) {
            const ClickOutcome outcome = clickOn({"", button, {{PortTagBlock, tag.c_str()}}, ""});
            EXPECT_EQ(outcome.warning, "") << "tag block " << tag;
        }
    }
    // One loop covers both shelves. 48-port positions are only checked in slots 1 to 16 (all 48
    // ports), and 24-port positions only on ports 1 to 24 (all 32 slots).
    for (int slot = 1; slot <= 32; ++slot) {
        for (int port = 1; port <= 48; ++port) {
            const std::string s = std::to_string(slot);
            const std::string p = std::to_string(port);
            if (slot <= 16) {
                const ClickOutcome outcome =
                    clickOn({"",
                             ReverseFromSlotAndPort48,
                             {{PortSlot, s.c_str()}, {PortPort, p.c_str()}},
                             ""});
                EXPECT_EQ(outcome.warning, "") << "48-port slot " << slot << " port " << port;
            }
            if (port <= 24) {
                const ClickOutcome outcome =
                    clickOn({"",
                             ReverseFromSlotAndPort24,
                             {{PortSlot, s.c_str()}, {PortPort, p.c_str()}},
                             ""});
                EXPECT_EQ(outcome.warning, "") << "24-port slot " << slot << " port " << port;
                // The window's line VLAN must equal the layout's own numbering from innerVlanAt
                // for the same slot and port.
                EXPECT_EQ(outcome.lineVlan,
                          std::to_string(*innerVlanAt(DslamLayout::Ports24, slot, port)));
            }
        }
    }
    // For each known DSLAM run, every slot and port in its layout's numbering is clicked through
    // the DSLAM calculator, typing the run's first VLAN as the DSLAM VLAN.
    for (const KnownDslams& run : knownDslams()) {
        const LayoutNumbering n = numberingOf(run.layout);
        for (int slot = n.firstSlot; slot <= n.lastSlot; ++slot) {
            for (int port = n.firstPort; port <= n.lastPort; ++port) {
                const std::optional<int> inner = innerVlanAt(run.layout, slot, port);
                // Positions the layout gives no inner VLAN for are skipped; they have no line to
                // reach.
                if (!inner) {
                    continue;
                }
                const std::string dslam = std::to_string(run.firstVlan);
                const std::string text = std::to_string(*inner);
                const ClickOutcome outcome =
                    clickOn({"",
                             CalculateFromDslamVlan,
                             {{DslamVlan, dslam.c_str()}, {InnerVlan, text.c_str()}},
                             ""});
                EXPECT_EQ(outcome.warning, "") << dslam << " inner VLAN " << text;
            }
        }
    }
}

} // namespace
} // namespace beltrix
