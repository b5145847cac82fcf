// The pieces of a Stage 2 probe against GMP: the leading limbs of values and
// of sums read without forming them, the exact ratio from the offset, and
// the order of two errors told from their estimates.
#include "stage2/radar_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "bigint_test_support.h"

namespace {

class RadarErrorGmp : public ::testing::Test {
 protected:
  RadarErrorGmp() : rng_(7301) { mpz_inits(x_, y_, z_, w_, nullptr); }
  ~RadarErrorGmp() override { mpz_clears(x_, y_, z_, w_, nullptr); }

  BigInt randomValue(size_t maxLimbs, bool allowZero = true) {
    BigInt value = randomBigInt(rng_, 1 + rng_() % maxLimbs);
    if (allowZero && rng_() % 8 == 0) value = BigInt{};
    return value;
  }

  // e = |trunc(numerator * 10^scale / denominator) - target|, from its definition.
  void errorOf(mpz_t out, const BigInt& target, const BigInt& numerator, const BigInt& denominator,
               int32_t scale) {
    toMpz(x_, numerator);
    mpz_ui_pow_ui(y_, 10, static_cast<unsigned long>(scale));
    mpz_mul(x_, x_, y_);
    toMpz(y_, denominator);
    mpz_tdiv_q(out, x_, y_);
    toMpz(y_, target);
    mpz_sub(out, out, y_);
    mpz_abs(out, out);
  }

  static BigInt offsetOf(const BigInt& target, const BigInt& numerator, const BigInt& denominator,
                         int32_t scale) {
    return BigInt::sub(BigInt::mulPow10(numerator, scale), BigInt::mul(target, denominator));
  }

  std::mt19937_64 rng_;
  mpz_t x_, y_, z_, w_;
};

}  // namespace

// |x| = value * 10^(9 exponent) within 2^-50 of |x|, the sign exact, and 0
// only for 0; for sums whose tops cancel over many limbs as well.
TEST_F(RadarErrorGmp, LeadingLimbsOfValuesAndOfSums) {
  for (int trial = 0; trial < 3000; ++trial) {
    const BigInt a = randomValue(60);
    BigInt b = randomValue(60);
    const int32_t direction = rng_() % 2 == 0 ? 1 : -1;
    const int shape = trial % 4;
    if (shape == 1) {
      // b equal to a on its top limbs: the sum cancels down to the low ones.
      b = a;
      b.sign = direction * a.sign * -1;
      const size_t kept = rng_() % b.limbs.size();
      for (size_t i = 0; i < kept; ++i) b.limbs[i] = rng_() % BigInt::kBase;
      BigInt::trim(b);
    } else if (shape == 2) {
      b = a;  // the sum is 0 or 2a
    }
    const LeadingLimbs lead = shape == 3 ? leadingLimbs(a) : leadingLimbsOfSum(a, direction, b);

    toMpz(x_, a);
    if (shape != 3) {
      toMpz(y_, b);
      if (direction > 0) {
        mpz_add(x_, x_, y_);
      } else {
        mpz_sub(x_, x_, y_);
      }
    }
    SCOPED_TRACE(toDecimal(a) + " " + std::to_string(direction) + " " + toDecimal(b));
    ASSERT_EQ(lead.sign, mpz_sgn(x_));
    if (lead.sign == 0) continue;
    ASSERT_GE(lead.value, 1e18);
    ASSERT_LE(lead.value, 1e27 + 1e9);
    // | |x| - value * B^exponent | * 2^50 <= |x|, scaled to integers.
    mpz_abs(x_, x_);
    mpz_set_d(z_, lead.value);
    mpz_ui_pow_ui(w_, 1000000000, static_cast<unsigned long>(std::abs(lead.exponent)));
    if (lead.exponent >= 0) {
      mpz_mul(z_, z_, w_);
    } else {
      mpz_mul(x_, x_, w_);
    }
    mpz_sub(z_, z_, x_);
    mpz_abs(z_, z_);
    mpz_mul_2exp(z_, z_, 50);
    ASSERT_LE(mpz_cmp(z_, x_), 0);
  }
}

// ratioMinusTarget is divScaled(N, D, S) - T for every sign of N, D and T,
// zero N and zero T included.
TEST_F(RadarErrorGmp, RatioMinusTargetIsTheTruncatedQuotientLessTheTarget) {
  for (int trial = 0; trial < 3000; ++trial) {
    const int32_t scale = static_cast<int32_t>(rng_() % 40);
    const BigInt target = randomValue(8);
    const BigInt numerator = randomValue(8);
    const BigInt denominator = randomValue(8, false);
    const BigInt offset = offsetOf(target, numerator, denominator, scale);
    const BigInt difference = ratioMinusTarget(offset, numerator, denominator);

    toMpz(x_, numerator);
    mpz_ui_pow_ui(y_, 10, static_cast<unsigned long>(scale));
    mpz_mul(x_, x_, y_);
    toMpz(y_, denominator);
    mpz_tdiv_q(z_, x_, y_);
    toMpz(y_, target);
    mpz_sub(z_, z_, y_);
    ASSERT_TRUE(sameAsMpz(difference, z_)) << toDecimal(target) << " " << toDecimal(numerator)
                                           << " " << toDecimal(denominator) << " " << scale;
  }
}

