#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "expr/expression_value.h"

// The value of an expression to a number of decimals, truncated toward zero
// (never rounded): "-3.14159" for -pi at 5. A rational is cut exactly; any
// other value is enclosed at rising precision until both ends of its ball
// cut to the same decimals.
struct ExpressionDigits {
  bool ok = false;
  std::string text;          // ok: "-"?, the integer digits, ".", `decimals` digits
  ExprError error;           // not ok: one line; none when cancelled
  bool cancelled = false;    // the caller's flag stopped it: no text and no error
  long precisionDigits = 0;  // the precision of the last evaluation (0 for a rational)
};

// `cancel`, when given, is read between the evaluations of the precision loop.
ExpressionDigits expressionDigits(const ExpressionValue& value, int32_t decimals,
                                  long maxPrecisionDigits,
                                  const std::atomic<bool>* cancel = nullptr);

// |v| * 10^decimals cut toward zero, written with its sign as above; a zero
// has no sign. For arf and exact rational ends.
std::string truncatedDecimalText(const arf_t v, int32_t decimals);
std::string truncatedDecimalText(const Rational& v, int32_t decimals);
