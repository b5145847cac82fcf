#include "bigint/limb_ops.h"

#include <algorithm>

void trimHighZeroLimbs(Limbs& limbs) {
  size_t n = limbs.size();
  while (n > 1 && limbs[n - 1] == 0) --n;
  limbs.resize(n == 0 ? 1 : n);
}

int compareLimbs(LimbSpan a, LimbSpan b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs addLimbs(LimbSpan a, LimbSpan b) {
  if (a.size() < b.size()) std::swap(a, b);
  Limbs sum(a.size() + 1);
  uint64_t carry = 0;
  size_t i = 0;
  for (; i < b.size(); ++i) {
    uint64_t s = a[i] + b[i] + carry;
    carry = s >= kLimbBase;
    sum[i] = carry ? s - kLimbBase : s;
  }
  for (; i < a.size(); ++i) {
    uint64_t s = a[i] + carry;
    carry = s >= kLimbBase;
    sum[i] = carry ? s - kLimbBase : s;
  }
  if (carry) {
    sum[i] = carry;
  } else {
    sum.pop_back();
  }
  return sum;
}

Limbs subtractLimbs(LimbSpan a, LimbSpan b) {
  Limbs diff(a.size());
  uint64_t borrow = 0;
  size_t i = 0;
  for (; i < b.size(); ++i) {
    uint64_t t = b[i] + borrow;
    borrow = a[i] < t;
    diff[i] = a[i] + (borrow ? kLimbBase : 0) - t;
  }
  for (; i < a.size(); ++i) {
    uint64_t t = borrow;
    borrow = a[i] < t;
    diff[i] = a[i] + (borrow ? kLimbBase : 0) - t;
  }
  trimHighZeroLimbs(diff);
  return diff;
}

uint64_t multiplyLimbsByWord(uint64_t* out, LimbSpan a, uint64_t f) {
  if (f > kLimbBase) {
    uint64_t carry = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const uint64_t t = a[i] * f + carry;
      carry = t / kLimbBase;
      out[i] = t - carry * kLimbBase;
    }
    return carry;
  }
  // Products split into limbs off the critical path: the high limb of one
  // product and a carry of 0 or 1 are all that run into the next limb.
  uint64_t high = 0;
  uint64_t carry = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint64_t p = a[i] * f;
    const uint64_t pHigh = p / kLimbBase;
    const uint64_t s = p - pHigh * kLimbBase + high + carry;
    carry = s >= kLimbBase;
    out[i] = s - carry * kLimbBase;
    high = pHigh;
  }
  return high + carry;
}

uint64_t divideLimbsByWord(uint64_t* out, LimbSpan a, uint64_t d) {
  // Quotients by a precomputed reciprocal instead of a hardware division,
  // which is shorter in latency along the remainder chain. With
  // inv = floor((2^64 - 1) / d) = (2^64 - 1 - e) / d for some 0 <= e < d,
  //   t * inv / 2^64 = t / d - t (1 + e) / (d 2^64),
  // and the deficit t (1 + e) / (d 2^64) <= t / 2^64 < 1, because
  // t = rem * 10^9 + limb < d * 10^9 <= 2^64 for d <= 2^64 div 10^9. So the
  // estimate high64(t * inv) is floor(t / d) or one below it: one correction.
  const uint64_t inverse = UINT64_MAX / d;
  uint64_t rem = 0;
  for (size_t i = a.size(); i-- > 0;) {
    const uint64_t t = rem * kLimbBase + a[i];
    uint64_t q = static_cast<uint64_t>((static_cast<unsigned __int128>(t) * inverse) >> 64);
    uint64_t r = t - q * d;
    if (r >= d) {
      r -= d;
      ++q;
    }
    out[i] = q;
    rem = r;
  }
  return rem;
}
