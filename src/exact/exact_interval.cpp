#include "exact/exact_interval.h"

#include <algorithm>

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

BigInt twoPPlus(const BigInt& p, const BigInt& offset) {
  return BigInt::add(BigInt::mulSmall(p, 2), offset);
}

// The integer nearest P / Q, halves away from zero (P >= 0).
BigInt roundedTarget(const BigInt& p, const BigInt& q) {
  BigInt remainder;
  return BigInt::divRemMagnitude(BigInt::add(BigInt::mulSmall(p, 2), q), BigInt::mulSmall(q, 2),
                                 remainder);
}

// The first terms of an expansion, and whether they are all of them.
struct PartialTerms {
  std::vector<BigInt> terms;
  bool complete = false;
  bool endsAt(size_t i) const { return complete && terms.size() == i + 1; }
};

void extend(ContinuedFractionExpansion& expansion, PartialTerms& partial) {
  if (!partial.complete) partial.complete = !expansion.next(partial.terms);
}

// Expands both ends until they part, and returns the length of their common
// prefix. Each list then holds its term at the parting place, if it has one,
// and knows whether it ends there.
size_t expandUntilParted(ContinuedFractionExpansion& lowExpansion, PartialTerms& low,
                         ContinuedFractionExpansion& highExpansion, PartialTerms& high) {
  size_t common = 0;
  while (true) {
    const size_t n = std::min(low.terms.size(), high.terms.size());
    while (common < n && BigInt::compareMagnitude(low.terms[common], high.terms[common]) == 0) {
      ++common;
    }
    const bool lowOut = low.complete && low.terms.size() == common;
    const bool highOut = high.complete && high.terms.size() == common;
    if (common < n || lowOut || highOut) break;
    if (low.terms.size() == common) {
      extend(lowExpansion, low);
    } else {
      extend(highExpansion, high);
    }
  }
  // Whether a list ends at the parting place shows only once it is asked
  // for one more term.
  if (low.terms.size() == common + 1) extend(lowExpansion, low);
  if (high.terms.size() == common + 1) extend(highExpansion, high);
  return common;
}

}  // namespace

IntervalOffsets intervalOffsets(DigitsMeaning meaning) {
  switch (meaning) {
    case DigitsMeaning::kTruncated:
      return {BigInt::fromInt64(0), BigInt::fromInt64(2)};
    case DigitsMeaning::kRounded:
      return {BigInt::fromInt64(-1), BigInt::fromInt64(1)};
    case DigitsMeaning::kEither:
      return {BigInt::fromInt64(-1), BigInt::fromInt64(2)};
    case DigitsMeaning::kExact:
      break;
  }
  return {BigInt::fromInt64(0), BigInt::fromInt64(0)};
}

std::string intervalEndText(const BigInt& p, int32_t decimals, const BigInt& offset) {
  uint64_t odd = 0;
  const BigInt half = BigInt::divSmall(offset, 2, &odd);
  if (odd == 0) {
    const BigInt end = BigInt::add(p, half);
    return decimals == 0 ? BigInt::toIntegerText(end) : BigInt::toFixed(end, decimals, decimals);
  }
  // (2P + offset) / 2 at scale d is (2P + offset) * 5 at scale d + 1.
  return BigInt::toFixed(BigInt::mulSmall(twoPPlus(p, offset), 5), decimals + 1, decimals + 1);
}

void fractionOfTerms(const std::vector<BigInt>& terms, size_t count, BigInt& numerator,
                     BigInt& denominator) {
  BigInt pPrevious, qPrevious;
  convergentOfTerms(terms, count, numerator, denominator, pPrevious, qPrevious);
}

IntervalFacts intervalFacts(const BigInt& p, const BigInt& q10, const IntervalOffsets& offsets,
                            const std::vector<BigInt>& terms) {
  IntervalFacts facts;
  if (BigInt::compareMagnitude(BigInt::sub(offsets.high, offsets.low), BigInt{}) == 0) {
    facts.certainTerms = static_cast<int64_t>(terms.size());
    fractionOfTerms(terms, terms.size(), facts.simplestNumerator, facts.simplestDenominator);
    return facts;
  }
  const BigInt lowNumerator = twoPPlus(p, offsets.low);
  if (lowNumerator.sign < 0) {
    // |t| = 0 read as rounded: the interval holds 0 and its ends part at once.
    return facts;
  }
  const BigInt twoQ = BigInt::mulSmall(q10, 2);
  ContinuedFractionExpansion lowExpansion(lowNumerator, twoQ);
  ContinuedFractionExpansion highExpansion(twoPPlus(p, offsets.high), twoQ);
  PartialTerms low, high;
  const size_t common = expandUntilParted(lowExpansion, low, highExpansion, high);
  facts.certainTerms = static_cast<int64_t>(common);

  // Level 0: an integer in [L, H] when L is one or floor(H) > floor(L).
  const bool lowIsInteger = low.endsAt(0);
  if (lowIsInteger || BigInt::compareMagnitude(high.terms[0], low.terms[0]) > 0) {
    const BigInt ceilLow =
        lowIsInteger ? low.terms[0] : BigInt::add(low.terms[0], BigInt::fromInt64(1));
    BigInt nearest = roundedTarget(p, q10);
    if (BigInt::compareMagnitude(nearest, ceilLow) < 0) nearest = ceilLow;
    if (BigInt::compareMagnitude(nearest, high.terms[0]) > 0) nearest = high.terms[0];
    facts.simplestNumerator = std::move(nearest);
    return facts;
  }

  // Up to the parting place both go on with equal terms; there the rule
  // above picks the last term. An end whose expansion stops inside the
  // common prefix is the fraction of those terms (it can only be the lower
  // complete quotient of its level), and the simplest one.
  std::vector<BigInt> simplest(low.terms.begin(), low.terms.begin() + common);
  const PartialTerms& lo = common % 2 == 0 ? low : high;
  if (low.terms.size() > common && high.terms.size() > common) {
    // Both have a term here and hi's is the larger.
    simplest.push_back(lo.endsAt(common) ? lo.terms[common]
                                         : BigInt::add(lo.terms[common], BigInt::fromInt64(1)));
  }
  fractionOfTerms(simplest, simplest.size(), facts.simplestNumerator, facts.simplestDenominator);
  return facts;
}
