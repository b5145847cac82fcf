// The word, additive and product operations against GMP over random operands of 1 to
// 2000 limbs, both signs, zero, and runs of 0 and 999999999 limbs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bigint/big_int.h"
#include "limbs/limb_ops.h"
#include "bigint_test_support.h"

namespace {

// Checks BigInt arithmetic against GMP. One seeded generator supplies the operands, and three mpz
// scratch values hold the GMP copies and the expected result of each check.
class GmpArithmetic : public ::testing::Test {
 protected:
  // A fixed seed makes every run draw the same operands, so a failure repeats. The mpz values are
  // initialised here and freed in the destructor.
  GmpArithmetic() : rng_(424242) { mpz_inits(a_, b_, expected_, nullptr); }
  ~GmpArithmetic() override { mpz_clears(a_, b_, expected_, nullptr); }

  // Operand pairs: random sizes up to 2000 limbs, plus zero on either side
  // and equal magnitudes (the cancelling case of add and sub).
  std::vector<std::pair<BigInt, BigInt>> operandPairs() {
    std::vector<std::pair<BigInt, BigInt>> pairs;
    for (int i = 0; i < 120; ++i) {
      // Sizes lean small: bits is 1 to 11, so the cap is 2 to 2048 limbs, clipped to 2000. With
      // bits = 3 the size is 1 to 8.
      const size_t bits = 1 + rng_() % 11;
      const size_t na = 1 + rng_() % std::min<size_t>(2000, size_t{1} << bits);
      // Half the pairs share a's length, where limb count alone cannot decide a comparison.
      const size_t nb = (rng_() & 1) ? na : 1 + rng_() % std::min<size_t>(2000, size_t{1} << bits);
      pairs.emplace_back(randomBigInt(rng_, na), randomBigInt(rng_, nb));
    }
    const BigInt x = randomBigInt(rng_, 50);
    BigInt negX = x;
    negX.sign = -x.sign;
    // x plus -x and x minus x both cancel to zero; the pairs after it put zero on each side and on
    // both.
    pairs.emplace_back(x, negX);
    pairs.emplace_back(x, x);
    pairs.emplace_back(BigInt{}, x);
    pairs.emplace_back(x, BigInt{});
    pairs.emplace_back(BigInt{}, BigInt{});
    return pairs;
  }

  std::mt19937_64 rng_;
  mpz_t a_, b_, expected_;
};

}  // namespace

TEST_F(GmpArithmetic, AddSubAndCompare) {
  for (const auto& [a, b] : operandPairs()) {
    toMpz(a_, a);
    toMpz(b_, b);
    mpz_add(expected_, a_, b_);
    ASSERT_TRUE(sameAsMpz(BigInt::add(a, b), expected_));
    mpz_sub(expected_, a_, b_);
    ASSERT_TRUE(sameAsMpz(BigInt::sub(a, b), expected_));
    // GMP's compare may return any sign; (c > 0) - (c < 0) maps it to -1, 0 or 1 to match
    // compareMagnitude.
    const int c = mpz_cmpabs(a_, b_);
    ASSERT_EQ(BigInt::compareMagnitude(a, b), (c > 0) - (c < 0));
    // From here the expected values are built from magnitudes, for the sign-free add and sub.
    mpz_abs(a_, a_);
    mpz_abs(b_, b_);
    mpz_add(expected_, a_, b_);
    ASSERT_TRUE(sameAsMpz(BigInt::addMagnitude(a, b), expected_));
    // subMagnitude is checked only where |a| >= |b|, so its expected result is never negative.
    if (c >= 0) {
      mpz_sub(expected_, a_, b_);
      ASSERT_TRUE(sameAsMpz(BigInt::subMagnitude(a, b), expected_));
    }
  }
}

TEST_F(GmpArithmetic, AddInPlaceOfEitherSign) {
  for (const auto& [a, b] : operandPairs()) {
    toMpz(a_, a);
    toMpz(b_, b);
    // addInPlace adds sign times b into sum, so sign 1 must match a + b and sign -1 must match a -
    // b.
    for (int32_t sign : {1, -1}) {
      BigInt sum = a;
      BigInt::addInPlace(sum, sign, b);
      if (sign > 0) {
        mpz_add(expected_, a_, b_);
      } else {
        mpz_sub(expected_, a_, b_);
      }
      ASSERT_TRUE(sameAsMpz(sum, expected_)) << sign;
    }
  }
  // b with low zero limbs, carries and borrows running the length of a.
  BigInt nines;
  // Forty limbs of 999999999 in base 10^9, with b = 10^(9 * 20). The sum carries from limb 20
  // through limb 39 into a new limb 40, and subtracting b borrows back across the same run.
  nines.limbs.assign(40, 999999999);
  BigInt shiftedOne;
  shiftedOne.limbs.assign(20, 0);
  shiftedOne.limbs.push_back(1);
  toMpz(a_, nines);
  toMpz(b_, shiftedOne);
  BigInt sum = nines;
  BigInt::addInPlace(sum, 1, shiftedOne);
  mpz_add(expected_, a_, b_);
  ASSERT_TRUE(sameAsMpz(sum, expected_));
  BigInt::addInPlace(sum, -1, shiftedOne);
  // Adding and then removing the same b must give back the starting value exactly.
  ASSERT_TRUE(sameAsMpz(sum, a_));
}

