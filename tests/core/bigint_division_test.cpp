// divScaled and divRemMagnitude against GMP's truncating division, and
// against a plain bisection long division kept here as a second reference.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bigint/big_int.h"
#include "bigint_test_support.h"

namespace {

// The straightforward long division: every quotient limb by bisection over
// the word range, with a fresh trial product per probe.
BigInt bisectionDivScaled(const BigInt& a, const BigInt& b, int32_t k) {
  if (BigInt::isZero(b)) return BigInt{};
  BigInt n = BigInt::mulPow10(a, k);
  n.sign = 1;
  BigInt d = b;
  d.sign = 1;
  BigInt q;
  q.limbs.assign(n.limbs.size(), 0);
  BigInt r;
  for (size_t i = n.limbs.size(); i-- > 0;) {
    r.limbs.insert(r.limbs.begin(), n.limbs[i]);
    BigInt::trim(r);
    if (BigInt::compareMagnitude(r, d) < 0) continue;
    uint64_t lo = 1, hi = BigInt::kBase - 1, best = 0;
    while (lo <= hi) {
      const uint64_t mid = lo + (hi - lo) / 2;
      if (BigInt::compareMagnitude(BigInt::mulSmall(d, mid), r) <= 0) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    q.limbs[i] = best;
    r = BigInt::subMagnitude(r, BigInt::mulSmall(d, best));
  }
  BigInt::trim(q);
  if (!BigInt::isZero(q) && a.sign != b.sign) q.sign = -1;
  return q;
}

class GmpDivision : public ::testing::Test {
 protected:
  GmpDivision() { mpz_inits(a_, b_, q_, r_, scaled_, nullptr); }
  ~GmpDivision() override { mpz_clears(a_, b_, q_, r_, scaled_, nullptr); }

  // divScaled(a, b, k) against mpz_tdiv_q(a * 10^k, b).
  void checkDivScaled(const BigInt& a, const BigInt& b, int32_t k) {
    toMpz(a_, a);
    toMpz(b_, b);
    mpz_ui_pow_ui(scaled_, 10, k > 0 ? static_cast<unsigned long>(k) : 0);
    mpz_mul(scaled_, scaled_, a_);
    const BigInt q = BigInt::divScaled(a, b, k);
    if (mpz_sgn(b_) == 0) {
      mpz_set_ui(q_, 0);
    } else {
      mpz_tdiv_q(q_, scaled_, b_);
    }
    ASSERT_TRUE(sameAsMpz(q, q_)) << "a=" << toDecimal(a) << " b=" << toDecimal(b) << " k=" << k;
  }

  // divRemMagnitude(a, b) against mpz_tdiv_qr of the magnitudes.
  void checkDivRem(const BigInt& a, const BigInt& b) {
    toMpz(a_, a);
    toMpz(b_, b);
    mpz_abs(a_, a_);
    mpz_abs(b_, b_);
    mpz_tdiv_qr(q_, r_, a_, b_);
    BigInt remainder = BigInt::fromInt64(-77);
    const BigInt q = BigInt::divRemMagnitude(a, b, remainder);
    ASSERT_TRUE(sameAsMpz(q, q_)) << "a=" << toDecimal(a) << " b=" << toDecimal(b);
    ASSERT_TRUE(sameAsMpz(remainder, r_)) << "a=" << toDecimal(a) << " b=" << toDecimal(b);
  }

  mpz_t a_, b_, q_, r_, scaled_;
};

// Limb counts spread over 1..2000, most of them small.
size_t randomLimbCount(std::mt19937_64& rng, size_t max) {
  const size_t bits = 1 + rng() % 11;
  return 1 + rng() % std::min(max, size_t{1} << bits);
}

}  // namespace

TEST_F(GmpDivision, RandomOperandsUpTo2000Limbs) {
  std::mt19937_64 rng(20261213);
  for (int i = 0; i < 300; ++i) {
    const BigInt a = randomBigInt(rng, randomLimbCount(rng, 2000));
    const BigInt b = randomBigInt(rng, randomLimbCount(rng, 1000));
    const int32_t k = static_cast<int32_t>(rng() % 200) - 20;
    checkDivScaled(a, b, k);
    checkDivRem(a, b);
    checkDivRem(b, a);
  }
}

TEST_F(GmpDivision, OneLimbDivisorsAndZeros) {
  std::mt19937_64 rng(7);
  const uint64_t divisors[] = {1, 2, 3, 7, 499999999, 500000000, 999999999};
  for (uint64_t d : divisors) {
    for (int i = 0; i < 10; ++i) {
      const BigInt a = randomBigInt(rng, randomLimbCount(rng, 300));
      BigInt b = BigInt::fromInt64(static_cast<int64_t>(d));
      b.sign = (rng() & 1) ? -1 : 1;
      checkDivScaled(a, b, static_cast<int32_t>(rng() % 40));
      checkDivRem(a, b);
    }
  }
  checkDivScaled(BigInt{}, BigInt::fromInt64(-5), 30);
  checkDivScaled(BigInt::fromInt64(-5), BigInt{}, 30);
  checkDivRem(BigInt{}, BigInt::fromInt64(999999999));

  BigInt remainder = BigInt::fromInt64(5);
  const BigInt q = BigInt::divRemMagnitude(BigInt::fromInt64(-17), BigInt{}, remainder);
  EXPECT_TRUE(BigInt::isZero(q) && BigInt::isZero(remainder) && remainder.sign == 1);
}

TEST(BigIntDivRemMagnitude, RemainderMayAliasAnOperand) {
  BigInt value = BigInt::parseFixed("-123456789012345678901234567890", 0);
  const BigInt divisor = BigInt::fromInt64(-1000000007);
  const BigInt q = BigInt::divRemMagnitude(value, divisor, value);
  EXPECT_EQ(BigInt::toFixed(q, 0, 0), "123456788148148161864.");
  EXPECT_EQ(BigInt::toFixed(value, 0, 0), "197434842.");
  BigInt d = BigInt::fromInt64(7);
  EXPECT_EQ(BigInt::toFixed(BigInt::divRemMagnitude(BigInt::fromInt64(100), d, d), 0, 0), "14.");
  EXPECT_EQ(BigInt::toFixed(d, 0, 0), "2.");
}

// Dividends that make a quotient limb estimate, read from the leading limbs,
// come out one off. The divisor's tail is all 999999999 (the estimate is
// one too large) or all 0 with an exact multiple as dividend (rounding of
// the estimate may make it one too small); with no limbs below, the off
// limb is the last one and the final remainder needs its correction.
TEST_F(GmpDivision, QuotientEstimatesThatNeedCorrection) {
  std::mt19937_64 rng(99);
  mpz_t product, low;
  mpz_inits(product, low, nullptr);
  const uint64_t tops[] = {500000000, 500000001, 999999999, 1, 2, 499999999, 333333333};
  for (uint64_t top : tops) {
    for (size_t tail : {0u, 1u, 3u, 40u}) {
      for (uint64_t tailLimb : {uint64_t{999999999}, uint64_t{0}}) {
        for (int i = 0; i < 5; ++i) {
          BigInt d;
          d.limbs.assign(tail + 2, tailLimb);
          d.limbs[tail + 1] = top;
          d.limbs[tail] = rng() % BigInt::kBase;
          // The divisor with its tail zeroed, times a random quotient limb,
          // then 0 to 4 random limbs below.
          BigInt dHead = d;
          std::fill(dHead.limbs.begin(), dHead.limbs.begin() + static_cast<long>(tail), 0);
          BigInt::trim(d);
          const uint64_t q = 1 + rng() % (BigInt::kBase - 1);
          toMpz(product, dHead);
          mpz_mul_ui(product, product, q);
          const size_t extraLimbs = rng() % 5;
          if (extraLimbs > 0) {
            const BigInt extra = randomBigInt(rng, extraLimbs, false);
            toMpz(low, extra);
            mpz_ui_pow_ui(r_, 1000000000, extra.limbs.size());
            mpz_mul(product, product, r_);
            mpz_add(product, product, low);
          }
          const BigInt a = fromMpz(product);
          checkDivRem(a, d);
          checkDivScaled(a, d, static_cast<int32_t>(rng() % 30));
          ASSERT_EQ(bisectionDivScaled(a, d, 3).limbs, BigInt::divScaled(a, d, 3).limbs);

          // D * q + D - 1: the largest dividend with that quotient.
          toMpz(b_, d);
          mpz_mul_ui(product, b_, q);
          mpz_add(product, product, b_);
          mpz_sub_ui(product, product, 1);
          checkDivRem(fromMpz(product), d);
        }
      }
    }
  }
  mpz_clears(product, low, nullptr);
}

// Exact multiples D * Q where Q ends in zero limbs: every late quotient
// limb sits exactly on an integer ratio, where rounding of the estimate
// can fall one short and leave the remainder at or above the divisor.
TEST_F(GmpDivision, ExactMultiplesWithZeroLowQuotientLimbs) {
  std::mt19937_64 rng(2718);
  mpz_t product;
  mpz_init(product);
  for (int i = 0; i < 150; ++i) {
    const BigInt d = randomBigInt(rng, 2 + rng() % 120, false);
    BigInt q = randomBigInt(rng, 1 + rng() % 8, false);
    q.limbs.insert(q.limbs.begin(), rng() % 60, 0);
    toMpz(product, d);
    toMpz(q_, q);
    mpz_mul(product, product, q_);
    checkDivRem(fromMpz(product), d);
  }
  mpz_clear(product);
}

TEST_F(GmpDivision, TopLimbsAllNines) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 40; ++i) {
    BigInt a = randomBigInt(rng, 2 + rng() % 60);
    BigInt b = randomBigInt(rng, 2 + rng() % 30);
    for (size_t j = 0; j < 2; ++j) a.limbs[a.limbs.size() - 1 - j] = 999999999;
    if (i % 2) b.limbs.back() = 999999999;
    checkDivScaled(a, b, static_cast<int32_t>(rng() % 50));
    checkDivRem(a, b);
    b.limbs.assign(b.limbs.size(), 999999999);
    checkDivRem(a, b);
  }
}

TEST(BigIntDivScaled, MatchesBisectionReference) {
  std::mt19937_64 rng(31337);
  for (int i = 0; i < 150; ++i) {
    const BigInt a = randomBigInt(rng, 1 + rng() % 40);
    const BigInt b = randomBigInt(rng, 1 + rng() % 20);
    const int32_t k = static_cast<int32_t>(rng() % 100);
    const BigInt expected = bisectionDivScaled(a, b, k);
    const BigInt actual = BigInt::divScaled(a, b, k);
    ASSERT_EQ(actual.sign, expected.sign);
    ASSERT_EQ(actual.limbs, expected.limbs);
  }
}
