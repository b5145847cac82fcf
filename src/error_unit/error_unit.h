#pragma once

#include <string>
#include <string_view>

#include "bigint/big_int.h"

// The unit an approximation's error is told in (--error-unit): the absolute
// |p/q - t|, the relative |p/q - t| / |t|, parts per million of t, or cents,
// 1200 log2((p/q) / t), the signed interval between two frequencies.
enum class ErrorUnit { kAbs, kRel, kPpm, kCents };

bool parseErrorUnit(std::string_view name, ErrorUnit& unit);
// "abs", "rel", "ppm", "cents".
const char* errorUnitName(ErrorUnit unit);

// A target as an exact rational: numerator / denominator, denominator >= 1.
struct UnitTarget {
  BigInt numerator;
  BigInt denominator = BigInt::fromInt64(1);
  // k when the denominator is 10^k (a decimal's), -1 otherwise: a product
  // by it is then a shift.
  int32_t denominatorPow10 = -1;
};

// The exact value of a target as the outputs print it: a decimal ("-1.25")
// or a rational "num/den". False on anything else.
bool unitTargetOfText(std::string_view text, UnitTarget& target);

// Why errors cannot be told in `unit` from `target` ("" when they can):
// rel and ppm divide by |t|, cents take the logarithm of a ratio to t.
std::string errorUnitProblem(ErrorUnit unit, const UnitTarget& target);

// The error of p/q (q >= 1) from the target in `unit`, seven digits cut as
// every error is printed ("%.6e" cut toward zero); cents carry their sign
// ("-" below the target), and a fraction p/q <= 0 is "-inf" cents away.
// rel and ppm are exact quotients; cents are exact for a ratio that is a
// power of two and otherwise decided on Arb balls, whose precision doubles
// until both ends of the ball cut to the same digits (a ratio that is no
// power of two has an irrational logarithm, which never lies on a cut).
std::string errorInUnitText(ErrorUnit unit, const BigInt& p, const BigInt& q,
                            const UnitTarget& target);

// The same for a fraction whose absolute error is only bounded: `bound` is
// that bound as an error text ("1.234568e-20"). The result is a bound too,
// rounded up: rel and ppm divide it by |t|; cents are the larger magnitude
// of the two ratios p/q against p/q -+ bound, 1200 log2((p/q) / (p/q - bound)),
// unsigned ("inf" when the bound reaches 0). abs gives `bound` back.
std::string errorBoundInUnitText(ErrorUnit unit, const BigInt& p, const BigInt& q,
                                 std::string_view bound, const UnitTarget& target);
