#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bigint/big_int.h"
#include "exact/exact_stage.h"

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

// The numerator and denominator of [c_0; c_1, ..., c_m], from the terms.
void fractionOfTerms(const std::vector<BigInt>& terms, size_t count, BigInt& numerator,
                     BigInt& denominator);

struct IntervalFacts {
  int64_t certainTerms = 0;
  BigInt simplestNumerator;
  BigInt simplestDenominator = BigInt::fromInt64(1);
};

// certain_terms and the simplest fraction of the closed interval, from the
// continued fractions of its two ends; `terms` are those of |t| = P / Q
// itself (Q = 10^d for a decimal).
IntervalFacts intervalFacts(const BigInt& p, const BigInt& q10, const IntervalOffsets& offsets,
                            const std::vector<BigInt>& terms);
