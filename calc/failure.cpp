/*
 * Builds the sentence shown to the user for a failed step: the field's label, then the quoted text
 * and a phrase chosen by the cause.
 */
#include "calc/failure.h"

#include "calc/shown_text.h"

namespace beltrix {

std::string failureMessage(const Failure& failure) {
    std::string message(fieldLabel(failure.field));
    // A NotANumber text that is empty or all blanks gets its own unquoted sentence; a PortSlot
    // holding " " gives: SLOT is empty: enter a number.
    if (failure.cause == Cause::NotANumber &&
        failure.text.find_first_not_of(' ') == std::string::npos) {
        return message + " is empty: enter a number.";
    }
    message += ": \"";
    message += shownText(failure.text);
    message += "\" ";
    switch (failure.cause) {
    case Cause::NotANumber:
        message += "is not a number.";
        break;
    case Cause::AboveRange:
        message += "is too large for this calculation.";
        break;
    case Cause::BelowRange:
        message += "is too small for this calculation.";
        break;
    case Cause::TooLarge:
        message += "is too large to calculate.";
        break;
    }
    return message;
}

} // namespace beltrix
