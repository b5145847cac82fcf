#include <algorithm>

#include "limbs/limb_ops.h"

// Long division in base B = 10^9 with a lazily carried remainder.
//
// The problem: given a (m + n limbs) and b (n >= 2 limbs, top limb non-zero),
// find q and r with a = q * b + r and 0 <= r < b.
//
// The steps, as in schoolbook division (Knuth's algorithm D), with two
// differences that make the inner loop cheap:
//
//  1. Scale a and b by s = B div (b[n-1] + 1), so that the divisor v = s * b
//     has a top limb of at least B / 2. The quotient does not change; the
//     remainder comes out multiplied by s and is divided back at the end.
//  2. Keep the running remainder in signed 64-bit "slots", one per limb
//     position, that are NOT carried: slot i stands for slot[i] * B^i, whatever
//     its size. The scaled dividend goes in as a[i] * s per slot.
//  3. For j = m down to 0, with row = slot + j holding the partial remainder
//     R = sum(row[i] * B^i, i = 0..n): estimate the quotient limb
//         q^ = floor(lead / V),  lead = row[n] B^2 + row[n-1] B + row[n-2],
//                                V    = v[n-1] B + v[n-2],
//     in double precision; subtract q^ * v from row[0..n) slot by slot (one
//     widening 32x32 product per limb, no carry: it vectorises); fold row[n]
//     into row[n-1]. The limb q^ is kept signed.
//  4. Carry the slots of the last remainder into limbs, add or subtract v
//     once to bring it into [0, v), adjust the quotient by the matching -1 or
//     +1, and carry the signed quotient limbs into canonical ones.
//
// The bound the code depends on: q^ is within one of floor(R / v).
//
//   Write y = R / v for the true quotient, v = V B^(n-2) + w with
//   0 <= w < B^(n-2), and R = S B^(n-2) + L with S the exact value of lead
//   and L = sum(row[i] B^i, i < n-2). Then
//       S / V - y = (S w - V L) / (V v),
//   and with V >= B^2 / 2, |S| / V <= 2B + 2 (see below) and every slot
//   inside +-kSlotLimit = 9e18:
//       |S w| / (V v) <= |S| / V^2     <= 1e-8,
//       |L| / v       <= kSlotLimit / ((B - 1) V) <= 2e-8.
//   The double evaluation of lead adds up at most four rounding errors of
//   relative size 2^-53 on terms whose magnitudes sum to at most
//   2B * B^2 + 9e18 * B + 9e18 < 1.2e28, an absolute error below 6e12, or
//   below 1.2e-5 once divided by V; the reciprocal and the product add two
//   more relative errors on |lead / V| < 2.5e10, below 6e-6. So
//       |q_estimate - y| < 1e-4 < 1,  hence  q^ in {floor(y) - 1, floor(y), floor(y) + 1}.
//
//   Therefore R - q^ v lies in [-1e-4 v, (1 + 1e-4) v]: never below -v, never
//   up to 2v. One step later that remainder, shifted by one limb, plus a
//   fresh slot below B^2, is again at most (2B + 2) v, which is where the
//   bound |S| / V <= 2B + 2 comes from, and why |q^| < 2^31: the products
//   q^ * v[i] fit the 32x32 multiply. The last remainder needs at most one
//   add or subtract of v.
//
// The slot limits: a row's subtraction moves each slot by at most
// |q^| (B - 1) < 2.1e18 (`growth`). The loop tracks the largest slot
// magnitude the rows so far can have made (`bound`), and before a row would
// push it past kSlotLimit it settles slots j+1 .. j+n-1: each becomes its
// limb (in [0, B)) plus the carry of the slot below (at most kSlotLimit / B
// in magnitude), so inside +-kSettledBound = 1.1e10, and the last carry goes
// to row[n]. Slots below the row were never touched and keep a[i] * s < B^2.
// So no slot ever leaves +-9e18, inside the int64 range, and settling is rare:
// once every four or more rows.

namespace {

constexpr int64_t kB = static_cast<int64_t>(kLimbBase);
// Slots stay inside +-kSlotLimit; after settling inside +-kSettledBound.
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
    // ratio by less than 1e-4 (the bound above).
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
