#pragma once

#include <string>
#include <string_view>

#include "bigint/big_int.h"
#include "flint/flint_numbers.h"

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

// The most digits the numerator or the denominator of a rational target may
// have: as many as the longest decimal target text, whose cost per ranked
// value (a few limb passes) the search is built for.
inline constexpr size_t kMaxGearTargetDigits = 8192;

// An exact rational (an expression such as 18/25.4) as the target, kept
// exactly: its text is the terminating decimal when there is one ("25.4"),
// else "p/q" ("90/127"). False with `error` set when it is not above zero,
// as gearTargetFromText says, or has more digits than kMaxGearTargetDigits.
bool gearTargetFromRational(const Rational& value, GearTarget& target, std::string& error);
