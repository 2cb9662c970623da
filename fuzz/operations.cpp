// Properties of the nine calculation buttons that must hold for any field texts and any clicks.
// An input reads "clicks|" and then the ten field texts, separated by "|", in the order of
// beltrix::allFields: each byte before the first "|" is one click, "0" to "8" naming the buttons
// in the order of beltrix::Button (any other byte counts modulo 9; at most four clicks, and an
// empty list is one click of CalculateFromDslamVlan); the last field text takes the rest of the
// input, and a field that is not given holds the text the window opens with.
//
// Every click runs on a window held in memory that records each write, notice and failure; once
// the click has returned, its events are checked against what each button may do by the rules
// of its panel (calc/*.cpp).

#include "calc/conversions.h"
#include "calc/failure.h"
#include "calc/memory_window.h"
#include "calc/notice.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beltrix::fuzz {
namespace {

constexpr std::size_t maxClicks = 4;

// An event, with its texts quoted so that every byte shows.
std::string show(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Write:
        return "write " + std::string(fieldName(event.field)) + " = " + quotedBytes(event.text);
    case Event::Kind::Notice:
        return "notice " + quotedBytes(std::string(noticeText(event.notice)));
    case Event::Kind::Click:
    case Event::Kind::Failure:
        break;
    }
    return beltrix::describe(event);
}

std::string describe(const std::vector<Event>& events) {
    std::string out;
    for (const Event& event : events) {
        out += "\n    " + show(event);
    }
    return out;
}

std::string describe(const Texts& texts) {
    std::string out;
    for (Field field : allFields) {
        out +=
            "\n    " + std::string(fieldName(field)) + " = " + quotedBytes(texts[indexOf(field)]);
    }
    return out;
}

// One click as the fuzz input gave it, for the messages of broken properties.
struct ClickContext {
    std::size_t number = 0; // 1-based
    Button button = Button::CalculateFromDslamVlan;
    Texts before;

    std::string describe() const {
        return "click " + std::to_string(number) + " (" + std::string(buttonName(button)) + ") on" +
               fuzz::describe(before);
    }
};

// A message that ends the click's calculation: only the emptying of these fields, in this order,
// may follow it.
struct Rejection {
    Notice notice;
    std::vector<Field> emptied;
    bool shownFirst = false; // before anything else happens in the click
};

// What a button may do, from the rules of its panel.
struct ButtonRules {
    Button button;
    std::vector<Field> written;     // may receive a number
    std::vector<Field> emptiedOnly; // may only be emptied
    std::vector<Field> read;        // a failure names one of these, the fields the user types in
    std::vector<Notice> notices;
    std::vector<Rejection> rejections;
    std::vector<Field> clears; // a CLEAR button empties exactly these and does nothing else
};

using enum Field;

