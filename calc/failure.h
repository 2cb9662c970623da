#pragma once

// A conversion or arithmetic step that could not go on, named for the user by the field whose
// text it came from.

#include "calc/field_model.h"

#include <string>

namespace beltrix {

enum class Cause {
    NotANumber, // the whole text is not a number
    AboveRange, // the value, rounded, lies above 32767
    BelowRange, // the value, rounded, lies below -32768
    TooLarge,   // a magnitude beyond what the calculation can hold
};

// The field is the one the user typed the value in: where the value that failed was computed
// from it (the tag block from the VLAN, the VLAN minus 127), the failure names the field typed
// in and the cause says which way the computed value left the range.
struct Failure {
    Field field;
    Cause cause;
    std::string text; // the field's text when the step failed

    bool operator==(const Failure&) const = default;
};

// The sentence the user is shown, as: TAG BLOCK NO: "12abc" is not a number.
std::string failureMessage(const Failure& failure);

} // namespace beltrix
