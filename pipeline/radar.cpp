#include "pipeline/radar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bigint/big_int.h"
#include "pipeline/radar_offset.h"

namespace {

constexpr int32_t kMaxMovesPerSweep = 10000;

// Characters after the first '.' or ',' of the target as passed; 0 without one.
int32_t radarDecimalCount(const std::string& targetText) {
  const size_t point = targetText.find_first_of(".,");
  if (point == std::string::npos) return 0;
  return static_cast<int32_t>(targetText.size() - point - 1);
}

BigInt scaledInteger(int64_t value, int32_t exponent) {
  return BigInt::mulPow10(BigInt::fromInt64(value), exponent);
}

int32_t signOf(const BigInt& value) {
  return BigInt::isZero(value) ? 0 : value.sign;
}

BigInt withSign(BigInt value, int32_t sign) {
  if (!BigInt::isZero(value)) value.sign = sign;
  return value;
}

BigInt magnitudeOf(BigInt value) {
  value.sign = 1;
  return value;
}

// A value searched by one coordinate of the radar: its step (always
// positive), the direction of the next probe, and the step's image, the
// change of the offset M for a change of the value's magnitude by one step.
struct Coordinate {
  BigInt value;
  BigInt step;
  BigInt stepImage;
  int32_t direction = -1;

  BigInt candidate() const { return BigInt::add(value, withSign(step, direction)); }

  // +1 or -1 as the candidate's magnitude is one step above or below the
  // value's; 0 when the two lie strictly on opposite sides of zero.
  int32_t magnitudeChange(const BigInt& candidate) const {
    const int32_t side = signOf(value) != 0 ? signOf(value) : signOf(candidate);
    if (signOf(value) * signOf(candidate) < 0) return 0;
    return side * direction;
  }
};

// A failed probe: reverse, and cut the step by the divisor (at least one
// unit). The image follows exactly: with step = q * divisor + r, the new
// image is (image - |T| * r) / divisor for an image of |T| * step, and the
// shifted step for the numerator.
void cutNumeratorStep(Coordinate& numerator, int32_t scissorDivisor, int32_t scale) {
  numerator.direction = -numerator.direction;
  numerator.step = BigInt::divSmall(numerator.step, static_cast<uint64_t>(scissorDivisor));
  if (BigInt::isZero(numerator.step)) numerator.step = BigInt::fromInt64(1);
  numerator.stepImage = BigInt::mulPow10(numerator.step, scale);
}

void cutDenominatorStep(Coordinate& denominator, int32_t scissorDivisor,
                        const RadarOffset& offset) {
  denominator.direction = -denominator.direction;
  const uint64_t divisor = static_cast<uint64_t>(scissorDivisor);
  BigInt cut = BigInt::divSmall(denominator.step, divisor);
  if (BigInt::isZero(cut)) {
    denominator.step = BigInt::fromInt64(1);
    denominator.stepImage = offset.targetMagnitude();
    return;
  }
  const BigInt dropped = BigInt::sub(denominator.step, BigInt::mulWord(cut, divisor));
  denominator.stepImage =
      BigInt::divSmall(BigInt::sub(denominator.stepImage, offset.targetTimes(dropped)), divisor);
  denominator.step = std::move(cut);
}

}  // namespace

