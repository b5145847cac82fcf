#include "exact/exact_interval.h"

#include <algorithm>

// certain_terms is the common prefix of the two ends' expansions: the
// numbers sharing a prefix form an interval, so every number of the
// interval has those terms.

namespace {

BigInt twoPPlus(const BigInt& p, const BigInt& offset) {
  return BigInt::add(BigInt::mulSmall(p, 2), offset);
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

int64_t commonTermCount(EndExpansion& low, EndExpansion& high) {
  size_t common = 0;
  while (true) {
    const size_t n = std::min(low.terms().size(), high.terms().size());
    while (common < n && BigInt::compareMagnitude(low.terms()[common], high.terms()[common]) == 0) {
      ++common;
    }
    const bool lowOut = low.complete() && low.terms().size() == common;
    const bool highOut = high.complete() && high.terms().size() == common;
    if (common < n || lowOut || highOut) return static_cast<int64_t>(common);
    if (low.terms().size() == common) {
      low.extend();
    } else {
      high.extend();
    }
  }
}
