// The sentence a failure shows for texts the replay protocol cannot carry: bytes that are not
// UTF-8. (Everything else a failure says stands in the worked examples.)

#include "calc/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace beltrix {
namespace {

// A lead byte without its continuation bytes is a character of its own: the line break after
// it is still shown as U+FFFD, and the cut at 40 characters still comes where it belongs.
TEST(FailureMessage, StrayLeadByteTakesNothingAfterIt) {
    const Failure failure{Field::Text12, Cause::NotANumber,
                          "\xE2\n12\xF0\x9F" + std::string(40, '7')};
    EXPECT_EQ(failureMessage(failure), "TAG BLOCK NO: \"\xE2\uFFFD12\xF0\x9F" +
                                           std::string(34, '7') + "\u2026\" is not a number.");
}

} // namespace
} // namespace beltrix
