// countExactRows, the count that proves an expression's list complete,
// against the rows themselves found by brute force: every denominator tried,
// records by cross-multiplication, on both sides and on one.
#include <gtest/gtest.h>

#include <vector>

#include "exact/exact_stage.h"
#include "exact_brute_force.h"

namespace {

// Ceiling of a / b for b > 0, through floor of the negation: ceilDiv(7, 2) = -floorDiv(-7, 2) =
// -(-4) = 4.
Int128 ceilDiv(Int128 a, Int128 b) {
  return -floorDiv(-a, b);
}

// side: 0 both, -1 below (p/q <= x), +1 above (p/q >= x).
size_t bruteForceRowCount(Int128 num, Int128 den, Int128 maxQ, int side) {
  // Both sides: the same count as bruteForceRows, with p the nearest numerator and halves rounded
  // away from zero.
  if (side == 0) return bruteForceRows(num, den, maxQ).size();
  size_t count = 0;
  Int128 bestE = -1, bestQ = 1;
  for (Int128 q = 1; q <= maxQ; ++q) {
    // Floor keeps p/q at or below num/den and ceiling at or above; no numerator limit applies
    // here.
    const Int128 p = side < 0 ? floorDiv(q * num, den) : ceilDiv(q * num, den);
    const Int128 e = absolute(q * num - p * den);
    // A strict record, e/q < bestE/bestQ by cross-multiplication, so ties add nothing; q = 1
    // always counts because bestE starts at -1. For 1/2 below: q = 1 gives p = 0, e = 1 (a
    // record); q = 2 gives e = 0 (a record); q = 3 gives e = 1 (none).
    if (bestE < 0 || e * bestQ < bestE * q) {
      ++count;
      bestE = e;
      bestQ = q;
    }
  }
  return count;
}

TEST(ExactRowCount, CountsTheRowsOfAnyRational) {
  const struct {
    Int128 num, den;
  } numbers[] = {{0, 1},     {1, 2},           {-1, 2},           {5, 2},
                 {-7, 1},    {355, 113},       {-355, 113},       {1, 3},
                 {22, 7},    {314159, 100000}, {-271828, 100000}, {6, 4},
                 {1, 10000}, {-99999, 100000}, {161803, 100000},  {4, 13}};
  const Int128 bounds[] = {1, 2, 7, 100, 5000};
  for (const auto& x : numbers) {
    for (const Int128 maxQ : bounds) {
      for (const int side : {0, -1, 1}) {
        ExactOptions options;
        options.maxDen = BigInt::fromInt64(static_cast<int64_t>(maxQ));
        options.side = side == 0  ? ExactSideChoice::kBoth
                       : side < 0 ? ExactSideChoice::kBelow
                                  : ExactSideChoice::kAbove;
        const BigInt count =
            countExactRows(BigInt::fromInt64(static_cast<int64_t>(x.num)),
                           BigInt::fromInt64(static_cast<int64_t>(x.den)), options);
        EXPECT_EQ(BigInt::toIntegerText(count),
                  int128Text(static_cast<Int128>(bruteForceRowCount(x.num, x.den, maxQ, side))))
            << int128Text(x.num) << "/" << int128Text(x.den) << " up to " << int128Text(maxQ)
            << " side " << side;
      }
    }
  }
}

}  // namespace
