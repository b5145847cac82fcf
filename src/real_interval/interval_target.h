#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exact/exact_stage.h"

// A target given with an interval of its own, as the exact stage takes it:
// the target's decimals, and the ends as half units of their last place
// around it (on |t|).
struct IntervalTarget {
  std::string target;
  ExactInterval interval;
};

// A tolerance X >= 0 as a plain decimal: a decimal (as a target is written,
// blanks and "," allowed) with an optional exponent "eK" or "EK",
// |K| <= kMaxLiteralExponent, read exactly ("1e-6" is 0.000001). Nothing
// for any other text. The one reading of a tolerance, in the command line
// and in the window.
std::optional<std::string> toleranceDecimal(std::string_view text);

// Whether toleranceDecimal reads the text.
bool isToleranceText(std::string_view text);

// An end of --interval that is a decimal or an expression whose value is a
// terminating decimal: the ends that intervalTarget takes. Any other
// expression is a real number (real_interval/real_interval_stage.h).
bool isExactDecimalEnd(std::string_view text);

// t +- X, for a decimal target t and a tolerance X. The target keeps its
// value; it gains zeros when X has more decimals. Nothing, with `error`
// set, when either is not a decimal.
std::optional<IntervalTarget> toleranceTarget(std::string_view targetText,
                                              std::string_view tolerance, std::string& error);

// [A, B] with A <= B, each a decimal or an expression whose value is a
// terminating decimal ("1/4"); the target is the midpoint.
std::optional<IntervalTarget> intervalTarget(std::string_view low, std::string_view high,
                                             std::string& error);
