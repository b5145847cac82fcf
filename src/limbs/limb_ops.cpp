#include "limbs/limb_ops.h"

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

namespace {

size_t lowestNonZeroLimb(LimbSpan b) {
  size_t i = 0;
  while (i < b.size() && b[i] == 0) ++i;
  return i;
}

}  // namespace

// The in-place loops below keep the carry out of branches (a multiply by 0
// or 1): on random limbs a branch on it would be mispredicted half the time.

void addLimbsInPlace(Limbs& a, LimbSpan b) {
  size_t i = lowestNonZeroLimb(b);
  if (i == b.size()) return;
  if (a.size() < b.size()) a.resize(b.size(), 0);
  uint64_t carry = 0;
  for (; i < b.size(); ++i) {
    const uint64_t s = a[i] + b[i] + carry;
    carry = s >= kLimbBase;
    a[i] = s - carry * kLimbBase;
  }
  for (; carry != 0 && i < a.size(); ++i) {
    carry = a[i] == kLimbBase - 1;
    a[i] = carry ? 0 : a[i] + 1;
  }
  if (carry != 0) a.push_back(1);
}

void subtractLimbsInPlace(Limbs& a, LimbSpan b) {
  size_t i = lowestNonZeroLimb(b);
  uint64_t borrow = 0;
  for (; i < b.size(); ++i) {
    const uint64_t t = b[i] + borrow;
    borrow = a[i] < t;
    a[i] = a[i] + borrow * kLimbBase - t;
  }
  for (; borrow != 0; ++i) {  // a >= b: the borrow stops inside a
    borrow = a[i] == 0;
    a[i] = borrow ? kLimbBase - 1 : a[i] - 1;
  }
  trimHighZeroLimbs(a);
}

void subtractFromLimbsInPlace(Limbs& a, LimbSpan b) {
  a.resize(b.size(), 0);  // b >= a: a has no more limbs than b
  uint64_t borrow = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const uint64_t t = a[i] + borrow;
    borrow = b[i] < t;
    a[i] = b[i] + borrow * kLimbBase - t;
  }
  trimHighZeroLimbs(a);
}

Limbs multiplyLimbs(LimbSpan a, LimbSpan b) {
  Limbs product(a.size() + b.size(), 0);
  uint64_t* out = product.data();
  for (size_t i = 0; i < a.size(); ++i) {
    const uint64_t factor = a[i];
    if (factor == 0) continue;
    // out[i..i + nb) += b * factor, with the products split off the carry
    // chain (limb_products.cpp); the slot above was not written by an
    // earlier row yet.
    out[i + b.size()] = addMulLimbsByWord(out + i, b, factor);
  }
  trimHighZeroLimbs(product);
  return product;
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

namespace {

// divideLimbsByWord for d dividing kLimbBase: limb i of the quotient is
// a[i] div d + (a[i+1] mod d) * (kLimbBase / d), at most
// (kLimbBase / d - 1) + (d - 1) * kLimbBase / d = kLimbBase - 1, so no
// remainder runs from limb to limb and every limb is independent work.
uint64_t divideLimbsByBaseDivisor(uint64_t* out, LimbSpan a, uint64_t d) {
  const uint64_t inverse = UINT64_MAX / d;  // as below: the estimate is at most one short
  const uint64_t carryScale = kLimbBase / d;
  auto split = [&](uint64_t limb, uint64_t& rem) {
    uint64_t q = static_cast<uint64_t>((static_cast<unsigned __int128>(limb) * inverse) >> 64);
    rem = limb - q * d;
    if (rem >= d) {
      rem -= d;
      ++q;
    }
    return q;
  };
  uint64_t low = 0;
  uint64_t q = split(a[0], low);
  // Upwards, so that out may be a: a[i + 1] is read before out[i + 1] is written.
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    uint64_t rem;
    const uint64_t next = split(a[i + 1], rem);
    out[i] = q + rem * carryScale;
    q = next;
  }
  out[a.size() - 1] = q;
  return low;
}

}  // namespace

uint64_t divideLimbsByWord(uint64_t* out, LimbSpan a, uint64_t d) {
  if (kLimbBase % d == 0) return divideLimbsByBaseDivisor(out, a, d);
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