const std::vector<ButtonRules>& allRules() {
    static const std::vector<ButtonRules> rules = {
        {Button::CalculateFromDslamVlan,
         {InnerTagBlock, InnerSlot, InnerPort, VlanMinus127, InnerVlan},
         {DslamVlan},
         {DslamVlan, InnerVlan},
         {Notice::ControlCardSlots, Notice::PortInSecondFrame},
         {{Notice::UnknownDslamVlan, {}, true},
          {Notice::EnterValidPort,
           {DslamVlan, InnerVlan, InnerTagBlock, InnerSlot, InnerPort},
           false},
          {Notice::EnterValidPortCapital,
           {DslamVlan, VlanMinus127, InnerVlan, InnerTagBlock, InnerSlot, InnerPort},
           true}},
         {}},
        {Button::ClearVlanBased,
         {},
         {},
         {},
         {},
         {},
         {DslamVlan, VlanMinus127, InnerVlan, InnerTagBlock, InnerSlot, InnerPort}},
        {Button::ConvertVlan48,
         {PortTagBlock, PortSlot, PortPort},
         {PortVlan, VlanMinus127},
         {PortVlan},
         {},
         {{Notice::EnterValidPort,
           {PortVlan, VlanMinus127, PortTagBlock, PortSlot, PortPort},
           false}},
         {}},
        {Button::ConvertTagBlock48,
         {PortVlan, PortSlot, PortPort},
         {VlanMinus127, PortTagBlock},
         {PortTagBlock},
         {},
         {{Notice::EnterValidPort,
           {PortVlan, VlanMinus127, PortTagBlock, PortSlot, PortPort},
           false}},
         {}},
        {Button::ReverseFromSlotAndPort48,
         {PortTagBlock, PortVlan},
         {PortSlot, PortPort},
         {PortPort, PortSlot},
         {},
         {{Notice::EnterValidPortCapital, {PortVlan, PortTagBlock, PortSlot, PortPort}, true}},
         {}},
        {Button::ClearPortCalculator,
         {},
         {},
         {},
         {},
         {},
         {PortVlan, VlanMinus127, PortTagBlock, PortSlot, PortPort}},
        {Button::ConvertVlan24,
         {PortTagBlock, VlanMinus127, PortSlot, PortPort, PortVlan},
         {},
         {PortVlan},
         {Notice::PortInSecondFrame},
         {},
         {}},
        {Button::ConvertTagBlock24,
         {PortVlan, PortTagBlock, VlanMinus127, PortSlot, PortPort},
         {},
         {PortTagBlock},
         {Notice::PortInSecondFrame},
         {},
         {}},
        {Button::ReverseFromSlotAndPort24,
         {PortTagBlock, VlanMinus127, PortVlan, PortSlot},
         {PortPort},
         {PortPort, PortSlot},
         {Notice::SlotPortInSecondFrame},
         {{Notice::EnterValidPortCapital,
           {PortVlan, PortTagBlock, PortSlot, PortPort, VlanMinus127},
           false}},
         {}},
    };
    return rules;
}

const ButtonRules& rulesOf(Button button) {
    const auto& rules = allRules();
    auto found = std::find_if(rules.begin(), rules.end(),
                              [button](const ButtonRules& r) { return r.button == button; });
    require(found != rules.end(), [&] {
        return "no rules for " + std::string(buttonName(button)) + " in the fuzz target";
    });
    return *found;
}

template <typename T, typename U> bool contains(const std::vector<T>& list, const U& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The engine writes nothing but the texts of its own numbers (and copies of them), which must
// read back as the number they show. The one exception is the 15-digit rounding of a number at
// the top of the double range, which lies beyond that range; reading it back fails.
void checkWrittenNumber(const ClickContext& context, const Event& write) {
    const std::string& text = write.text;
    Converted<double> value = strictNumberFromText(text);
    bool topOfRange = text == "1.79769313486232E+308" || text == "-1.79769313486232E+308";
    if (topOfRange) {
        require(!value.ok() && *value.failure == Cause::TooLarge, [&] {
            return context.describe() + "\n  writes " + quotedBytes(text) + " into " +
                   std::string(fieldName(write.field)) + ", which reads back";
        });
        return;
    }
    require(value.ok() && textFromNumber(value.value) == text, [&] {
        return context.describe() + "\n  writes " + quotedBytes(text) + " into " +
               std::string(fieldName(write.field)) + ", which is not a number as the engine " +
               "writes one";
    });
}

// Characters that would break a message box's single line: C0 and C1 controls, DEL, and the
// line and paragraph separators.
bool breaksTheLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next < 0xA0) ||
            text.substr(i, 3) == "\u2028" || text.substr(i, 3) == "\u2029") {
            return true;
        }
    }
    return false;
}

