/*
 * Builds the opening texts of the in-memory window and turns each recorded event into one line of
 * text.
 */
#include "calc/memory_window.h"

namespace beltrix {

Texts initialTexts() {
    Texts texts;
    for (Field field : allFields) {
        // Each field lands in the slot its enumerator value gives, so Texts keeps enum order.
        texts[indexOf(field)] = std::string(initialText(field));
    }
    return texts;
}

std::string describe(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Click:
        return "click " + std::string(buttonName(event.button));
    case Event::Kind::Write:
        return std::string(fieldName(event.field)) + "=" + event.text;
    case Event::Kind::Notice:
        return "notice: " + std::string(noticeText(event.notice));
    case Event::Kind::Failure:
        break;
    }
    // A Failure event is rebuilt from its field, cause and text and described by failureMessage's
    // sentence.
    return "failure: " + failureMessage(event.failure());
}

} // namespace beltrix
