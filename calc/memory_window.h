#pragma once

// The main window held in memory, for every program and test that runs the engine without the
// Qt window: the ten field texts, the working integers of the calculations, and everything the
// clicks did, in the order they did it.

#include "calc/calculator.h"
#include "calc/failure.h"
#include "calc/field_model.h"
#include "calc/notice.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace beltrix {

// One thing a click did. A click starts with its Click event; a Failure ends it.
struct Event {
    enum class Kind { Click, Write, Notice, Failure };
    Kind kind = Kind::Click;
    Button button = Button::CalculateFromDslamVlan; // the button of a Click
    Field field = Field::DslamVlan;         // the field of a Write, or the field a Failure names
    std::string text;                       // the text written, or the failing field's text
    Notice notice = Notice::EnterValidPort; // the notice shown
    Cause cause = Cause::NotANumber;        // why the Failure

    static Event click(Button button) {
        Event event;
        event.button = button;
        return event;
    }
    static Event write(Field field, std::string text) {
        Event event;
        event.kind = Kind::Write;
        event.field = field;
        event.text = std::move(text);
        return event;
    }
    static Event shown(Notice notice) {
        Event event;
        event.kind = Kind::Notice;
        event.notice = notice;
        return event;
    }
    static Event failed(const Failure& failure) {
        Event event;
        event.kind = Kind::Failure;
        event.field = failure.field;
        event.text = failure.text;
        event.cause = failure.cause;
        return event;
    }
    Failure failure() const { return {field, cause, text}; }

    bool operator==(const Event&) const = default;
};

using Texts = std::array<std::string, allFields.size()>;

// The slot of a field in Texts.
constexpr std::size_t indexOf(Field field) {
    return static_cast<std::size_t>(field);
}

// What each field holds when the window opens.
Texts initialTexts();

class MemoryWindow final : public FieldHost {
public:
    // A newly opened window.
    MemoryWindow() : texts_(initialTexts()) {}
    explicit MemoryWindow(Texts texts) : texts_(std::move(texts)) {}
    // The engine holds on to the window; a copy would leave it behind.
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;

    // Puts a text into a field as the user types it: no event.
    void type(Field field, std::string_view text) { texts_[indexOf(field)] = text; }
    void typeAll(Texts texts) { texts_ = std::move(texts); }
    // Puts back the text each field holds when the window opens, and forgets the events.
    void resetFields() {
        static const Texts opened = initialTexts();
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            texts_[i].assign(opened[i]);
        }
        forgetEvents();
    }

    // Records the click, then runs the button's operation to its end or to a failed step.
    ClickOutcome click(Button button) {
        events_.push_back(Event::click(button));
        return calculator_.click(button);
    }

    const std::string& operator[](Field field) const { return texts_[indexOf(field)]; }
    const Texts& texts() const { return texts_; }
    const WorkingIntegers& work() const { return calculator_.work(); }
    const std::vector<Event>& events() const { return events_; }
    // Starts a new record; the texts and working integers stay.
    void forgetEvents() { events_.clear(); }

    // What the engine calls.
    std::string text(Field field) const override { return texts_[indexOf(field)]; }
    void setText(Field field, const std::string& text) override {
        texts_[indexOf(field)] = text;
        events_.push_back(Event::write(field, text));
    }
    void showNotice(Notice notice) override { events_.push_back(Event::shown(notice)); }
    void reportFailure(const Failure& failure) override {
        events_.push_back(Event::failed(failure));
    }

private:
    Texts texts_;
    std::vector<Event> events_;
    Calculator calculator_{*this};
};

// Each event as one line of text, for messages and tests: "click Command9", "Text7=73", "notice: "
// followed by the notice's text, "failure: " followed by the failure's sentence.
std::string describe(const Event& event);

} // namespace beltrix
