// Leading digits of products and quotients against GMP's exact values, on
// operands made of runs of 0 and 999999999 limbs (products next to a power
// of ten, where the leading limbs alone cannot decide).
#include "bigint/leading_digits.h"

#include <gtest/gtest.h>

#include <random>

#include "bigint_test_support.h"

namespace {

// First `count` digits of the non-negative integer v, padded with zeros, and
// its number of digits.
LeadingDigits mpzLead(const mpz_t v, size_t count, int64_t exponentShift) {
  const std::string text = mpzText(v);
  LeadingDigits lead;
  lead.digits = text.substr(0, count);
  lead.digits.append(count - lead.digits.size(), '0');
  lead.exponent = static_cast<int64_t>(text.size()) - 1 + exponentShift;
  return lead;
}

// 10^k - 1 or 10^k + small: the operands whose products sit on a digit boundary.
BigInt nearPowerOfTen(std::mt19937_64& rng) {
  const int32_t k = 1 + static_cast<int32_t>(rng() % 60);
  const BigInt power = BigInt::mulPow10(BigInt::fromInt64(1), k);
  return BigInt::add(power, BigInt::fromInt64(static_cast<int64_t>(rng() % 3) - 1));
}

BigInt operand(std::mt19937_64& rng) {
  if (rng() % 4 == 0) return nearPowerOfTen(rng);
  return randomBigInt(rng, 1 + rng() % ((rng() & 1) ? 5 : 120), false);
}

}  // namespace

TEST(LeadingDigits, ProductsAndQuotientsAgreeWithGmp) {
  std::mt19937_64 rng(31337);
  mpz_t a, b, exact, scale;
  mpz_inits(a, b, exact, scale, nullptr);
  for (int i = 0; i < 3000; ++i) {
    BigInt x = operand(rng);
    BigInt y = operand(rng);
    if (i % 5 == 0) {
      // x y = 10^k exactly or one off it: 2^j 5^m pairs and their neighbours.
      x = BigInt::fromInt64(int64_t{1} << (rng() % 40));
      BigInt five = BigInt::fromInt64(1);
      for (uint64_t m = rng() % 40; m > 0; --m) five = BigInt::mulSmall(five, 5);
      y = BigInt::add(BigInt::mulPow10(five, static_cast<int32_t>(rng() % 50)),
                      BigInt::fromInt64(static_cast<int64_t>(rng() % 2)));
    }
    const size_t count = 1 + rng() % 9;
    toMpz(a, x);
    toMpz(b, y);

    mpz_mul(exact, a, b);
    const LeadingDigits product = productLeadingDigits(x, y, count);
    const LeadingDigits expectedProduct = mpzLead(exact, count, 0);
    ASSERT_EQ(product.digits, expectedProduct.digits) << mpzText(a) << " * " << mpzText(b);
    ASSERT_EQ(product.exponent, expectedProduct.exponent) << mpzText(a) << " * " << mpzText(b);

    // floor(a 10^K / b) with K large enough to hold every wanted digit.
    const unsigned long k = 9 * (y.limbs.size() + 3);
    mpz_ui_pow_ui(scale, 10, k);
    mpz_mul(exact, a, scale);
    mpz_fdiv_q(exact, exact, b);
    const LeadingDigits quotient = quotientLeadingDigits(x, y, count);
    const LeadingDigits expectedQuotient = mpzLead(exact, count, -static_cast<int64_t>(k));
    ASSERT_EQ(quotient.digits, expectedQuotient.digits) << mpzText(a) << " / " << mpzText(b);
    ASSERT_EQ(quotient.exponent, expectedQuotient.exponent) << mpzText(a) << " / " << mpzText(b);
  }
  mpz_clears(a, b, exact, scale, nullptr);
}

TEST(LeadingDigits, ScientificTextLooksLikePrintf) {
  struct Case {
    const char* digits;
    int64_t exponent;
    int64_t shift;
    const char* text;
  };
  const Case cases[] = {
      {"1246784", -60, 0, "1.246784e-60"},     {"1000000", 0, 0, "1.000000e+00"},
      {"9999999", 3, -5, "9.999999e-02"},      {"2718281", 0, 123, "2.718281e+123"},
      {"5000000", -8000, 0, "5.000000e-8000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scientificText({c.digits, c.exponent}, c.shift), c.text);
  }
}

// The bound is the cut text moved up one unit in its last place unless the
// value is the cut text itself; worked by hand, and around carries.
TEST(LeadingDigits, ErrorBoundsRoundUp) {
  const struct {
    int64_t a, b, shift;
    const char* bound;
  } cases[] = {
      {1, 3, 0, "3.333334e-01"},          // 0.3333333...
      {1, 4, 0, "2.500000e-01"},          // exact: no move
      {2, 3, -5, "6.666667e-06"},         // already the nearer one above
      {19999999, 2, 0, "1.000000e+07"},   // 9999999.5: the carry adds a digit
      {99999995, 10, 0, "1.000000e+07"},  // the same from another quotient
      {12345678, 1, 3, "1.234568e+10"},   // cut 1.234567, one digit beyond
      {12345670, 1, 3, "1.234567e+10"},   // nothing beyond the seventh digit
      {0, 7, 0, "0.000000e+00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorBoundTextOfQuotient(BigInt::fromInt64(c.a), BigInt::fromInt64(c.b), c.shift),
              c.bound)
        << c.a << "/" << c.b;
  }
  // A quotient of many digits: (10^40 + 1) / 3 = 3.3333...e39, above its cut.
  const BigInt big = BigInt::add(BigInt::mulPow10(BigInt::fromInt64(1), 40), BigInt::fromInt64(1));
  EXPECT_EQ(errorBoundTextOfQuotient(big, BigInt::fromInt64(3), -80), "3.333334e-41");
}
