#pragma once

#include <string>
#include <string_view>

#include "bigint/big_int.h"

// The value a train must approach: an exact positive rational. A decimal
// text gives numerator / 10^decimals; any other exact source (an
// expression evaluated to a rational) fills the same two numbers.
struct GearTarget {
  BigInt numerator;                           // >= 1
  BigInt denominator = BigInt::fromInt64(1);  // >= 1
  std::string text;                           // as shown in the output
};

// The target text read exactly, normalised as every stage normalises it.
// False with `error` set when it is not a plain decimal number or is not
// above zero: a ratio has no sign, the direction of rotation is not its
// business.
bool gearTargetFromText(std::string_view targetText, GearTarget& target, std::string& error);
