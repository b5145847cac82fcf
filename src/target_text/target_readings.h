#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the two stages make of a target text that is not a plain decimal
// number. Stage 1 reads the longest prefix of the normalised text that strtod
// accepts; Stage 2 reads the whole text as typed with BigInt::parseFixed,
// which drops every non-digit but still counts it as a decimal place. For
// "3.14abc15" the first reads 3.14, the second 0.0031415.
struct TargetReadings {
  double stage1 = 0.0;
  // The exact value as a decimal text: "-"?, integer digits, and "." with
  // the fraction digits when there are any.
  std::string stage2;
};

// Nothing for a text whose normalised form is a plain decimal number
// (isPlainDecimal), which both stages read as the same number.
std::optional<TargetReadings> readingsOfNonDecimalTarget(std::string_view rawText);
