/*
 * Holds RadarOffset to plain BigInt arithmetic on seeded random integers. Evaluating an offset
 * must reproduce divScaled and the distance from the target. A step of either coordinate must
 * shift the offset by its image, and a carried numerator move must equal a fresh evaluation. The
 * image of a cut step must divide exactly. multiplyMagnitudes is checked on fixed products.
 */
#include "pipeline/radar_offset.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// About a third of the values are negative, and leading zeros are kept, so "-000" can parse to
// zero; with allowZero false, any zero becomes 7.
BigInt randomValue(std::mt19937_64& random, int maxDigits, bool allowZero = true) {
  std::string text = random() % 3 == 0 ? "-" : "";
  const int digits = 1 + static_cast<int>(random() % static_cast<uint64_t>(maxDigits));
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
  BigInt value = BigInt::parseFixed(text, 0);
  if (!allowZero && BigInt::isZero(value)) value = BigInt::fromInt64(7);
  return value;
}

int32_t signOf(const BigInt& v) {
  // A zero counts as sign 0, whatever its sign field holds.
  return BigInt::isZero(v) ? 0 : v.sign;
}

BigInt magnitude(BigInt v) {
  v.sign = 1;
  return v;
}

// Scale 0 with no decimals gives the digits followed by a point, as in "144.".
std::string text(const BigInt& v) {
  return BigInt::toFixed(v, 0, 0);
}

}  // namespace

// Whatever path an offset took, its evaluation must be the plain scaled
// division: the ratio exactly, and the error as its distance from the target.
TEST(RadarOffset, EvaluationEqualsThePlainScaledDivision) {
  std::mt19937_64 random(4242);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t scale = static_cast<int32_t>(random() % 40);
    const BigInt target = randomValue(random, 60);
    const BigInt numerator = randomValue(random, 60);
    const BigInt denominator = randomValue(random, 60, false);
    const RadarOffset offset(target);
    // The quotient's sign is passed apart from the denominator's magnitude; a zero numerator gives
    // sign 0.
    const int32_t sign = signOf(numerator) * signOf(denominator);
    const RadarEvaluation evaluation = offset.evaluate(
        offset.offsetOf(numerator, denominator, scale), magnitude(denominator), sign);
    const BigInt plain = BigInt::divScaled(numerator, denominator, scale);
    SCOPED_TRACE(text(target) + " " + text(numerator) + " " + text(denominator));
    ASSERT_EQ(text(offset.ratio(evaluation, sign)), text(plain));
    ASSERT_EQ(text(evaluation.error), text(magnitude(BigInt::sub(plain, target))));
  }
}

// A step of either coordinate moves the offset by the step's image; the
// carried offset equals the one computed afresh, also across zero.
TEST(RadarOffset, StepsMoveTheOffsetByTheirImages) {
  std::mt19937_64 random(777);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t scale = static_cast<int32_t>(random() % 30);
    const BigInt target = randomValue(random, 40);
    const RadarOffset offset(target);
    const BigInt numerator = randomValue(random, 40);
    const BigInt denominator = randomValue(random, 40, false);
    const BigInt step = magnitude(randomValue(random, 40, false));
    const BigInt current = offset.offsetOf(numerator, denominator, scale);

    const BigInt movedNumerator = BigInt::add(numerator, step);
    // The change is taken on magnitudes, so moves across zero are covered: numerator -3 and step 5
    // give 2, a change of |2| - |-3| = -1, which shifts the offset by -10^scale.
    const BigInt numeratorChange = BigInt::sub(magnitude(movedNumerator), magnitude(numerator));
    ASSERT_EQ(text(BigInt::add(current, BigInt::mulPow10(numeratorChange, scale))),
              text(offset.offsetOf(movedNumerator, denominator, scale)));

    const BigInt movedDenominator = BigInt::sub(denominator, step);
    const BigInt denominatorChange =
        BigInt::sub(magnitude(movedDenominator), magnitude(denominator));
    // targetTimes gives the image of the magnitude change, which then takes the change's sign,
    // except that a zero image stays positive. The offset falls by that image, so a larger
    // |denominator| lowers it.
    BigInt image = offset.targetTimes(denominatorChange);
    image.sign = BigInt::isZero(image) ? 1 : denominatorChange.sign;
    ASSERT_EQ(text(BigInt::sub(current, image)),
              text(offset.offsetOf(numerator, movedDenominator, scale)));
  }
}

