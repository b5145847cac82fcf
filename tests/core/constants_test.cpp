// The generators against hand-checked values, against MPFR (computed on its
// own with guard bits, then cut), and the series and Newton step counts.
#include "constants/constants.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <string>

#include "bigint_test_support.h"

namespace {

// The constant cut (not rounded) to `digits` decimals, from MPFR at about
// 3.4 bits per digit plus a wide margin.
std::string mpfrTruncated(const std::function<void(mpfr_t)>& compute, int digits) {
  mpfr_t x;
  // The 3.33 bits per decimal digit sit just above log2 10, and the extra 400 bits act as guard
  // bits for the round-toward-zero steps.
  mpfr_init2(x, static_cast<mpfr_prec_t>(digits * 3.33) + 400);
  compute(x);
  mpfr_exp_t exponent = 0;
  const size_t wanted = static_cast<size_t>(digits) + 40;
  // Asks for 40 digits past the cut, all rounded toward zero, so the digits kept are a truncation
  // and not a rounded tail.
  char* raw = mpfr_get_str(nullptr, &exponent, 10, wanted, x, MPFR_RNDZ);
  std::string mantissa(raw);
  mpfr_free_str(raw);
  mpfr_clear(x);
  // MPFR reports the value as 0.mantissa times 10^exponent, so for values of at least 1 the
  // exponent counts the integer digits: 1 for pi, and 5 for the square root of 1000000007 (about
  // 31622.78).
  const size_t integerDigits = static_cast<size_t>(exponent);
  return mantissa.substr(0, integerDigits) + "." +
         mantissa.substr(integerDigits, static_cast<size_t>(digits));
}

// The truncated arctangent series worked in GMP: returns the number of
// summands added after the first term and leaves the sum in `sum`.
int gmpArctanSeries(mpz_t sum, int scale, unsigned long x, unsigned long k) {
  mpz_t term, summand;
  mpz_inits(term, summand, nullptr);
  // The first summand, k 10^scale / x, truncated; for scale 30, x 5 and k 16 it is 16 10^30 / 5.
  mpz_ui_pow_ui(term, 10, static_cast<unsigned long>(scale));
  mpz_mul_ui(term, term, k);
  mpz_tdiv_q_ui(term, term, x);
  mpz_set(sum, term);
  int added = 0;
  for (unsigned long c = 3;; c += 2) {
    // Each pass divides the running power by x squared, truncating, so term is the chained
    // quotient k 10^scale / x^c and not an exactly rounded one.
    mpz_tdiv_q_ui(term, term, x * x);
    if (mpz_sgn(term) == 0) break;
    mpz_tdiv_q_ui(summand, term, c);
    // The series stops at the first zero power or zero summand; neither is added.
    if (mpz_sgn(summand) == 0) break;
    // Signs alternate from the second term on, and the first of those is subtracted.
    if (added % 2 == 0) {
      mpz_sub(sum, sum, summand);
    } else {
      mpz_add(sum, sum, summand);
    }
    ++added;
  }
  mpz_clears(term, summand, nullptr);
  return added;
}

}  // namespace

TEST(Constants, TenAndFiftyDigitsCutNotRounded) {
  struct Case {
    std::function<std::string(int32_t)> generate;
    const char* ten;
    const char* fifty;
  };
  const Case cases[] = {
      {computePi, "3.1415926535", "3.14159265358979323846264338327950288419716939937510"},
      {computeE, "2.7182818284", "2.71828182845904523536028747135266249775724709369995"},
      {computePhi, "1.6180339887", "1.61803398874989484820458683436563811772030917980576"},
      {[](int32_t d) { return computeSqrt(2, d); }, "1.4142135623",
       "1.41421356237309504880168872420969807856967187537694"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.generate(10), c.ten);
    EXPECT_EQ(c.generate(50), c.fifty);
  }
}

TEST(Constants, PiAtThousandDigits) {
  const std::string pi = computePi(1000);
  // Two characters for "3." plus the 1000 decimals.
  EXPECT_EQ(pi.size(), 1002u);
  EXPECT_EQ(pi.substr(pi.size() - 10), "2164201989");
}

