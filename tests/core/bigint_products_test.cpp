// Products of limb arrays against GMP: the fused multiply-accumulate routines
// and the two-term combination of a Lehmer step.
#include <gtest/gtest.h>

#include <random>

#include "bigint/big_int.h"
#include "limbs/limb_ops.h"
#include "bigint_test_support.h"

namespace {

class GmpProducts : public ::testing::Test {
 protected:
  GmpProducts() : rng_(90210) { mpz_inits(a_, b_, expected_, nullptr); }
  ~GmpProducts() override { mpz_clears(a_, b_, expected_, nullptr); }

  size_t randomLength() { return 1 + rng_() % ((rng_() & 1) ? 4 : 300); }

  // A word factor that favours the ends of its range.
  uint64_t randomFactor(uint64_t limit) {
    switch (rng_() % 4) {
      case 0:
        return limit - 1;
      case 1:
        return rng_() % 3;
      default:
        return rng_() % limit;
    }
  }

  std::mt19937_64 rng_;
  mpz_t a_, b_, expected_;
};

BigInt fromLimbs(Limbs limbs) {
  BigInt r;
  r.limbs = std::move(limbs);
  BigInt::trim(r);
  return r;
}

}  // namespace

TEST_F(GmpProducts, AccumulateAndSubtractWordMultiples) {
  for (int i = 0; i < 300; ++i) {
    const BigInt a = randomBigInt(rng_, randomLength(), false);
    const BigInt acc = randomBigInt(rng_, a.limbs.size(), false);
    const uint64_t f = randomFactor(kLimbBase);
    toMpz(a_, a);
    toMpz(b_, acc);

    // acc + a f, with the carry as the limb above.
    Limbs sum(acc.limbs);
    sum.resize(a.limbs.size());
    sum.push_back(addMulLimbsByWord(sum.data(), a.limbs, f));
    mpz_set(expected_, b_);
    mpz_addmul_ui(expected_, a_, f);
    ASSERT_TRUE(sameAsMpz(fromLimbs(sum), expected_)) << "f = " << f;

    // acc - a f + borrow B^n, the borrow reported apart.
    Limbs diff(acc.limbs);
    diff.resize(a.limbs.size());
    const uint64_t borrow = subMulLimbsByWord(diff.data(), a.limbs, f);
    mpz_set(expected_, b_);
    mpz_submul_ui(expected_, a_, f);
    mpz_t shifted;
    mpz_init(shifted);
    mpz_ui_pow_ui(shifted, 1000000000, a.limbs.size());
    mpz_addmul_ui(expected_, shifted, borrow);
    mpz_clear(shifted);
    ASSERT_TRUE(sameAsMpz(fromLimbs(diff), expected_)) << "f = " << f;
    ASSERT_LE(borrow, f);
  }
}

TEST_F(GmpProducts, CombineTwoOperandsWithWordCofactors) {
  for (int i = 0; i < 300; ++i) {
    const BigInt a = randomBigInt(rng_, randomLength(), false);
    const BigInt b = randomBigInt(rng_, randomLength(), false);
    const uint64_t u = randomFactor(uint64_t{1} << 32);
    const uint64_t v = randomFactor(uint64_t{1} << 32);
    toMpz(a_, a);
    toMpz(b_, b);
    mpz_mul_ui(expected_, a_, u);
    mpz_submul_ui(expected_, b_, v);
    // The routine needs a result that is not negative: swap the roles when
    // u a < v b.
    const bool swapped = mpz_sgn(expected_) < 0;
    if (swapped) mpz_neg(expected_, expected_);
    const size_t n = std::max(a.limbs.size(), b.limbs.size()) + 2;
    Limbs out(n);
    if (swapped) {
      combineLimbs(out.data(), n, b.limbs, v, a.limbs, u);
    } else {
      combineLimbs(out.data(), n, a.limbs, u, b.limbs, v);
    }
    ASSERT_TRUE(sameAsMpz(fromLimbs(out), expected_)) << "u = " << u << ", v = " << v;
  }
}
