#include <algorithm>

#include "bigint/limb_ops.h"

namespace {

// u[0..n] -= q * v[0..n): one step of the schoolbook division. Returns true
// when the result went negative (q was one too large); u then holds the
// value plus kLimbBase^(n+1) and the caller adds v back.
//
// The products are split into low and high halves off the critical path;
// what runs from limb to limb is only a borrow of 0, 1 or 2.
bool subtractMultipleInPlace(uint64_t* u, const uint64_t* v, size_t n, uint64_t q) {
  uint64_t high = 0;    // high half of the previous product
  uint64_t borrow = 0;  // 0, 1 or 2 whole units of kLimbBase owed
  for (size_t i = 0; i < n; ++i) {
    const uint64_t p = q * v[i];  // below kLimbBase^2 since q and v[i] are limbs
    const uint64_t pHigh = p / kLimbBase;
    const uint64_t pLow = p - pHigh * kLimbBase;
    // u[i] - pLow - high - borrow lies in (-2 kLimbBase - 1, kLimbBase).
    uint64_t x = u[i] + 2 * kLimbBase - pLow - high - borrow;
    const uint64_t over1 = x >= kLimbBase;
    x -= over1 * kLimbBase;
    const uint64_t over2 = x >= kLimbBase;
    x -= over2 * kLimbBase;
    u[i] = x;
    borrow = 2 - over1 - over2;
    high = pHigh;
  }
  const uint64_t owed = high + borrow;
  if (u[n] >= owed) {
    u[n] -= owed;
    return false;
  }
  u[n] = u[n] + kLimbBase - owed;
  return true;
}

// u[0..n] += v[0..n), dropping the carry out of u[n] (it cancels the
// borrow left by subtractMultipleInPlace).
void addBackInPlace(uint64_t* u, const uint64_t* v, size_t n) {
  uint64_t carry = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t s = u[i] + v[i] + carry;
    carry = s >= kLimbBase;
    u[i] = s - carry * kLimbBase;
  }
  u[n] = (u[n] + carry) % kLimbBase;
}

}  // namespace

// Knuth's algorithm D in base 10^9. Both operands are scaled by one word so
// that the divisor's top limb is at least kLimbBase / 2; each quotient limb
// estimated from the top two limbs of the running remainder and refined
// with the divisor's second limb is then at most one too large, which the
// add-back step corrects.
void divideLimbsWithRemainder(LimbSpan a, LimbSpan b, Limbs& quotient, Limbs& remainder) {
  const size_t n = b.size();
  if (compareLimbs(a, b) < 0) {
    quotient.assign(1, 0);
    remainder.assign(a.begin(), a.end());
    return;
  }
  if (n == 1) {
    quotient.resize(a.size());
    remainder.assign(1, divideLimbsByWord(quotient.data(), a, b[0]));
    trimHighZeroLimbs(quotient);
    return;
  }

  const size_t m = a.size() - n;
  const uint64_t scale = kLimbBase / (b[n - 1] + 1);
  Limbs v(n);
  multiplyLimbsByWord(v.data(), b, scale);  // no carry: b * scale < kLimbBase^n
  Limbs u(a.size() + 1);
  u[a.size()] = multiplyLimbsByWord(u.data(), a, scale);

  const uint64_t vTop = v[n - 1];
  const uint64_t vNext = v[n - 2];
  quotient.assign(m + 1, 0);
  for (size_t j = m + 1; j-- > 0;) {
    uint64_t* uj = u.data() + j;
    const uint64_t top = uj[n] * kLimbBase + uj[n - 1];
    uint64_t qEstimate = top / vTop;
    uint64_t rEstimate = top - qEstimate * vTop;
    while (qEstimate >= kLimbBase || qEstimate * vNext > rEstimate * kLimbBase + uj[n - 2]) {
      --qEstimate;
      rEstimate += vTop;
      if (rEstimate >= kLimbBase) break;
    }
    if (qEstimate != 0 && subtractMultipleInPlace(uj, v.data(), n, qEstimate)) {
      --qEstimate;
      addBackInPlace(uj, v.data(), n);
    }
    quotient[j] = qEstimate;
  }
  trimHighZeroLimbs(quotient);

  remainder.resize(n);
  divideLimbsByWord(remainder.data(), LimbSpan(u.data(), n), scale);
  trimHighZeroLimbs(remainder);
}
