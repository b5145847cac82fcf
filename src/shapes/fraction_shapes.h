#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bigint/big_int.h"

// The shapes a fraction may take: the allowed denominators, a union of
// items that share no number, and the allowed numerators, an interval of
// integers. Ranges and powers stay symbolic, so a range 10^12 wide costs
// what a short one does.
struct DenominatorItem {
  enum class Kind {
    kProgression,  // first, first + step, ... up to last
    kPowers,       // base^lowExponent .. base^highExponent
    kNumbers,      // the explicit numbers of the list, sorted
  };
  Kind kind = Kind::kProgression;
  BigInt first, last, step;  // a progression; first is the base of powers
  int64_t lowExponent = 0, highExponent = 0;
  std::vector<BigInt> numbers;
};

// At most this many explicit numbers in one --den-set.
inline constexpr size_t kMaxListedDenominators = 1000000;
// Powers are listed one by one: at most this many in one item, each at most
// this many decimal digits long.
inline constexpr int64_t kMaxPowersInItem = 100000;
inline constexpr double kMaxPowerDigits = 100000;

struct FractionShapes {
  std::vector<DenominatorItem> denominators;
  std::optional<BigInt> numLow, numHigh;  // none: unbounded on that side
};

// The shapes of the default stage: denominators 1 .. maxDen, numerators
// within -maxNum .. maxNum when given.
FractionShapes defaultShapes(const BigInt& maxDen, const std::optional<BigInt>& maxNum);

// The largest allowed denominator.
BigInt largestDenominator(const FractionShapes& shapes);

// One end of --den-range or --num-range as typed: digits, or 10^K with K
// from 0 to kMaxBoundExponent, with a sign when `signedEnd`.
bool parseShapeEnd(std::string_view text, bool signedEnd, BigInt& value);

// "A..B" with A <= B (and 1 <= A for denominators); false with `error` set.
bool parseShapeRange(std::string_view text, bool numerators, BigInt& low, BigInt& high,
                     std::string& error);

// --den-set's list: items separated by commas, each a number, A..B, A..B/S
// or b^A..B. False with an error naming the item when one is empty,
// malformed, or shares a number with another.
bool parseDenominatorSet(std::string_view text, std::vector<DenominatorItem>& items,
                         std::string& error);