void runRadar(const std::string& targetText, const std::string& numeratorText,
              const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
              std::string& lockNumerator, std::string& lockDenominator, std::string& lockRatio,
              std::string& lockTarget, std::vector<RadarStep>& radarLog,
              const RadarProgress& progress) {
  const int32_t d = radarDecimalCount(targetText);
  const int32_t scale = std::max(d + 50, 300);
  const int32_t minCycles = 20 - static_cast<int32_t>(std::trunc(static_cast<double>(d) * -1.15));
  const int32_t totalCycles = std::max(cycles, minCycles);
  const int32_t logInterval = std::max(totalCycles / 30, 1);
  const int32_t logDecimals = std::max(d, 65);
  const int32_t lockDecimals = std::max(d, 150);

  const BigInt target = BigInt::parseFixed(targetText, scale);
  Coordinate numerator;
  Coordinate denominator;
  numerator.value = BigInt::parseFixed(numeratorText, scale);
  denominator.value = BigInt::parseFixed(denominatorText, scale);
  if (BigInt::isZero(denominator.value)) denominator.value = scaledInteger(1, scale);

  const RadarOffset offset(target);
  numerator.step = scaledInteger(1, scale - 2);
  numerator.stepImage = BigInt::mulPow10(numerator.step, scale);
  denominator.step = scaledInteger(5, scale - 3);
  denominator.stepImage = offset.targetTimes(denominator.step);
  radarLog.clear();

  auto ratioSign = [](const BigInt& n, const BigInt& d) { return signOf(n) * signOf(d); };
  // The evaluation of the current fraction: its error is the best error E,
  // carried from one cycle to the next, and its ratio feeds the log and lock.
  RadarEvaluation current = offset.evaluate(
      offset.offsetOf(numerator.value, denominator.value, scale), magnitudeOf(denominator.value),
      ratioSign(numerator.value, denominator.value));

  for (int32_t cycle = 1; cycle <= totalCycles; ++cycle) {
    const BigInt denominatorMagnitude = magnitudeOf(denominator.value);
    const StepQuotient numeratorStep = offset.divideStep(numerator.stepImage, denominatorMagnitude);
    for (int32_t moves = 0;;) {
      BigInt candidate = numerator.candidate();
      const int32_t change = numerator.magnitudeChange(candidate);
      const int32_t sign = ratioSign(candidate, denominator.value);
      // Crossing zero changes |N| by other than one step: divide afresh.
      RadarEvaluation probe =
          change != 0 ? offset.moveNumerator(current, change, numerator.stepImage, numeratorStep,
                                             denominatorMagnitude, sign)
                      : offset.evaluate(
                            BigInt::add(current.offset,
                                        BigInt::mulPow10(BigInt::sub(magnitudeOf(candidate),
                                                                     magnitudeOf(numerator.value)),
                                                         scale)),
                            denominatorMagnitude, sign);
      if (BigInt::compareMagnitude(probe.error, current.error) < 0) {
        numerator.value = std::move(candidate);
        current = std::move(probe);
        if (++moves == kMaxMovesPerSweep) break;
      } else {
        cutNumeratorStep(numerator, scissorDivisor, scale);
        break;
      }
    }

    for (int32_t moves = 0;;) {
      BigInt candidate = denominator.candidate();
      if (BigInt::isZero(candidate)) break;
      const int32_t change = denominator.magnitudeChange(candidate);
      BigInt candidateOffset =
          change != 0 ? BigInt::sub(current.offset, withSign(denominator.stepImage, change))
                      : offset.offsetOf(numerator.value, candidate, scale);
      RadarEvaluation probe = offset.evaluate(std::move(candidateOffset), magnitudeOf(candidate),
                                              ratioSign(numerator.value, candidate));
      if (BigInt::compareMagnitude(probe.error, current.error) < 0) {
        denominator.value = std::move(candidate);
        current = std::move(probe);
        if (++moves == kMaxMovesPerSweep) break;
      } else {
        cutDenominatorStep(denominator, scissorDivisor, offset);
        break;
      }
    }

    if (cycle <= 8 || cycle % logInterval == 0 || cycle == totalCycles) {
      const BigInt ratio = offset.ratio(current, ratioSign(numerator.value, denominator.value));
      radarLog.push_back(RadarStep{cycle, BigInt::toFixed(numerator.value, scale, logDecimals),
                                   BigInt::toFixed(denominator.value, scale, logDecimals),
                                   BigInt::toFixed(ratio, scale, logDecimals)});
    }
    if (progress.report != nullptr) progress.report(progress.context, cycle, totalCycles);
  }

  std::string numeratorOut = BigInt::toFixed(numerator.value, scale, lockDecimals);
  std::string denominatorOut = BigInt::toFixed(denominator.value, scale, lockDecimals);
  std::string ratioOut = BigInt::toFixed(
      offset.ratio(current, ratioSign(numerator.value, denominator.value)), scale, lockDecimals);
  std::string targetOut = BigInt::toFixed(target, scale, lockDecimals);
  lockNumerator = std::move(numeratorOut);
  lockDenominator = std::move(denominatorOut);
  lockRatio = std::move(ratioOut);
  lockTarget = std::move(targetOut);
}