// A numerator move carried by the step's quotient and remainder lands on the
// same evaluation as a fresh division of the moved offset.
TEST(RadarOffset, CarriedNumeratorMoveEqualsAFreshEvaluation) {
  std::mt19937_64 random(31337);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t scale = static_cast<int32_t>(random() % 30);
    const RadarOffset offset(randomValue(random, 40));
    const BigInt numerator = magnitude(randomValue(random, 40));
    const BigInt denominator = randomValue(random, 40, false);
    const BigInt step = magnitude(randomValue(random, 40, false));
    // A downward move is drawn only when the step does not exceed the numerator, so the moved
    // numerator never goes below 0.
    const int32_t change =
        random() % 2 == 0 || BigInt::compareMagnitude(numerator, step) < 0 ? 1 : -1;
    const int32_t sign = random() % 2 == 0 ? 1 : -1;
    const BigInt image = BigInt::mulPow10(step, scale);
    const BigInt dMagnitude = magnitude(denominator);

    const RadarEvaluation from =
        offset.evaluate(offset.offsetOf(numerator, denominator, scale), dMagnitude, sign);
    // divideStep divides the image by |denominator|, and moveNumerator is handed that result along
    // with the evaluation it moves from.
    const RadarEvaluation moved = offset.moveNumerator(
        from, change, image, offset.divideStep(image, dMagnitude), dMagnitude, sign);
    BigInt signedImage = image;
    signedImage.sign = change;
    const RadarEvaluation fresh =
        offset.evaluate(BigInt::add(from.offset, signedImage), dMagnitude, sign);
    // The offset, distance, remainder and error must all agree, not the error alone.
    ASSERT_EQ(text(moved.offset), text(fresh.offset));
    ASSERT_EQ(text(moved.distance), text(fresh.distance));
    ASSERT_EQ(text(moved.remainder), text(fresh.remainder));
    ASSERT_EQ(text(moved.error), text(fresh.error));
  }
}

// Cutting a step by the divisor keeps its image exact: (image - |T| * r) / divisor
// with r the dropped remainder is |T| times the cut step.
TEST(RadarOffset, CutImageStaysExact) {
  std::mt19937_64 random(99);
  for (int trial = 0; trial < 1000; ++trial) {
    const RadarOffset offset(randomValue(random, 50));
    const BigInt step = magnitude(randomValue(random, 50, false));
    // Divisors run from 2 to 2147483646.
    const uint64_t divisor = 2 + random() % 2147483645;
    const BigInt cut = BigInt::divSmall(step, divisor);
    const BigInt dropped = BigInt::sub(step, BigInt::mulWord(cut, divisor));
    // T * step - T * dropped equals T * divisor * cut, so the division is exact: step 23 and
    // divisor 10 give cut 2 and dropped 3, and (23 T - 3 T) / 10 = 2 T.
    const BigInt image = BigInt::divSmall(
        BigInt::sub(offset.targetTimes(step), offset.targetTimes(dropped)), divisor);
    ASSERT_EQ(text(image), text(offset.targetTimes(cut)));
  }
}

TEST(MultiplyMagnitudes, MatchesKnownProducts) {
  // (10^27 - 1)^2 = 10^54 - 2 * 10^27 + 1. The factors' signs are ignored, so -12 times 12 is 144,
  // and a zero factor gives 0.
  const BigInt big = BigInt::parseFixed("999999999999999999999999999", 0);
  EXPECT_EQ(text(multiplyMagnitudes(big, big)),
            "999999999999999999999999998000000000000000000000000001.");
  EXPECT_EQ(text(multiplyMagnitudes(big, BigInt{})), "0.");
  EXPECT_EQ(text(multiplyMagnitudes(BigInt::fromInt64(-12), BigInt::fromInt64(12))), "144.");
}
