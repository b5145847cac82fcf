#pragma once

#include <optional>

#include "bigint/big_int.h"

// The simplest fraction of a closed interval among the fractions the exact
// stage may list: the smallest denominator, within a largest denominator
// and, when one is given, a largest |numerator|.

// num / den with den > 0; num of any sign.
struct Ratio {
  BigInt num;
  BigInt den = BigInt::fromInt64(1);
};

struct FractionLimits {
  const BigInt& maxDen;            // q <= maxDen, maxDen >= 1
  const BigInt* maxNum = nullptr;  // |p| <= *maxNum, maxNum >= 1, when given
};

// A fraction in lowest terms, denominator > 0.
struct Fraction {
  BigInt numerator;
  BigInt denominator = BigInt::fromInt64(1);
};

bool operator==(const Fraction& a, const Fraction& b);

// The fraction p/q in [low, high] (low <= high) with the smallest q among
// those within `limits`. When several integers qualify, the one nearest
// `target`, a half going away from zero; any larger smallest q has one
// fraction only (simplest_fraction.cpp). Nothing when no fraction in the
// interval is within the limits. Costs the two ends' expansions until they
// part, or until the convergent of their common terms passes a limit.
std::optional<Fraction> simplestFraction(const Ratio& low, const Ratio& high, const Ratio& target,
                                         const FractionLimits& limits);
