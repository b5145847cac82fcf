#pragma once

#include <string_view>

// True when the double Stage 1 reads from a target text (parseTargetValue of
// the normalised text) is exactly the number the text writes: the text is a
// plain decimal and its value is a double. Only then does a zero error in
// double precision mean that no fraction can come closer; for any other
// target it means the double ran out of digits. Decided exactly, with
// integers, never by rounding.
bool doubleHoldsTarget(std::string_view targetText);
