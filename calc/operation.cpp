/*
 * Turns each conversion of calc/conversions.h into a step that either returns its value or throws
 * StepFailure, so a click stops at the first bad input. The caller picks which field a failure
 * names: the one the user typed in, even when the converted text was computed from it.
 */
#include "calc/operation.h"

#include <cmath>

namespace beltrix {

void Operation::empty(std::initializer_list<Field> fields) {
    for (Field field : fields) {
        write(field, "");
    }
}

void Operation::fail(Field field, Cause cause) {
    // The text is read now, from the named field, so the message quotes what the user typed there
    // rather than the computed value.
    throw StepFailure{Failure{field, cause, text(field)}};
}

double Operation::checked(Converted<double> converted, Field field) {
    if (!converted.ok()) {
        // fail never returns, so converted.value is read only after a successful conversion.
        fail(field, *converted.failure);
    }
    return converted.value;
}

double Operation::number(Field field, Field typedIn) {
    return checked(numberFromText(text(field)), typedIn);
}

double Operation::strictNumber(Field field, Field typedIn) {
    return checked(strictNumberFromText(text(field)), typedIn);
}

std::int16_t Operation::integerFromText(Field field) {
    Converted<std::int16_t> converted = beltrix::integerFromText(text(field));
    if (!converted.ok()) {
        fail(field, *converted.failure);
    }
    return converted.value;
}

std::int16_t Operation::integer(double value, Field source) {
    Converted<std::int16_t> converted = integerFromNumber(value);
    if (!converted.ok()) {
        fail(source, *converted.failure);
    }
    return converted.value;
}

std::int16_t Operation::minusOne(std::int16_t integer, Field source) {
    Converted<std::int16_t> converted = subtractOne(integer);
    if (!converted.ok()) {
        fail(source, *converted.failure);
    }
    return converted.value;
}

double Operation::finite(double result, Field source) {
    // Infinity or NaN from arithmetic on huge inputs becomes TooLarge against the source field; a
    // slot of 1e308 times 48 overflows this way.
    if (!std::isfinite(result)) {
        fail(source, Cause::TooLarge);
    }
    return result;
}

} // namespace beltrix
