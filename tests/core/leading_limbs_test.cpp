// log10Estimate against MPFR: operands of 1 to 3000 limbs whose limbs favour
// 0 and 999999999, and the terms that two leading limbs would misread most.
#include "bigint/leading_limbs.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <random>

#include "core/bigint_test_support.h"

namespace {

// log10 |x| to 200 bits, rounded to double.
double mpfrLog10(const BigInt& x) {
  mpz_t z;
  mpz_init(z);
  toMpz(z, x);
  mpz_abs(z, z);
  mpfr_t v;
  mpfr_init2(v, 200);
  mpfr_set_z(v, z, MPFR_RNDN);
  mpfr_log10(v, v, MPFR_RNDN);
  const double result = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  mpz_clear(z);
  return result;
}

void expectWithinBound(const BigInt& x) {
  const double expected = mpfrLog10(x);
  // The stated bound, plus half a unit for rounding MPFR's value to double.
  const double bound = 1e-14 + 0x1p-52 * std::fabs(expected) + 0x1p-53 * std::fabs(expected);
  ASSERT_LE(std::fabs(log10Estimate(x) - expected), bound) << toDecimal(x);
}

TEST(Log10Estimate, WithinItsBoundOfMpfr) {
  std::mt19937_64 rng(20261214);
  for (int i = 0; i < 2000; ++i) {
    const size_t limbs = i < 1000 ? 1 + rng() % 6 : 1 + rng() % 3000;
    SCOPED_TRACE(i);
    expectWithinBound(randomBigInt(rng, limbs));
  }
  // A third limb of 999999999 under a second of 0: the most a reading of
  // two limbs would miss (4.3e-10).
  for (const char* text : {"1000000000999999999", "1000000000999999999000000000",
                           "1999999999999999999", "999999999999999999999999999", "1", "7"}) {
    expectWithinBound(BigInt::parseFixed(text, 0));
  }
  EXPECT_EQ(log10Estimate(BigInt{}), -HUGE_VAL);
}

}  // namespace