TEST(Constants, EightThousandDigitsAgreeWithMpfr) {
  const int digits = 8000;
  struct Case {
    std::string generated;
    std::function<void(mpfr_t)> oracle;
  };
  const Case cases[] = {
      {computePi(digits), [](mpfr_t x) { mpfr_const_pi(x, MPFR_RNDZ); }},
      {computeE(digits), [](mpfr_t x) { mpfr_set_ui(x, 1, MPFR_RNDZ), mpfr_exp(x, x, MPFR_RNDZ); }},
      {computePhi(digits),
       [](mpfr_t x) {
         mpfr_sqrt_ui(x, 5, MPFR_RNDZ);
         mpfr_add_ui(x, x, 1, MPFR_RNDZ);
         // Halves by exponent shift, giving (sqrt 5 + 1) / 2.
         mpfr_div_2ui(x, x, 1, MPFR_RNDZ);
       }},
      {computeSqrt(2, digits), [](mpfr_t x) { mpfr_sqrt_ui(x, 2, MPFR_RNDZ); }},
  };
  for (const Case& c : cases) {
    // One integer digit, the point and 8000 decimals.
    EXPECT_EQ(c.generated.size(), 8002u);
    EXPECT_EQ(c.generated, mpfrTruncated(c.oracle, digits));
  }
}

TEST(Constants, SquareRootsOfOtherRadicands) {
  for (unsigned long n : {1ul, 3ul, 10ul, 99ul, 1000000007ul}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(computeSqrt(static_cast<int64_t>(n), 200),
              mpfrTruncated([n](mpfr_t x) { mpfr_sqrt_ui(x, n, MPFR_RNDZ); }, 200));
  }
}

TEST(Constants, ArctanSeriesSummandCounts) {
  struct Case {
    int scale;
    unsigned long x, k;
    int summands;
  };
  const Case cases[] = {
      {30, 5, 16, 20}, {30, 239, 4, 5}, {8020, 5, 16, 5734}, {8020, 239, 4, 1684}};
  mpz_t expected;
  mpz_init(expected);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(gmpArctanSeries(expected, c.scale, c.x, c.k), c.summands);
    // The library sum must equal GMP's exactly, so it must truncate each division in the same
    // order.
    EXPECT_TRUE(sameAsMpz(arctanInverseScaled(c.scale, c.x, c.k), expected));
  }
  mpz_clear(expected);
}

// The e series at 8000 digits adds 2678 terms; the truncated chain of terms
// worked in GMP must give the same sum.
TEST(Constants, ESeriesTermCount) {
  mpz_t term, sum;
  mpz_inits(term, sum, nullptr);
  // 10^8020 is 1 at scale 8020; dividing by c in turn leaves 10^8020 / c!, truncated at each step.
  mpz_ui_pow_ui(term, 10, 8020);
  mpz_set(sum, term);
  int added = 0;
  for (unsigned long c = 1;; ++c) {
    mpz_tdiv_q_ui(term, term, c);
    if (mpz_sgn(term) == 0) break;
    mpz_add(sum, sum, term);
    ++added;
  }
  EXPECT_EQ(added, 2678);
  const std::string text = mpzText(sum);
  // The sum's text starts with the single integer digit 2, followed by 8000 of its 8020 fractional
  // digits.
  EXPECT_EQ(computeE(8000), text.substr(0, 1) + "." + text.substr(1, 8000));
  mpz_clears(term, sum, nullptr);
}

TEST(Constants, NewtonIterationCounts) {
  struct Case {
    int32_t digits;
    int phi, sqrt2;
  };
  const Case cases[] = {{10, 6, 7}, {100, 8, 9}, {1000, 11, 12}, {8000, 14, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    // Each run works at 20 guard digits above the digits asked for.
    const int32_t scale = c.digits + 20;
    const BigInt one = BigInt::mulPow10(BigInt::fromInt64(1), scale);
    int iterations = 0;
    // Radicand 5 with starting guess 2; the iteration count comes back through the pointer.
    newtonSqrt(BigInt::mulPow10(BigInt::fromInt64(5), scale), BigInt::mulSmall(one, 2), scale,
               &iterations);
    EXPECT_EQ(iterations, c.phi);
    newtonSqrt(BigInt::mulPow10(BigInt::fromInt64(2), scale), one, scale, &iterations);
    EXPECT_EQ(iterations, c.sqrt2);
  }
}

TEST(Constants, NewtonStopsAtTheCapWhenItNeverSettles) {
  // A zero radicand halves the guess every time and never repeats it.
  int iterations = 0;
  // Zero radicand from guess 1 at scale 20: after 25 halvings the guess is 1/2^25 =
  // 0.0000000298023223876953125, which cut to 20 decimals gives the expected text.
  const BigInt root =
      newtonSqrt(BigInt{}, BigInt::mulPow10(BigInt::fromInt64(1), 20), 20, &iterations);
  EXPECT_EQ(iterations, 25);
  EXPECT_EQ(BigInt::toFixed(root, 20, 20), "0.00000002980232238769");
}
