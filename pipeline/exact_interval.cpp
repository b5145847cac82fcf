#include "pipeline/exact_interval.h"

#include "bigint/continued_fraction.h"

// certain_terms is the common prefix of the two ends' expansions. The
// simplest fraction of [L, H] comes from the same two expansions: the
// numbers that share a prefix form an interval, so the fraction with the
// smallest denominator in [L, H] shares the prefix of L and H and differs at
// the first term where they part. Level by level, with lo <= hi the complete
// quotients there (L's at even levels, H's at odd ones, as taking 1 / (x - c)
// reverses the order):
//
//   - lo is an integer (its expansion ends here): lo itself is the smallest
//     choice, the term is lo;
//   - floor(hi) > floor(lo): the integer floor(lo) + 1 lies in (lo, hi];
//   - otherwise both have the same floor c, both go on, and the answer is
//     c + 1 / (the simplest of [1 / (hi - c), 1 / (lo - c)]).
//
// Picking the smallest integer at each level gives the smallest numerator
// below it, hence the smallest denominator at the top. At the top level
// several integers may fit; the rule then takes the one nearest |t|.

namespace {

BigInt twoPPlus(const BigInt& p, int offset) {
  return BigInt::add(BigInt::mulSmall(p, 2), BigInt::fromInt64(offset));
}

BigInt powerOfTen(int32_t k) {
  return BigInt::mulPow10(BigInt::fromInt64(1), k);
}

// The integer nearest P / 10^d, halves away from zero (P >= 0).
BigInt roundedTarget(const BigInt& p, int32_t decimals) {
  const BigInt q = powerOfTen(decimals);
  BigInt remainder;
  return BigInt::divRemMagnitude(BigInt::add(BigInt::mulSmall(p, 2), q), BigInt::mulSmall(q, 2),
                                 remainder);
}

size_t commonPrefix(const std::vector<BigInt>& a, const std::vector<BigInt>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && BigInt::compareMagnitude(a[i], b[i]) == 0) ++i;
  return i;
}

}  // namespace

IntervalOffsets intervalOffsets(DigitsMeaning meaning) {
  switch (meaning) {
    case DigitsMeaning::kTruncated:
      return {0, 2};
    case DigitsMeaning::kRounded:
      return {-1, 1};
    case DigitsMeaning::kEither:
      return {-1, 2};
    case DigitsMeaning::kExact:
      break;
  }
  return {0, 0};
}

std::string intervalEndText(const BigInt& p, int32_t decimals, int offset) {
  if (offset % 2 == 0) {
    const BigInt end = BigInt::add(p, BigInt::fromInt64(offset / 2));
    return decimals == 0 ? BigInt::toIntegerText(end) : BigInt::toFixed(end, decimals, decimals);
  }
  // (2P + offset) / 2 at scale d is (2P + offset) * 5 at scale d + 1.
  return BigInt::toFixed(BigInt::mulSmall(twoPPlus(p, offset), 5), decimals + 1, decimals + 1);
}

void fractionOfTerms(const std::vector<BigInt>& terms, size_t count, BigInt& numerator,
                     BigInt& denominator) {
  // p_k = c_k p_{k-1} + p_{k-2} from p_{-2} / q_{-2} = 0 / 1, p_{-1} / q_{-1} = 1 / 0.
  BigInt p0, p1 = BigInt::fromInt64(1), q0 = BigInt::fromInt64(1), q1;
  for (size_t i = 0; i < count; ++i) {
    BigInt::addMulInPlace(p0, p1, terms[i]);
    BigInt::addMulInPlace(q0, q1, terms[i]);
    std::swap(p0, p1);
    std::swap(q0, q1);
  }
  numerator = std::move(p1);
  denominator = std::move(q1);
}

IntervalFacts intervalFacts(const BigInt& p, int32_t decimals, IntervalOffsets offsets,
                            const std::vector<BigInt>& terms) {
  IntervalFacts facts;
  if (offsets.low == offsets.high) {
    facts.certainTerms = static_cast<int64_t>(terms.size());
    fractionOfTerms(terms, terms.size(), facts.simplestNumerator, facts.simplestDenominator);
    return facts;
  }
  const BigInt lowNumerator = twoPPlus(p, offsets.low);
  if (lowNumerator.sign < 0) {
    // |t| = 0 read as rounded: the interval holds 0 and its ends part at once.
    return facts;
  }
  const BigInt twoQ = BigInt::mulSmall(powerOfTen(decimals), 2);
  const std::vector<BigInt> low =
      offsets.low == 0 ? terms : continuedFractionTerms(lowNumerator, twoQ);
  const std::vector<BigInt> high = continuedFractionTerms(twoPPlus(p, offsets.high), twoQ);
  facts.certainTerms = static_cast<int64_t>(commonPrefix(low, high));

  // Level 0: an integer in [L, H] when L is one or floor(H) > floor(L).
  const bool lowIsInteger = low.size() == 1;
  if (lowIsInteger || BigInt::compareMagnitude(high[0], low[0]) > 0) {
    const BigInt ceilLow = lowIsInteger ? low[0] : BigInt::add(low[0], BigInt::fromInt64(1));
    BigInt nearest = roundedTarget(p, decimals);
    if (BigInt::compareMagnitude(nearest, ceilLow) < 0) nearest = ceilLow;
    if (BigInt::compareMagnitude(nearest, high[0]) > 0) nearest = high[0];
    facts.simplestNumerator = std::move(nearest);
    return facts;
  }

  std::vector<BigInt> simplest;
  for (size_t level = 0;; ++level) {
    const std::vector<BigInt>& lo = level % 2 == 0 ? low : high;
    const std::vector<BigInt>& hi = level % 2 == 0 ? high : low;
    if (level + 1 == lo.size()) {
      simplest.push_back(lo[level]);
      break;
    }
    // hi goes on here: were it an integer, it would equal floor(lo) < lo.
    if (level + 1 == hi.size() || BigInt::compareMagnitude(hi[level], lo[level]) > 0) {
      simplest.push_back(BigInt::add(lo[level], BigInt::fromInt64(1)));
      break;
    }
    simplest.push_back(lo[level]);
  }
  fractionOfTerms(simplest, simplest.size(), facts.simplestNumerator, facts.simplestDenominator);
  return facts;
}
