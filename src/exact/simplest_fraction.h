#pragma once

#include <optional>
#include <vector>

#include "bigint/big_int.h"
#include "bigint/continued_fraction.h"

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

// One end's continued fraction, expanded only as far as it is read, so that
// the certain terms and the simplest fraction can share one expansion; or a
// complete list of terms held elsewhere.
class EndExpansion {
 public:
  EndExpansion(const BigInt& num, const BigInt& den);     // |num| / |den|, den != 0
  explicit EndExpansion(const std::vector<BigInt>& all);  // outlives this

  const std::vector<BigInt>& terms() const { return all_ != nullptr ? *all_ : terms_; }
  // Every term is in terms().
  bool complete() const { return all_ != nullptr || complete_; }
  // Appends the next terms, if there are any.
  void extend();

 private:
  std::optional<ContinuedFractionExpansion> expansion_;
  std::vector<BigInt> terms_;
  const std::vector<BigInt>* all_ = nullptr;
  bool complete_ = false;
};

// The fraction p/q in [low, high] (low <= high) with the smallest q among
// those within `limits`. When several integers qualify, the one nearest
// `target`, a half going away from zero; any larger smallest q has one
// fraction only (simplest_fraction.cpp). Nothing when no fraction in the
// interval is within the limits. Costs the two ends' expansions until they
// part, or until the convergent of their common terms passes a limit;
// `lowTerms` and `highTerms`, when given, are expansions of low and high to
// read (and extend) instead of making new ones.
std::optional<Fraction> simplestFraction(const Ratio& low, const Ratio& high, const Ratio& target,
                                         const FractionLimits& limits,
                                         EndExpansion* lowTerms = nullptr,
                                         EndExpansion* highTerms = nullptr);
