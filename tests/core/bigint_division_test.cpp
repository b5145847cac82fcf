#include <gtest/gtest.h>

#include "bigint_test_support.h"

TEST(BigIntDivScaled, AgreesWithGmpOnSmallOperands) {
  std::mt19937_64 rng(1);
  mpz_t a, b, q;
  mpz_inits(a, b, q, nullptr);
  for (int it = 0; it < 300; ++it) {
    BigInt x = randomBigInt(rng, 1 + rng() % 30), y = randomBigInt(rng, 1 + rng() % 20);
    int k = rng() % 60;
    BigInt r = BigInt::divScaled(x, y, k);
    toMpz(a, x);
    toMpz(b, y);
    mpz_ui_pow_ui(q, 10, k);
    mpz_mul(a, a, q);
    mpz_tdiv_q(q, a, b);
    ASSERT_TRUE(sameAsMpz(r, q)) << it;
    BigInt s = BigInt::add(x, y);
    mpz_add(q, a, b);
    toMpz(a, x);
    mpz_add(q, a, b);
    ASSERT_TRUE(sameAsMpz(s, q));
    ASSERT_EQ(toDecimal(BigInt::divSmall(x, 57121)), ([&] {
                mpz_tdiv_q_ui(q, a, 57121);
                return mpzText(q) + ".";
              })());
  }
  mpz_clears(a, b, q, nullptr);
}