// The message box shows the sentence on one line; any text, valid UTF-8 or not, must give a valid
// sentence of bounded length whatever the field held (a pasted text can be megabytes long).
template <typename Where> void checkFailureMessage(const Failure& failure, Where&& where) {
    std::string message = failureMessage(failure);
    std::size_t codePoints = 0;
    require(isValidUtf8(message, &codePoints), [&] {
        return where() + "\n  gives a message that is not valid UTF-8: " + quotedBytes(message);
    });
    // The longest label and sentence, with a quote of 40 characters of up to 4 bytes each, take
    // about 220 bytes; a longer message would no longer fit the box.
    constexpr std::size_t maxBytes = 240;
    constexpr std::size_t maxCodePoints = 120;
    require(message.size() <= maxBytes && codePoints <= maxCodePoints, [&] {
        return where() + "\n  gives a message of " + std::to_string(message.size()) + " bytes, " +
               std::to_string(codePoints) + " characters";
    });
    require(!breaksTheLine(message), [&] {
        return where() + "\n  gives a message with a control character or line separator: " +
               quotedBytes(message);
    });
    require(message.starts_with(fieldLabel(failure.field)),
            [&] { return where() + "\n  gives a message that does not name the field"; });
    // A short, plain text is quoted as it stands, so that the user recognises it.
    std::size_t textCodePoints = 0;
    bool plain = isValidUtf8(failure.text, &textCodePoints) && !breaksTheLine(failure.text);
    bool blank = failure.text.find_first_not_of(' ') == std::string::npos;
    if (plain && !blank && textCodePoints <= 20) {
        require(message.find("\"" + failure.text + "\"") != std::string::npos, [&] {
            return where() +
                   "\n  gives a message that does not quote the text: " + quotedBytes(message);
        });
    }
}

void checkFailure(const ClickContext& context, const ButtonRules& rules, const Failure& failure) {
    auto where = [&] { return context.describe() + "\n  fails: " + failureMessage(failure); };
    require(contains(rules.read, failure.field), [&] {
        return where() + "\n  naming " + std::string(fieldName(failure.field)) +
               ", which this button does not read";
    });
    if (failure.cause == Cause::NotANumber) {
        Converted<double> strict = strictNumberFromText(failure.text);
        require(!strict.ok() && *strict.failure == Cause::NotANumber,
                [&] { return where() + "\n  although the text reads as a number"; });
    }

    checkFailureMessage(failure, where);
}

// A failure ends the click, and names the text the user sees in its field at that moment.
void checkFailureEndsTheClick(const ClickContext& context, const std::vector<Event>& events) {
    auto where = [&] { return context.describe() + "\n  gives:" + describe(events); };
    Texts texts = context.before;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (event.kind == Event::Kind::Write) {
            texts[indexOf(event.field)] = event.text;
        } else if (event.kind == Event::Kind::Failure) {
            require(i + 1 == events.size(),
                    [&] { return where() + "\n  but goes on after its failure"; });
            require(event.text == texts[indexOf(event.field)], [&] {
                return where() + "\n  but the failure quotes " + quotedBytes(event.text) +
                       " while " + std::string(fieldName(event.field)) + " holds " +
                       quotedBytes(texts[indexOf(event.field)]);
            });
        }
    }
}

// The events of one click, without the click itself.
void checkClick(const ClickContext& context, const std::vector<Event>& events) {
    const ButtonRules& rules = rulesOf(context.button);
    auto where = [&] { return context.describe() + "\n  gives:" + describe(events); };
    checkFailureEndsTheClick(context, events);

    if (!rules.clears.empty()) {
        std::vector<Event> expected;
        for (Field field : rules.clears) {
            expected.push_back(Event::write(field, ""));
        }
        require(events == expected,
                [&] { return where() + "\n  but a CLEAR button only empties its fields"; });
        return;
    }

    std::vector<Notice> shown;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        switch (event.kind) {
        case Event::Kind::Click:
            violated(where() + "\n  but one click set off another");
            break;
        case Event::Kind::Write:
            if (contains(rules.emptiedOnly, event.field)) {
                require(event.text.empty(), [&] {
                    return where() + "\n  but this button only ever empties " +
                           std::string(fieldName(event.field));
                });
            } else {
                require(contains(rules.written, event.field), [&] {
                    return where() + "\n  but this button never writes " +
                           std::string(fieldName(event.field));
                });
                if (!event.text.empty()) {
                    checkWrittenNumber(context, event);
                }
            }
            break;
        case Event::Kind::Notice: {
            require(!contains(shown, event.notice),
                    [&] { return where() + "\n  but shows a notice twice"; });
            shown.push_back(event.notice);
            auto rejection =
                std::find_if(rules.rejections.begin(), rules.rejections.end(),
                             [&](const Rejection& r) { return r.notice == event.notice; });
            if (rejection == rules.rejections.end()) {
                require(contains(rules.notices, event.notice),
                        [&] { return where() + "\n  but this button never shows " + show(event); });
                break;
            }
            require(!rejection->shownFirst || i == 0,
                    [&] { return where() + "\n  but nothing may come before " + show(event); });
            std::vector<Event> rest(events.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                    events.end());
            std::vector<Event> expected;
            for (Field field : rejection->emptied) {
                expected.push_back(Event::write(field, ""));
            }
            require(rest == expected, [&] {
                return where() + "\n  but after " + show(event) +
                       " comes only the emptying of its fields:" + describe(expected);
            });
            return;
        }
        case Event::Kind::Failure:
            checkFailure(context, rules, event.failure());
            break;
        }
    }
}

