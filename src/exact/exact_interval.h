#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bigint/big_int.h"
#include "exact/exact_stage.h"
#include "exact/simplest_fraction.h"

// The interval on |t| = P / 10^d: what the digits can mean, or an interval
// given with the target (ExactInterval). Each end is written
// (2P + offset) / (2 * 10^d), so that the half unit of the rounded reading
// stays an integer.
struct IntervalOffsets {
  BigInt low;
  BigInt high;
};

IntervalOffsets intervalOffsets(DigitsMeaning meaning);

// The end (2P + offset) / (2 * 10^d) as an exact decimal: d decimals for an
// even offset, d + 1 (the last a 5) for an odd one, no point when there are
// none. Only |t| = 0 gives a negative end.
std::string intervalEndText(const BigInt& p, int32_t decimals, const BigInt& offset);

// certain_terms of a closed interval with ends >= 0: the common prefix of
// its ends' continued fractions, each expanded only until they part.
int64_t commonTermCount(EndExpansion& low, EndExpansion& high);
