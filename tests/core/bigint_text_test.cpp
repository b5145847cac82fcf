// toFixed and parseFixed against GMP's decimal conversion over random values
// of 1 to 2000 limbs and random scales, and the round trip between them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bigint/big_int.h"
#include "bigint_test_support.h"

namespace {

// Fixed-point text of v / 10^scale with `decimals` decimals, cut, built
// from GMP's digits.
std::string gmpFixed(const mpz_t v, int32_t scale, int32_t decimals) {
  mpz_t magnitude;
  mpz_init(magnitude);
  mpz_abs(magnitude, v);
  std::string digits = mpzText(magnitude);
  mpz_clear(magnitude);
  const size_t s = static_cast<size_t>(scale);
  if (digits.size() <= s) digits.insert(0, s + 1 - digits.size(), '0');
  const size_t integerLength = digits.size() - s;
  return std::string(mpz_sgn(v) < 0 ? "-" : "") + digits.substr(0, integerLength) + "." +
         digits.substr(integerLength, std::min(s, static_cast<size_t>(decimals)));
}

}  // namespace

TEST(BigIntText, AgreesWithGmpDigits) {
  std::mt19937_64 rng(8080);
  mpz_t v, expected;
  mpz_inits(v, expected, nullptr);
  for (int i = 0; i < 150; ++i) {
    const size_t bits = 1 + rng() % 11;
    BigInt x = randomBigInt(rng, 1 + rng() % (size_t{1} << bits));
    if (i == 0) x = BigInt{};
    toMpz(v, x);
    const int32_t scale = static_cast<int32_t>(rng() % 20000);
    const int32_t decimals = static_cast<int32_t>(rng() % 20000);
    const std::string text = BigInt::toFixed(x, scale, decimals);
    ASSERT_EQ(text, gmpFixed(v, scale, decimals));

    // Read back at the same scale: the same value when no decimal was cut.
    const BigInt full = BigInt::parseFixed(BigInt::toFixed(x, scale, scale), scale);
    ASSERT_EQ(full.sign, x.sign);
    ASSERT_EQ(full.limbs, x.limbs);

    // Read at another scale: GMP's decimal value times 10^(scale2 - scale), truncated.
    const int32_t scale2 = static_cast<int32_t>(rng() % 20000);
    const BigInt reread = BigInt::parseFixed(text, scale2);
    const int32_t shown = std::min(scale, decimals);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(scale - shown));
    mpz_tdiv_q(expected, v, power);
    if (scale2 >= shown) {
      mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(scale2 - shown));
      mpz_mul(expected, expected, power);
    } else {
      mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(shown - scale2));
      mpz_tdiv_q(expected, expected, power);
    }
    mpz_clear(power);
    ASSERT_TRUE(sameAsMpz(reread, expected)) << text.substr(0, 40) << " at " << scale2;
  }
  mpz_clears(v, expected, nullptr);
}
