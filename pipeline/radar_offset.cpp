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
  product.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
  uint64_t* out = product.limbs.data();
  for (size_t i = 0; i < a.limbs.size(); ++i) {
    const uint64_t factor = a.limbs[i];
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
  BigInt quotient = BigInt::divRemMagnitude(offset, denominatorMagnitude, remainder);
  // Floor, not truncation: below the target the distance rounds down.
  if (offset.sign < 0 && !BigInt::isZero(offset)) {
    if (!BigInt::isZero(remainder)) quotient = BigInt::add(quotient, BigInt::fromInt64(1));
    if (!BigInt::isZero(quotient)) quotient.sign = -1;
  }
  evaluation.offset = std::move(offset);
  evaluation.distance = std::move(quotient);

  // The quotient is |T| + distance; against T it is off by the distance
  // when the ratio lies on the target's side of zero, and by the sum of the
  // two magnitudes otherwise. A zero quotient is off by |T| either way.
  if (targetSign_ == 0) {
    evaluation.error = evaluation.distance;  // the quotient itself
  } else if (ratioSign == targetSign_) {
    evaluation.error = magnitudeOf(evaluation.distance);
  } else {
    evaluation.error =
        BigInt::add(BigInt::add(targetMagnitude_, evaluation.distance), targetMagnitude_);
  }
  return evaluation;
}

BigInt RadarOffset::ratio(const RadarEvaluation& evaluation, int32_t ratioSign) const {
  BigInt quotient = BigInt::add(targetMagnitude_, evaluation.distance);
  if (!BigInt::isZero(quotient)) quotient.sign = ratioSign;
  return quotient;
}
