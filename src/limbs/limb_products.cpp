#include <utility>

#include "limbs/limb_ops.h"

// Every product below is a limb (below B = 10^9) times a factor below 2^32
// or below B, so it stays under 2^62 and a 64-bit word holds it with room
// for the sums beside it.

namespace {

constexpr int64_t kSignedBase = static_cast<int64_t>(kLimbBase);

// floor(s / B) for any s of at most 2^62 in magnitude.
int64_t floorDivBase(int64_t s) {
  const int64_t q = s / kSignedBase;
  return (s % kSignedBase < 0) ? q - 1 : q;
}

}  // namespace

uint64_t addMulLimbsByWord(uint64_t* acc, LimbSpan a, uint64_t f) {
  // Each p = acc[i] + a[i] f < B^2 splits into two limbs apart from the
  // carry; what runs from one limb to the next is only an add, a compare and
  // the carry of 0 or 1 (the carry stays at most f).
  uint64_t carry = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint64_t p = acc[i] + a[i] * f;
    const uint64_t high = p / kLimbBase;
    const uint64_t s = p - high * kLimbBase + carry;
    const uint64_t over = s >= kLimbBase;
    acc[i] = s - over * kLimbBase;
    carry = high + over;
  }
  return carry;
}

uint64_t subMulLimbsByWord(uint64_t* acc, LimbSpan a, uint64_t f) {
  // x = a[i] f < B^2 splits into two limbs apart from the borrow; then
  // acc[i] - low - borrow lies in (-2B, B) and takes one or two B back.
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint64_t x = a[i] * f;
    const uint64_t high = x / kLimbBase;
    const int64_t d = static_cast<int64_t>(acc[i]) - static_cast<int64_t>(x - high * kLimbBase) -
                      static_cast<int64_t>(borrow);
    const int64_t back = (d < 0) + (d < -kSignedBase);
    acc[i] = static_cast<uint64_t>(d + back * kSignedBase);
    borrow = high + static_cast<uint64_t>(back);
  }
  return borrow;
}

void combineLimbs(uint64_t* out, size_t n, LimbSpan a, uint64_t u, LimbSpan b, uint64_t v) {
  combineLimbsTwice(out, n, a, u, b, v, nullptr, 0, 0);
}

void combineLimbsTwice(uint64_t* out, size_t n, LimbSpan a, uint64_t u, LimbSpan b, uint64_t v,
                       uint64_t* out2, uint64_t u2, uint64_t v2) {
  // Each term u a[i] - v b[i] is inside +-2^32 B < 2^62, the carry inside
  // +-2^33: a signed word holds their sum, and floor division by B splits it.
  // Two independent carry chains when out2 is given: the loads are shared
  // and the chains overlap.
  int64_t carry = 0, carry2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const int64_t ai = i < a.size() ? static_cast<int64_t>(a[i]) : 0;
    const int64_t bi = i < b.size() ? static_cast<int64_t>(b[i]) : 0;
    const int64_t t = ai * static_cast<int64_t>(u) - bi * static_cast<int64_t>(v) + carry;
    carry = floorDivBase(t);
    out[i] = static_cast<uint64_t>(t - carry * kSignedBase);
    if (out2 != nullptr) {
      const int64_t t2 = bi * static_cast<int64_t>(v2) - ai * static_cast<int64_t>(u2) + carry2;
      carry2 = floorDivBase(t2);
      out2[i] = static_cast<uint64_t>(t2 - carry2 * kSignedBase);
    }
  }
}
