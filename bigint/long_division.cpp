#include <algorithm>

#include "bigint/limb_ops.h"

// Schoolbook long division in base 10^9 with a lazily carried remainder.
//
// The divisor is scaled by one word so that its top limb is at least half
// the base, and each quotient limb is estimated from the three leading
// slots of the running remainder against the divisor's two leading limbs.
// The estimate is within one of the true limb, so the remainder always
// stays within [-divisor, 2 divisor) at the current position, and a limb
// that came out one too large or too small is absorbed by the next one
// (quotient limbs are signed in between). The final remainder is brought
// into [0, divisor) by one add or subtract of the divisor, the quotient by
// the matching +-1.
//
// What makes this fast: the remainder limbs are signed 64-bit slots that
// take each product q * v[i] whole, with no carry between limbs, so the
// inner loop is one widening 32x32 multiply and one subtraction per limb
// and vectorises. Carries are settled only when the slots could overflow.

namespace {

constexpr int64_t kB = static_cast<int64_t>(kLimbBase);
// Slots stay inside +-kSlotLimit; after settling they are inside
// +-kSettledBound (a limb plus the carry of the slot below).
constexpr int64_t kSlotLimit = 9000000000000000000;
constexpr int64_t kSettledBound = 11000000000;

int64_t floorDivBase(int64_t s) {
  const int64_t q = s / kB;
  return (s % kB < 0) ? q - 1 : q;
}

// slot[i] -= m * v[i] and slot[i] += m * v[i] for i in [0, n): widening
// 32x32 products, so that each loop vectorises on plain SSE2. Kept apart
// (and out of line) so that the compiler does not merge the two into one
// loop of full 64-bit products.
[[gnu::noinline]] void subtractProducts(uint64_t* __restrict slot, const uint32_t* __restrict v,
                                        size_t n, uint32_t m) {
  for (size_t i = 0; i < n; ++i) slot[i] -= static_cast<uint64_t>(m) * v[i];
}

[[gnu::noinline]] void addProducts(uint64_t* __restrict slot, const uint32_t* __restrict v,
                                   size_t n, uint32_t m) {
  for (size_t i = 0; i < n; ++i) slot[i] += static_cast<uint64_t>(m) * v[i];
}

// slot[i] -= q * v[i] for i in [0, n). Slots wrap modulo 2^64 as two's
// complement; the bound kept by the caller keeps their values exact, and
// abs(q) is below 2^32.
void subtractMultiple(uint64_t* slot, const uint32_t* v, size_t n, int64_t q) {
  if (q >= 0) {
    subtractProducts(slot, v, n, static_cast<uint32_t>(q));
  } else {
    addProducts(slot, v, n, static_cast<uint32_t>(-q));
  }
}

// floor(x) for x well inside the int64 range, without a library call.
// Estimates are rarely negative; the test keeps the common case at one
// conversion on the path from one row to the next.
int64_t floorToInt(double x) {
  const int64_t t = static_cast<int64_t>(x);
  if (x >= 0) [[likely]] {
    return t;
  }
  return t - static_cast<int64_t>(static_cast<double>(t) != x);
}

int64_t slotValue(uint64_t s) {
  return static_cast<int64_t>(s);
}

// Splits every slot of [lo, hi) into a limb and a carry and hands each
// carry to the slot above, the last one to slot hi. Slots keep their total
// and shrink to within kSettledBound. No carry runs along the array, so
// each slot is independent work.
void settleSlots(uint64_t* slot, size_t lo, size_t hi) {
  int64_t carry = 0;
  for (size_t i = lo; i < hi; ++i) {
    const int64_t s = slotValue(slot[i]);
    const int64_t h = floorDivBase(s);
    slot[i] = static_cast<uint64_t>(s - h * kB + carry);
    carry = h;
  }
  slot[hi] += static_cast<uint64_t>(carry);
}

// Settles slots [0, n) fully into limbs in [0, kLimbBase) and returns the
// carry out of the top: -1, 0 or +1 for a remainder in [-divisor, 2 divisor).
int64_t normalizeSlots(uint64_t* slot, size_t n) {
  // First shrink every slot, so that the ripple below cannot overflow.
  int64_t spill = 0;
  for (size_t i = 0; i < n; ++i) {
    const int64_t s = slotValue(slot[i]);
    const int64_t h = floorDivBase(s);
    slot[i] = static_cast<uint64_t>(s - h * kB + spill);
    spill = h;
  }
  int64_t carry = 0;
  for (size_t i = 0; i < n; ++i) {
    const int64_t s = slotValue(slot[i]) + carry;
    carry = floorDivBase(s);
    slot[i] = static_cast<uint64_t>(s - carry * kB);
  }
  return spill + carry;
}

// Signed quotient limbs to canonical limbs, plus `adjust` (-1, 0 or +1).
void normalizeQuotient(const int64_t* digits, size_t count, int64_t adjust, Limbs& quotient) {
  quotient.assign(count + 1, 0);
  int64_t carry = adjust;
  for (size_t j = 0; j < count; ++j) {
    const int64_t s = digits[j] + carry;
    carry = floorDivBase(s);
    quotient[j] = static_cast<uint64_t>(s - carry * kB);
  }
  quotient[count] = static_cast<uint64_t>(carry);  // the quotient is not negative
  trimHighZeroLimbs(quotient);
}

// The remainder is left out when `remainder` is null.
void divideLimbs(LimbSpan a, LimbSpan b, Limbs& quotient, Limbs* remainder) {
  const size_t n = b.size();
  if (compareLimbs(a, b) < 0) {
    quotient.assign(1, 0);
    if (remainder != nullptr) remainder->assign(a.begin(), a.end());
    return;
  }
  if (n == 1) {
    quotient.resize(a.size());
    const uint64_t r = divideLimbsByWord(quotient.data(), a, b[0]);
    if (remainder != nullptr) remainder->assign(1, r);
    trimHighZeroLimbs(quotient);
    return;
  }

  const size_t m = a.size() - n;
  const uint64_t scale = kLimbBase / (b[n - 1] + 1);
  Limbs v(n);
  multiplyLimbsByWord(v.data(), b, scale);  // no carry: b * scale < kLimbBase^n
  std::vector<uint32_t> v32(v.begin(), v.end());
  // The scaled dividend needs no carrying: slots may hold any value.
  Limbs slot(a.size() + 1, 0);
  for (size_t i = 0; i < a.size(); ++i) slot[i] = a[i] * scale;

  const double vLeadInverse =
      1.0 / (static_cast<double>(v[n - 1]) * 1e9 + static_cast<double>(v[n - 2]));
  std::vector<int64_t> digits(m + 1);
  // Largest slot magnitude the rows so far can have made. Settling shrinks
  // the slots in use; the untouched ones below keep their scaled limb.
  const int64_t freshBound = kB * static_cast<int64_t>(scale);
  int64_t bound = freshBound;
  for (size_t j = m + 1; j-- > 0;) {
    uint64_t* row = slot.data() + j;
    // The slot at j + n holds everything above; the lower slots shift the
    // ratio by far less than one, hence the estimate is within one.
    const double lead = (static_cast<double>(slotValue(row[n])) * 1e9 +
                         static_cast<double>(slotValue(row[n - 1]))) *
                            1e9 +
                        static_cast<double>(slotValue(row[n - 2]));
    const int64_t q = floorToInt(lead * vLeadInverse);
    const int64_t growth = (q < 0 ? -q : q) * (kB - 1);
    if (bound > kSlotLimit - growth) {
      settleSlots(slot.data(), j + 1, j + n);
      bound = std::max(kSettledBound, freshBound);
    }
    // The three top slots, which the next estimate reads at once, are done
    // one by one: a wide store read back in halves would stall that read.
    const size_t wide = n > 3 ? n - 3 : 0;
    subtractMultiple(row, v32.data(), wide, q);
    for (size_t i = wide; i < n; ++i) {
      row[i] -= static_cast<uint64_t>(q) * v32[i];
    }
    bound += growth;
    // Fold the top slot into the one below: their joint value is small now.
    row[n - 1] += row[n] * kLimbBase;
    row[n] = 0;
    digits[j] = q;
  }

  const int64_t top = normalizeSlots(slot.data(), n);
  int64_t adjust = 0;
  if (top < 0) {
    // Remainder in [-divisor, 0): add the divisor back, one less in the quotient.
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint64_t s = slot[i] + v[i] + carry;
      carry = s >= kLimbBase;
      slot[i] = s - carry * kLimbBase;
    }
    adjust = -1;
  } else if (top > 0 || compareLimbs(LimbSpan(slot.data(), n), LimbSpan(v.data(), n)) >= 0) {
    // Remainder in [divisor, 2 divisor): take the divisor off, one more.
    uint64_t borrow = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint64_t t = v[i] + borrow;
      borrow = slot[i] < t;
      slot[i] = slot[i] + borrow * kLimbBase - t;
    }
    adjust = 1;
  }
  normalizeQuotient(digits.data(), m + 1, adjust, quotient);

  if (remainder != nullptr) {
    remainder->resize(n);
    divideLimbsByWord(remainder->data(), LimbSpan(slot.data(), n), scale);
    trimHighZeroLimbs(*remainder);
  }
}

}  // namespace

void divideLimbsWithRemainder(LimbSpan a, LimbSpan b, Limbs& quotient, Limbs& remainder) {
  divideLimbs(a, b, quotient, &remainder);
}

void divideLimbsTruncated(LimbSpan a, LimbSpan b, Limbs& quotient) {
  divideLimbs(a, b, quotient, nullptr);
}
