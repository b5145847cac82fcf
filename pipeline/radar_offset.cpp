/*
 * Keeps the Stage 2 offset M = |N| * 10^S - |T| * |D| and turns it into distance, remainder and
 * error without a fresh long division per probe. offsetOf builds M from scratch, evaluate divides
 * it once, and moveNumerator then shifts distance and remainder by the StepQuotient from
 * divideStep, with one borrow or carry at most. RadarOffset holds only |T| and its sign, so one
 * instance serves a whole run. Within a sweep, the denominator magnitude passed to divideStep and
 * moveNumerator must be the one the evaluation was made with.
 */
#include "pipeline/radar_offset.h"

#include <utility>

namespace {

BigInt magnitudeOf(BigInt value) {
  value.sign = 1;
  return value;
}

}  // namespace

BigInt multiplyMagnitudes(const BigInt& a, const BigInt& b) {
  if (BigInt::isZero(a) || BigInt::isZero(b)) return BigInt{};
  BigInt product;
  // An m-limb by n-limb product fits in m + n limbs, so the carry loops never write past the end.
  product.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
  uint64_t* out = product.limbs.data();
  for (size_t i = 0; i < a.limbs.size(); ++i) {
    const uint64_t factor = a.limbs[i];
    // A zero limb of a adds nothing to any column, so its whole row is skipped.
    if (factor == 0) continue;
    uint64_t carry = 0;
    for (size_t j = 0; j < b.limbs.size(); ++j) {
      // Below 10^9 + (10^9 - 1)^2 + 10^9: inside 64 bits.
      const uint64_t t = out[i + j] + factor * b.limbs[j] + carry;
      out[i + j] = t % BigInt::kBase;
      carry = t / BigInt::kBase;
    }
    for (size_t k = i + b.limbs.size(); carry != 0; ++k) {
      const uint64_t t = out[k] + carry;
      out[k] = t % BigInt::kBase;
      carry = t / BigInt::kBase;
    }
  }
  // Drops leading zero limbs: 1 * 1 fills two limbs, [1, 0], before trimming.
  BigInt::trim(product);
  return product;
}

RadarOffset::RadarOffset(const BigInt& target)
    : targetMagnitude_(magnitudeOf(target)),
      targetSign_(BigInt::isZero(target) ? 0 : target.sign) {}

BigInt RadarOffset::offsetOf(const BigInt& numerator, const BigInt& denominator,
                             int32_t scale) const {
  return BigInt::sub(BigInt::mulPow10(magnitudeOf(numerator), scale),
                     multiplyMagnitudes(targetMagnitude_, magnitudeOf(denominator)));
}

BigInt RadarOffset::targetTimes(const BigInt& value) const {
  return multiplyMagnitudes(targetMagnitude_, magnitudeOf(value));
}

RadarEvaluation RadarOffset::evaluate(BigInt offset, const BigInt& denominatorMagnitude,
                                      int32_t ratioSign) const {
  RadarEvaluation evaluation;
  BigInt remainder;
  // divRemMagnitude works on magnitudes, so a negative M first gets a truncated quotient that the
  // branch below turns into a floor.
  BigInt quotient = BigInt::divRemMagnitude(offset, denominatorMagnitude, remainder);
  // Floor, not truncation: below the target the distance rounds down and the
  // remainder counts up from there.
  if (offset.sign < 0 && !BigInt::isZero(offset)) {
    // With M = -7 and |D| = 3, the quotient 2 and remainder 1 become 3 and 2, so the distance is
    // -3 and -3 * 3 + 2 = -7.
    if (!BigInt::isZero(remainder)) {
      quotient = BigInt::add(quotient, BigInt::fromInt64(1));
      remainder = BigInt::sub(denominatorMagnitude, remainder);
    }
    if (!BigInt::isZero(quotient)) quotient.sign = -1;
  }
  evaluation.offset = std::move(offset);
  evaluation.distance = std::move(quotient);
  evaluation.remainder = std::move(remainder);
  evaluation.error = errorOf(evaluation.distance, ratioSign);
  return evaluation;
}

StepQuotient RadarOffset::divideStep(const BigInt& stepImage,
                                     const BigInt& denominatorMagnitude) const {
  StepQuotient step;
  step.quotient = BigInt::divRemMagnitude(stepImage, denominatorMagnitude, step.remainder);
  return step;
}

RadarEvaluation RadarOffset::moveNumerator(const RadarEvaluation& from, int32_t change,
                                           const BigInt& stepImage, const StepQuotient& step,
                                           const BigInt& denominatorMagnitude,
                                           int32_t ratioSign) const {
  auto signed_ = [change](BigInt value) {
    if (!BigInt::isZero(value)) value.sign = change;
    return value;
  };
  RadarEvaluation moved;
  // M moves by the signed step image, and the distance and remainder move by the signed parts of
  // its division by |D|.
  moved.offset = BigInt::add(from.offset, signed_(stepImage));
  moved.distance = BigInt::add(from.distance, signed_(step.quotient));
  moved.remainder = BigInt::add(from.remainder, signed_(step.remainder));
  // The summed remainder lies in (-|D|, 2|D|), so one correction brings it back to [0, |D|). With
  // remainders 2 and 2 and |D| = 3, the sum 4 becomes 1 and the distance rises by 1.
  if (moved.remainder.sign < 0) {
    moved.remainder = BigInt::add(moved.remainder, denominatorMagnitude);
    moved.distance = BigInt::sub(moved.distance, BigInt::fromInt64(1));
  } else if (BigInt::compareMagnitude(moved.remainder, denominatorMagnitude) >= 0) {
    moved.remainder = BigInt::sub(moved.remainder, denominatorMagnitude);
    moved.distance = BigInt::add(moved.distance, BigInt::fromInt64(1));
  }
  moved.error = errorOf(moved.distance, ratioSign);
  return moved;
}

// The quotient is |T| + distance; against T it is off by the distance when
// the ratio lies on the target's side of zero, and by the sum of the two
// magnitudes otherwise. A zero quotient is off by |T| either way.
BigInt RadarOffset::errorOf(const BigInt& distance, int32_t ratioSign) const {
  // With T = 0, M = |N| * 10^S is never negative, so the distance is the quotient's magnitude.
  if (targetSign_ == 0) return distance;  // the quotient itself
  if (ratioSign == targetSign_) return magnitudeOf(distance);
  // With T = 5, a quotient magnitude of 3 and a negative ratio, the ratio -3 is 8 from T: 5 + (-2)
  // + 5.
  return BigInt::add(BigInt::add(targetMagnitude_, distance), targetMagnitude_);
}

BigInt RadarOffset::ratio(const RadarEvaluation& evaluation, int32_t ratioSign) const {
  // |T| + distance rebuilds floor(|N| * 10^S / |D|); the sign is set only on a non-zero result.
  BigInt quotient = BigInt::add(targetMagnitude_, evaluation.distance);
  if (!BigInt::isZero(quotient)) quotient.sign = ratioSign;
  return quotient;
}
