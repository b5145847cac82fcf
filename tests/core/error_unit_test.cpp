// Errors in rel, ppm and cents against independent values: GMP's exact
// rationals cut to seven digits for rel and ppm, MPFR's logarithm at a
// precision far beyond the digits for cents, and a few worked by hand.
#include "error_unit/error_unit.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <random>
#include <string>

#include "bigint_test_support.h"

namespace {

// "d.dddddde+XX" from the seven digits and the power of ten of the first.
std::string errorText(const std::string& digits, long exponent, bool negative) {
  std::string text = negative ? "-" : "";
  text += digits.substr(0, 1) + "." + digits.substr(1) + (exponent < 0 ? "e-" : "e+");
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  return text + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

// a / b > 0 cut (toward zero) or rounded up to seven digits, from exact
// integers: find E with 10^6 <= a 10^(6-E) / b < 10^7.
std::string exactCut(const mpz_t a, const mpz_t b, bool up = false) {
  if (mpz_sgn(a) == 0) return "0.000000e+00";
  long exponent = static_cast<long>(mpz_sizeinbase(a, 10)) - static_cast<long>(mpz_sizeinbase(b, 10));
  mpz_t num, den, d, r, low, high;
  mpz_inits(num, den, d, r, low, high, nullptr);
  mpz_ui_pow_ui(low, 10, 6);
  mpz_ui_pow_ui(high, 10, 7);
  for (;;) {
    mpz_set(num, a);
    mpz_set(den, b);
    mpz_t p;
    mpz_init(p);
    mpz_ui_pow_ui(p, 10, static_cast<unsigned long>(exponent > 6 ? exponent - 6 : 6 - exponent));
    if (exponent <= 6) {
      mpz_mul(num, num, p);
    } else {
      mpz_mul(den, den, p);
    }
    mpz_clear(p);
    mpz_tdiv_qr(d, r, num, den);
    if (mpz_cmp(d, low) < 0) {
      --exponent;
    } else if (mpz_cmp(d, high) >= 0) {
      ++exponent;
    } else {
      break;
    }
  }
  if (up && mpz_sgn(r) != 0) {
    mpz_add_ui(d, d, 1);
    if (mpz_cmp(d, high) == 0) {
      mpz_set(d, low);
      ++exponent;
    }
  }
  const std::string digits = mpzText(d);
  mpz_clears(num, den, d, r, low, high, nullptr);
  return errorText(digits, exponent, false);
}

// MPFR's 1200 log2(a / b) at four times the bits of a and b, its magnitude cut (or rounded up)
// to seven digits.
std::string mpfrCents(const mpz_t a, const mpz_t b, bool up = false) {
  mpq_t ratio;
  mpq_init(ratio);
  mpq_set_num(ratio, a);
  mpq_set_den(ratio, b);
  mpq_canonicalize(ratio);
  mpfr_t x;
  mpfr_init2(x, static_cast<mpfr_prec_t>(256 + 4 * std::max(mpz_sizeinbase(a, 2), mpz_sizeinbase(b, 2))));
  mpfr_set_q(x, ratio, MPFR_RNDN);
  mpfr_log2(x, x, MPFR_RNDN);
  mpfr_mul_ui(x, x, 1200, MPFR_RNDN);
  const bool negative = mpfr_sgn(x) < 0;
  mpfr_abs(x, x, MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  char* digits = mpfr_get_str(nullptr, &exponent, 10, 7, x, up ? MPFR_RNDU : MPFR_RNDZ);
  const std::string text = errorText(digits, static_cast<long>(exponent) - 1, negative && !up);
  mpfr_free_str(digits);
  mpfr_clear(x);
  mpq_clear(ratio);
  return text;
}

UnitTarget targetOf(const std::string& text) {
  UnitTarget t;
  EXPECT_TRUE(unitTargetOfText(text, t)) << text;
  return t;
}

// The oracle's text for p/q against t = tn/td.
std::string oracle(ErrorUnit unit, const BigInt& p, const BigInt& q, const UnitTarget& t) {
  mpz_t mp, mq, tn, td, gap, den, a, b;
  mpz_inits(mp, mq, tn, td, gap, den, a, b, nullptr);
  toMpz(mp, p);
  toMpz(mq, q);
  toMpz(tn, t.numerator);
  toMpz(td, t.denominator);
  mpz_mul(a, mp, td);
  mpz_mul(b, mq, tn);
  mpz_sub(gap, a, b);
  mpz_abs(gap, gap);
  std::string text;
  if (unit == ErrorUnit::kCents) {
    text = mpz_sgn(gap) == 0 ? "0.000000e+00" : mpfrCents(a, b);
  } else {
    // rel: |p td - q tn| / (q |tn|); ppm the same times 10^6
    mpz_abs(den, tn);
    mpz_mul(den, den, mq);
    if (unit == ErrorUnit::kPpm) mpz_mul_ui(gap, gap, 1000000);
    if (unit == ErrorUnit::kAbs) mpz_mul(den, mq, td);
    text = exactCut(gap, den);
  }
  mpz_clears(mp, mq, tn, td, gap, den, a, b, nullptr);
  return text;
}

BigInt big(const std::string& digits) {
  return BigInt::parseFixed(digits, 0);
}

}  // namespace

TEST(ErrorUnit, CasesWorkedByHand) {
  struct Case {
    ErrorUnit unit;
    int64_t p, q;
    const char* target;
    const char* expected;
  };
  const Case cases[] = {
      // 1/3 against 0.3: 1/30 away, a ninth of 0.3.
      {ErrorUnit::kRel, 1, 3, "0.3", "1.111111e-01"},
      {ErrorUnit::kPpm, 1, 3, "0.3", "1.111111e+05"},
      {ErrorUnit::kRel, -1, 3, "-0.3", "1.111111e-01"},
      // A UART divisor: 48 MHz / (16 * 115200) = 26.041666..., divisor 26.
      {ErrorUnit::kRel, 26, 1, "625/24", "1.600000e-03"},
      {ErrorUnit::kAbs, 26, 1, "625/24", "4.166666e-02"},
      // A fifth, an octave up and two down: 1200 log2 of 3/2, 2 and 1/4.
      {ErrorUnit::kCents, 3, 2, "1", "7.019550e+02"},
      {ErrorUnit::kCents, 2, 1, "1", "1.200000e+03"},
      {ErrorUnit::kCents, 1, 4, "1", "-2.400000e+03"},
      {ErrorUnit::kCents, 7, 4, "3.5", "-1.200000e+03"},
      {ErrorUnit::kCents, 3, 2, "1.5", "0.000000e+00"},
      // 0/1 is no frequency: infinitely far below.
      {ErrorUnit::kCents, 0, 1, "0.001", "-inf"},
  };
  for (const Case& c : cases) {
    const UnitTarget t = targetOf(c.target);
    EXPECT_EQ(errorInUnitText(c.unit, BigInt::fromInt64(c.p), BigInt::fromInt64(c.q), t),
              c.expected)
        << errorUnitName(c.unit) << " " << c.p << "/" << c.q << " against " << c.target;
  }
}

TEST(ErrorUnit, RandomFractionsAgreeWithGmpAndMpfr) {
  std::mt19937_64 rng(2028);
  const ErrorUnit units[] = {ErrorUnit::kAbs, ErrorUnit::kRel, ErrorUnit::kPpm, ErrorUnit::kCents};
  for (int i = 0; i < 400; ++i) {
    // A decimal of up to 40 digits, or a rational, and a fraction near it
    // or far from it.
    std::string text;
    if (rng() % 4 == 0) {
      text = std::to_string(1 + rng() % 100000) + "/" + std::to_string(1 + rng() % 100000);
    } else {
      text = std::to_string(rng() % 1000) + "." + BigInt::toIntegerText(randomBigInt(rng, 1 + rng() % 4, false));
    }
    const UnitTarget t = targetOf(text);
    if (BigInt::isZero(t.numerator)) continue;
    const BigInt q = BigInt::fromInt64(static_cast<int64_t>(1 + rng() % 100000));
    // p = round(q t) + small, kept above 0 for cents.
    BigInt p = BigInt::divScaled(BigInt::mul(q, t.numerator), t.denominator, 0);
    p = BigInt::add(p, BigInt::fromInt64(static_cast<int64_t>(rng() % 5) - 2));
    if (BigInt::isZero(p) || p.sign < 0) p = BigInt::fromInt64(1);
    for (ErrorUnit unit : units) {
      EXPECT_EQ(errorInUnitText(unit, p, q, t), oracle(unit, p, q, t))
          << errorUnitName(unit) << " " << toDecimal(p) << "/" << toDecimal(q) << " against "
          << text;
    }
  }
}

TEST(ErrorUnit, LongTargetsKeepTheirDigits) {
  // 1 + 10^-3000 against 1: the cents are -1200 / ln 2 10^-3000 and a bit,
  // far below what log(A/B) in a ball of the ratio could tell from 0.
  const std::string tiny = "1." + std::string(2999, '0') + "1";
  const UnitTarget t = targetOf(tiny);
  const BigInt one = BigInt::fromInt64(1);
  EXPECT_EQ(errorInUnitText(ErrorUnit::kCents, one, one, t), "-1.731234e-2997");
  EXPECT_EQ(errorInUnitText(ErrorUnit::kCents, one, one, t), oracle(ErrorUnit::kCents, one, one, t));
  EXPECT_EQ(errorInUnitText(ErrorUnit::kPpm, one, one, t), oracle(ErrorUnit::kPpm, one, one, t));
  // A 2000-digit target and its 1000-digit convergent-sized neighbour.
  std::mt19937_64 rng(7);
  const BigInt digits = randomBigInt(rng, 220, false);
  const std::string text = "3." + BigInt::toIntegerText(digits);
  const UnitTarget long_ = targetOf(text);
  const BigInt q = randomBigInt(rng, 110, false);
  const BigInt p = BigInt::divScaled(BigInt::mul(q, long_.numerator), long_.denominator, 0);
  for (ErrorUnit unit : {ErrorUnit::kRel, ErrorUnit::kCents}) {
    EXPECT_EQ(errorInUnitText(unit, p, q, long_), oracle(unit, p, q, long_));
  }
}

TEST(ErrorUnit, BoundsRoundUp) {
  // An undecided row: its absolute error is at most `bound`; the unit's
  // bound is that divided by |t|, or the cents of p/q against p/q - bound,
  // rounded up.
  std::mt19937_64 rng(99);
  for (int i = 0; i < 100; ++i) {
    const UnitTarget t = targetOf(std::to_string(1 + rng() % 50) + "." + std::to_string(rng() % 1000000));
    const BigInt q = BigInt::fromInt64(static_cast<int64_t>(1 + rng() % 1000));
    const BigInt p = BigInt::divScaled(BigInt::mul(q, t.numerator), t.denominator, 0);
    if (BigInt::isZero(p)) continue;
    const std::string bound = "1.23456" + std::to_string(rng() % 10) + "e-" + std::to_string(5 + rng() % 20);
    // bound = m / 10^s
    const size_t e = bound.find('e');
    const BigInt m = big(bound.substr(0, 1) + bound.substr(2, e - 2));
    const int32_t s = std::stoi(bound.substr(e + 2)) + 6;
    mpz_t a, b, tn, td, mp, mq;
    mpz_inits(a, b, tn, td, mp, mq, nullptr);
    toMpz(tn, t.numerator);
    toMpz(td, t.denominator);
    toMpz(mp, p);
    toMpz(mq, q);
    // rel bound: m td / (10^s tn)
    toMpz(a, m);
    mpz_mul(a, a, td);
    mpz_ui_pow_ui(b, 10, static_cast<unsigned long>(s));
    mpz_mul(b, b, tn);
    EXPECT_EQ(errorBoundInUnitText(ErrorUnit::kRel, p, q, bound, t), exactCut(a, b, true)) << bound;
    // cents bound: 1200 log2(p 10^s / (p 10^s - m q))
    mpz_ui_pow_ui(a, 10, static_cast<unsigned long>(s));
    mpz_mul(a, a, mp);
    toMpz(b, m);
    mpz_mul(b, b, mq);
    mpz_sub(b, a, b);
    EXPECT_EQ(errorBoundInUnitText(ErrorUnit::kCents, p, q, bound, t), mpfrCents(a, b, true))
        << bound;
    mpz_clears(a, b, tn, td, mp, mq, nullptr);
  }
}

TEST(ErrorUnit, TargetsTheUnitsRefuse) {
  EXPECT_NE(errorUnitProblem(ErrorUnit::kRel, targetOf("0.000")), "");
  EXPECT_NE(errorUnitProblem(ErrorUnit::kPpm, targetOf("-0")), "");
  EXPECT_NE(errorUnitProblem(ErrorUnit::kCents, targetOf("-2.5")), "");
  EXPECT_EQ(errorUnitProblem(ErrorUnit::kRel, targetOf("-2.5")), "");
  EXPECT_EQ(errorUnitProblem(ErrorUnit::kAbs, targetOf("0")), "");
  UnitTarget t;
  for (const char* bad : {"", "-", ".", "1/0", "1e5", "pi", "1.2.3", "1/-2"}) {
    EXPECT_FALSE(unitTargetOfText(bad, t)) << bad;
  }
}