TEST_F(GmpArithmetic, MulSmallDivSmallMulPow10) {
  // Zero is among the factors, so a zero product is checked for either sign of a.
  const uint64_t factors[] = {0, 1, 2, 16, 999999999, 500000000, 123456789};
  const uint64_t divisors[] = {1, 2, 25, 57121, 11499, 999999999, 1000000000, 18446744073};
  for (const auto& [a, b] : operandPairs()) {
    (void)b;
    toMpz(a_, a);
    const uint64_t f = factors[rng_() % std::size(factors)];
    mpz_mul_ui(expected_, a_, f);
    ASSERT_TRUE(sameAsMpz(BigInt::mulSmall(a, f), expected_)) << f;

    const uint64_t d = divisors[rng_() % std::size(divisors)];
    mpz_tdiv_q_ui(expected_, a_, d);
    ASSERT_TRUE(sameAsMpz(BigInt::divSmall(a, d), expected_)) << d;

    // k runs from -10 to 109. For k <= 0 the expected value is a times 10^0, so mulPow10 must
    // leave a unchanged.
    const int32_t k = static_cast<int32_t>(rng_() % 120) - 10;
    mpz_ui_pow_ui(expected_, 10, k > 0 ? static_cast<unsigned long>(k) : 0);
    mpz_mul(expected_, expected_, a_);
    ASSERT_TRUE(sameAsMpz(BigInt::mulPow10(a, k), expected_)) << k;
  }
}

TEST_F(GmpArithmetic, MulWordTakesAnyFactor) {
  const uint64_t factors[] = {
      0, 1, 999999999, 1000000000, 1000000001, 18446744073, 18446744073000000000u, UINT64_MAX};
  for (const auto& [a, b] : operandPairs()) {
    (void)b;
    toMpz(a_, a);
    const uint64_t f = (rng_() & 1) ? factors[rng_() % std::size(factors)] : rng_();
    mpz_set_ui(b_, f);
    mpz_mul(expected_, a_, b_);
    ASSERT_TRUE(sameAsMpz(BigInt::mulWord(a, f), expected_)) << f;
  }
}

TEST_F(GmpArithmetic, DivSmallByEveryDivisorSize) {
  // Divisors from 1 up to the top of the domain, one bit length at a time.
  const BigInt a = randomBigInt(rng_, 900);
  toMpz(a_, a);
  // Each step roughly doubles d and adds a random bit, so each bit length up to the limit is
  // visited once; the limit itself is checked after the loop.
  for (uint64_t d = 1; d <= 18446744073; d = d * 2 + rng_() % 2) {
    mpz_tdiv_q_ui(expected_, a_, d);
    ASSERT_TRUE(sameAsMpz(BigInt::divSmall(a, d), expected_)) << d;
  }
  mpz_tdiv_q_ui(expected_, a_, 18446744073);
  ASSERT_TRUE(sameAsMpz(BigInt::divSmall(a, 18446744073), expected_));
  // The divisors of 10^9 take a path of their own, without a running remainder.
  for (uint64_t d : {2, 4, 5, 8, 10, 16, 25, 125, 512, 1000, 1953125, 500000000, 1000000000}) {
    for (size_t limbs : {1, 2, 3, 900}) {
      const BigInt x = randomBigInt(rng_, limbs);
      toMpz(b_, x);
      // Leaves the quotient in expected_ and the remainder in b_.
      mpz_tdiv_qr_ui(expected_, b_, b_, d);
      ASSERT_TRUE(sameAsMpz(BigInt::divSmall(x, d), expected_)) << d;
      // The buffer holds one word per limb of x. divideLimbsByWord writes the quotient there and
      // returns the remainder, which is compared with GMP's.
      std::vector<uint64_t> quotient(x.limbs.size());
      ASSERT_EQ(divideLimbsByWord(quotient.data(), x.limbs, d), mpz_get_ui(b_)) << d;
    }
  }
}

TEST_F(GmpArithmetic, MulOfAnySizesAndSigns) {
  for (const auto& [a, b] : operandPairs()) {
    toMpz(a_, a);
    toMpz(b_, b);
    mpz_mul(expected_, a_, b_);
    ASSERT_TRUE(sameAsMpz(BigInt::mul(a, b), expected_));
  }
}