// The estimates never order two errors wrongly, and they do decide once the
// errors are apart by more than a few units (and a few parts in 2^40 when
// the move crosses y = 0, where only the magnitudes tell). The
// candidates are real moves of one coordinate, from one unit (a near tie)
// to the size of the fraction, so that both sides of zero and the rounding
// of the quotient are crossed. Every other fraction lies within a few units
// of the target at scale 0 and moves by a few units, where the margin of two
// units decides.
TEST_F(RadarErrorGmp, EstimatesNeverMisorderAndDecideWhenApart) {
  int decided = 0, tooClose = 0;
  for (int trial = 0; trial < 6000; ++trial) {
    const bool nearTarget = trial % 2 == 0;
    const int32_t scale = nearTarget ? 0 : static_cast<int32_t>(rng_() % 60);
    BigInt target = randomValue(12);
    BigInt numerator = randomValue(12);
    BigInt denominator = randomValue(12, false);
    BigInt step = randomBigInt(rng_, 1 + rng_() % 12, false);
    if (trial % 3 == 0) step = BigInt::fromInt64(static_cast<int64_t>(1 + rng_() % 3));
    if (nearTarget) {
      denominator = BigInt::fromInt64(static_cast<int64_t>(1 + rng_() % 20));
      if (rng_() % 2 == 0) denominator.sign = -1;
      target = BigInt::add(BigInt::divScaled(numerator, denominator, 0),
                           BigInt::fromInt64(static_cast<int64_t>(rng_() % 7) - 3));
      step = BigInt::fromInt64(static_cast<int64_t>(1 + rng_() % 60));
    }
    const int32_t direction = rng_() % 2 == 0 ? 1 : -1;
    const bool movesDenominator = rng_() % 2 == 0;

    BigInt candidateNumerator = numerator;
    BigInt candidateDenominator = denominator;
    BigInt& moved = movesDenominator ? candidateDenominator : candidateNumerator;
    BigInt::addInPlace(moved, direction, step);
    if (BigInt::isZero(candidateDenominator)) continue;

    const BigInt bestOffset = offsetOf(target, numerator, denominator, scale);
    const BigInt candidateOffset =
        offsetOf(target, candidateNumerator, candidateDenominator, scale);
    const LeadingLimbs bestDenominator = leadingLimbs(denominator);
    const LeadingLimbs movedDenominator = leadingLimbs(candidateDenominator);
    const BigInt unit = BigInt::mulPow10(BigInt::fromInt64(1), scale);
    const Estimate change =
        movesDenominator
            ? denominatorMoveChange(direction, leadingLimbs(step), leadingLimbs(numerator),
                                    leadingLimbs(unit), bestDenominator, movedDenominator)
            : numeratorMoveChange(direction, leadingLimbs(BigInt::mulPow10(step, scale)),
                                  bestDenominator);
    const Estimate candidateY =
        offsetOverDenominator(leadingLimbs(candidateOffset), movedDenominator);
    const Estimate bestY = offsetOverDenominator(leadingLimbs(bestOffset), bestDenominator);
    const ErrorOrder order = compareErrors(candidateY, bestY, change);
    const bool sameSide = candidateY.sign == bestY.sign;

    mpz_t best, candidate;
    mpz_inits(best, candidate, nullptr);
    errorOf(best, target, numerator, denominator, scale);
    errorOf(candidate, target, candidateNumerator, candidateDenominator, scale);
    const int exact = mpz_cmp(candidate, best);
    SCOPED_TRACE(toDecimal(target) + " " + toDecimal(numerator) + "/" + toDecimal(denominator) +
                 " -> " + toDecimal(candidateNumerator) + "/" + toDecimal(candidateDenominator) +
                 " at " + std::to_string(scale));
    if (order == ErrorOrder::kSmaller) {
      EXPECT_LT(exact, 0);
    } else if (order == ErrorOrder::kNotSmaller) {
      EXPECT_GE(exact, 0);
    }
    // Apart by more than 8 units, and on a move across y = 0 also by more
    // than the larger error / 2^40.
    mpz_sub(x_, candidate, best);
    mpz_abs(x_, x_);
    mpz_set(y_, mpz_cmp(candidate, best) > 0 ? candidate : best);
    mpz_mul_2exp(z_, x_, 40);
    if (mpz_cmp_ui(x_, 8) > 0 && (sameSide || mpz_cmp(z_, y_) > 0)) {
      EXPECT_NE(order, ErrorOrder::kTooClose);
    }
    (order == ErrorOrder::kTooClose ? tooClose : decided)++;
    mpz_clears(best, candidate, nullptr);
  }
  // Both answers come often (about a quarter of these moves are decided):
  // the moves of one to three units and the ones far shorter than their
  // coordinate make the close calls.
  EXPECT_GT(decided, 700);
  EXPECT_GT(tooClose, 700);
}
