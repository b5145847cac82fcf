/*
 * BigInt arithmetic and sign handling over limb vectors, with the digit loops done by the limb
 * routines. Each magnitude result passes through fromMagnitude or trim, which drop high zero limbs
 * and give zero the sign +1.
 */
#include "bigint/big_int.h"

#include "limbs/limb_ops.h"

// Limbs go to the limb routines as they are, so both layers must share one base.
static_assert(BigInt::kBase == kLimbBase);
static_assert(BigInt::kMaxSmallWord == UINT64_MAX / kLimbBase);

namespace {

// A zero magnitude comes out with sign +1 whatever `sign` was, as for -5 * 0.
BigInt fromMagnitude(Limbs&& limbs, int32_t sign) {
  BigInt r;
  r.limbs = std::move(limbs);
  r.sign = sign;
  BigInt::trim(r);
  return r;
}

}  // namespace

BigInt BigInt::fromInt64(int64_t v) {
  // Through uint64_t so that -2^63 has a magnitude too.
  const uint64_t m = static_cast<uint64_t>(v);
  // For -2^63, m is 2^63 and 0 - m wraps back to 2^63, a magnitude that negating v itself would
  // overflow.
  BigInt r = fromUint64(v < 0 ? 0 - m : m);
  if (v < 0) r.sign = -1;
  return r;
}

BigInt BigInt::fromUint64(uint64_t v) {
  BigInt r;
  r.limbs.clear();
  // The do-while gives zero its single limb 0.
  do {
    r.limbs.push_back(v % kBase);
    v /= kBase;
  } while (v > 0);
  return r;
}

bool BigInt::isZero(const BigInt& a) {
  return a.limbs.size() == 1 && a.limbs[0] == 0;
}

void BigInt::trim(BigInt& a) {
  trimHighZeroLimbs(a.limbs);
  if (isZero(a)) a.sign = 1;
}

int BigInt::compareMagnitude(const BigInt& a, const BigInt& b) {
  return compareLimbs(a.limbs, b.limbs);
}

std::optional<uint64_t> BigInt::magnitudeWord(const BigInt& a) {
  // Three limbs reach 10^27; 2^64 is about 1.8 * 10^19.
  if (a.limbs.size() > 3) return std::nullopt;
  unsigned __int128 v = 0;
  // Limbs {5, 2} give 2 * 10^9 + 5. The 128-bit sum holds three limbs, which can exceed 2^64.
  for (size_t i = a.limbs.size(); i-- > 0;) v = v * kBase + a.limbs[i];
  if (v > UINT64_MAX) return std::nullopt;
  return static_cast<uint64_t>(v);
}

BigInt BigInt::addMagnitude(const BigInt& a, const BigInt& b) {
  return fromMagnitude(addLimbs(a.limbs, b.limbs), 1);
}

BigInt BigInt::subMagnitude(const BigInt& a, const BigInt& b) {
  return fromMagnitude(subtractLimbs(a.limbs, b.limbs), 1);
}

BigInt BigInt::add(const BigInt& a, const BigInt& b) {
  if (a.sign == b.sign) {
    BigInt r = addMagnitude(a, b);
    r.sign = isZero(r) ? 1 : a.sign;
    return r;
  }
  int c = compareMagnitude(a, b);
  // Equal magnitudes of opposite sign cancel to the canonical zero.
  if (c == 0) return BigInt{};
  BigInt r = c > 0 ? subMagnitude(a, b) : subMagnitude(b, a);
  // The larger magnitude gives the sign: for -7 + 3, c > 0, |7| - |3| = 4, sign -1.
  r.sign = c > 0 ? a.sign : b.sign;
  return r;
}

BigInt BigInt::sub(const BigInt& a, const BigInt& b) {
  BigInt negated = b;
  negated.sign = -b.sign;
  return add(a, negated);
}

void BigInt::addInPlace(BigInt& a, int32_t sign, const BigInt& b) {
  if (isZero(b)) return;
  const int32_t bSign = sign * b.sign;
  // A zero a becomes b with the combined sign: sign -1 and b = 5 give -5.
  if (isZero(a)) {
    a = b;
    a.sign = bSign;
    return;
  }
  if (a.sign == bSign) {
    addLimbsInPlace(a.limbs, b.limbs);
    return;
  }
  const int c = compareMagnitude(a, b);
  // With c == 0 the limbs become zero, and trim then sets the sign to +1.
  if (c >= 0) {
    subtractLimbsInPlace(a.limbs, b.limbs);
  } else {
    subtractFromLimbsInPlace(a.limbs, b.limbs);
    a.sign = bSign;
  }
  // Only subtraction can leave high zero limbs; the same-sign add returns early.
  trim(a);
}

BigInt BigInt::mul(const BigInt& a, const BigInt& b) {
  return fromMagnitude(multiplyLimbs(a.limbs, b.limbs), a.sign * b.sign);
}

BigInt BigInt::mulSmall(const BigInt& a, uint64_t f) {
  if (isZero(a) || f == 0) return BigInt{};
  BigInt r;
  r.sign = a.sign;
  r.limbs.resize(a.limbs.size());
  uint64_t carry = multiplyLimbsByWord(r.limbs.data(), a.limbs, f);
  // One limb when f is below kBase; factors up to 2^64 div kBase carry more.
  while (carry != 0) {
    r.limbs.push_back(carry % kBase);
    carry /= kBase;
  }
  return r;
}

BigInt BigInt::mulWord(const BigInt& a, uint64_t f) {
  // For f = 5 * 10^9 + 7, high = 5 and low = 7.
  if (f < kBase) return mulSmall(a, f);
  // f = high * 10^9 + low, with high at most 2^64 div 10^9: both parts are
  // word products, the high one shifted up by a limb.
  BigInt highPart = mulSmall(a, f / kBase);
  // The inserted low limb shifts the product up by 10^9; a zero part is skipped so that it stays
  // one limb.
  if (!isZero(highPart)) highPart.limbs.insert(highPart.limbs.begin(), 0);
  return add(highPart, mulSmall(a, f % kBase));
}

BigInt BigInt::divSmall(const BigInt& a, uint64_t d, uint64_t* remainder) {
  Limbs q(a.limbs.size());
  const uint64_t r = divideLimbsByWord(q.data(), a.limbs, d);
  if (remainder != nullptr) *remainder = r;
  return fromMagnitude(std::move(q), a.sign);
}

BigInt BigInt::mulPow10(const BigInt& a, int32_t k) {
  if (isZero(a) || k <= 0) return a;
  static constexpr uint64_t kPow10[9] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};
  // For k = 20: two whole limbs of zeros, then a times 10^2 from limb 2 on, with the carry in the
  // extra top limb, which fromMagnitude trims when it is zero.
  const size_t wholeLimbs = static_cast<size_t>(k / 9);
  Limbs r(wholeLimbs + a.limbs.size() + 1, 0);
  uint64_t carry = multiplyLimbsByWord(r.data() + wholeLimbs, a.limbs, kPow10[k % 9]);
  r.back() = carry;
  return fromMagnitude(std::move(r), a.sign);
}