struct Scenario {
    std::vector<Button> clicks;
    Texts texts;
};

Scenario decode(std::string_view input) {
    Scenario scenario;
    scenario.texts = initialTexts();
    std::size_t bar = input.find('|');
    std::string_view clicks = input.substr(0, bar);
    for (std::size_t i = 0; i < clicks.size() && i < maxClicks; ++i) {
        auto digit = static_cast<unsigned char>(clicks[i] - '0');
        scenario.clicks.push_back(allButtons[digit % allButtons.size()]);
    }
    if (scenario.clicks.empty()) {
        scenario.clicks.push_back(Button::CalculateFromDslamVlan);
    }
    std::size_t slot = 0;
    while (bar != std::string_view::npos && slot < allFields.size()) {
        std::size_t start = bar + 1;
        bar = slot + 1 < allFields.size() ? input.find('|', start) : std::string_view::npos;
        scenario.texts[slot] = std::string(input.substr(start, bar - start));
        ++slot;
    }
    return scenario;
}

// Runs one click and gives its events, without the click itself.
std::vector<Event> click(MemoryWindow& window, const ClickContext& context) {
    window.forgetEvents();
    try {
        window.click(context.button);
    } catch (...) {
        violated(context.describe() + "\n  lets an exception escape the click; events so far:" +
                 describe(window.events()));
    }
    return {window.events().begin() + 1, window.events().end()};
}

} // namespace
} // namespace beltrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace beltrix;
    using namespace beltrix::fuzz;
    Scenario scenario = decode(std::string_view(reinterpret_cast<const char*>(data), size));

    // Any text can end up in a failure, not only those that a click happens to stop at. The
    // cause changes only the fixed end of the sentence, so each field's text is checked with one
    // cause, taken in turn by field and by input; this check was half the cost of an execution.
    constexpr Cause causes[] = {Cause::NotANumber, Cause::AboveRange, Cause::BelowRange,
                                Cause::TooLarge};
    for (Field field : allFields) {
        const Cause cause = causes[(indexOf(field) + size) % std::size(causes)];
        Failure failure{field, cause, scenario.texts[indexOf(field)]};
        checkFailureMessage(failure, [&] {
            return "the failure message for " + std::string(fieldName(field)) + " holding " +
                   quotedBytes(failure.text);
        });
    }

    // One window for all clicks: each click starts from the texts and the working integers
    // that the earlier ones left.
    MemoryWindow window(scenario.texts);
    ClickContext context;
    for (std::size_t i = 0; i < scenario.clicks.size(); ++i) {
        context.number = i + 1;
        context.button = scenario.clicks[i];
        context.before = window.texts();
        const std::vector<Event> events = click(window, context);
        checkClick(context, events);

        // The fields are the only state that passes from one click to the next: the same click
        // on the same texts in a newly opened window does the same.
        MemoryWindow fresh(context.before);
        const std::vector<Event> freshEvents = click(fresh, context);
        require(freshEvents == events && fresh.texts() == window.texts(), [&] {
            return context.describe() + "\n  depends on the earlier clicks: it gives" +
                   describe(events) + "\n  and in a new window" + describe(freshEvents);
        });
    }
    return 0;
}
