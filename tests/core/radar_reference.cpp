/*
 * Runs the coordinate search on BigInt values scaled by 10^scale, taking every ratio by a fresh
 * divScaled. Each cycle sweeps the numerator, then the denominator. A probe that strictly lowers
 * the error is kept; the first that does not reverses that coordinate's direction and divides its
 * step. Chosen cycles are logged, and the final pair becomes the lock texts.
 */
#include "core/radar_reference.h"

#include <algorithm>
#include <cmath>

#include "bigint/big_int.h"

namespace {

constexpr int32_t kMaxMovesPerSweep = 10000;

// Characters after the first '.' or ',' of the target as passed; 0 without one.
int32_t radarDecimalCount(const std::string& targetText) {
  const size_t point = targetText.find_first_of(".,");
  if (point == std::string::npos) return 0;
  return static_cast<int32_t>(targetText.size() - point - 1);
}

// scaledInteger(5, scale - 3) is 0.005 in units of 10^-scale.
BigInt scaledInteger(int64_t value, int32_t exponent) {
  return BigInt::mulPow10(BigInt::fromInt64(value), exponent);
}

BigInt magnitude(BigInt value) {
  value.sign = 1;
  return value;
}

// The step is used as a magnitude; the direction alone gives the move its sign.
BigInt withStep(const BigInt& value, int32_t direction, const BigInt& step) {
  BigInt move = step;
  move.sign = direction;
  return BigInt::add(value, move);
}

// |numerator / denominator - target| at the working scale.
BigInt errorOf(const BigInt& numerator, const BigInt& denominator, const BigInt& negTarget,
               int32_t scale) {
  // divScaled truncates, and the pre-negated target turns the difference into a single addition.
  return magnitude(BigInt::add(BigInt::divScaled(numerator, denominator, scale), negTarget));
}

// A cut that would reach zero leaves a step of 1, so later probes still move.
void cutStep(BigInt& step, int32_t& direction, int32_t scissorDivisor) {
  direction = -direction;
  step = BigInt::divSmall(step, static_cast<uint64_t>(scissorDivisor));
  if (BigInt::isZero(step)) step = BigInt::fromInt64(1);
}

}  // namespace

void runRadarReference(const std::string& targetText, const std::string& numeratorText,
                       const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
                       std::string& lockNumerator, std::string& lockDenominator,
                       std::string& lockRatio, std::string& lockTarget,
                       std::vector<RadarStep>& radarLog) {
  const int32_t d = radarDecimalCount(targetText);
  const int32_t scale = std::max(d + 50, 300);
  const int32_t minCycles = 20 - static_cast<int32_t>(std::trunc(static_cast<double>(d) * -1.15));
  const int32_t totalCycles = std::max(cycles, minCycles);
  const int32_t logInterval = std::max(totalCycles / 30, 1);
  const int32_t logDecimals = std::max(d, 65);
  const int32_t lockDecimals = std::max(d, 150);

  const BigInt target = BigInt::parseFixed(targetText, scale);
  BigInt numerator = BigInt::parseFixed(numeratorText, scale);
  BigInt denominator = BigInt::parseFixed(denominatorText, scale);
  if (BigInt::isZero(denominator)) denominator = scaledInteger(1, scale);
  BigInt negTarget = target;
  // Only a nonzero target is negated; a zero keeps its parsed form.
  if (!BigInt::isZero(negTarget)) negTarget.sign = -target.sign;

  BigInt numeratorStep = scaledInteger(1, scale - 2);
  BigInt denominatorStep = scaledInteger(5, scale - 3);
  int32_t numeratorDirection = -1;
  int32_t denominatorDirection = -1;
  radarLog.clear();

  for (int32_t cycle = 1; cycle <= totalCycles; ++cycle) {
    // best is recomputed from the current pair at the start of every cycle.
    BigInt best = errorOf(numerator, denominator, negTarget, scale);

    for (int32_t moves = 0;;) {
      BigInt candidate = withStep(numerator, numeratorDirection, numeratorStep);
      BigInt error = errorOf(candidate, denominator, negTarget, scale);
      // Both errors are non-negative, so comparing magnitudes orders them, and an equal error
      // fails and cuts the step. The move cap ends a sweep with its step and direction unchanged.
      if (BigInt::compareMagnitude(error, best) < 0) {
        numerator = std::move(candidate);
        best = std::move(error);
        if (++moves == kMaxMovesPerSweep) break;
      } else {
        cutStep(numeratorStep, numeratorDirection, scissorDivisor);
        break;
      }
    }

    for (int32_t moves = 0;;) {
      BigInt candidate = withStep(denominator, denominatorDirection, denominatorStep);
      // A denominator probe of exactly 0 ends the sweep with no cut, so the next cycle tries the
      // same move again.
      if (BigInt::isZero(candidate)) break;
      BigInt error = errorOf(numerator, candidate, negTarget, scale);
      if (BigInt::compareMagnitude(error, best) < 0) {
        denominator = std::move(candidate);
        best = std::move(error);
        if (++moves == kMaxMovesPerSweep) break;
      } else {
        cutStep(denominatorStep, denominatorDirection, scissorDivisor);
        break;
      }
    }

    if (cycle <= 8 || cycle % logInterval == 0 || cycle == totalCycles) {
      radarLog.push_back(RadarStep{
          cycle, BigInt::toFixed(numerator, scale, logDecimals),
          BigInt::toFixed(denominator, scale, logDecimals),
          BigInt::toFixed(BigInt::divScaled(numerator, denominator, scale), scale, logDecimals)});
    }
  }

  // All four texts are formatted before any output is assigned, so an exception while formatting
  // leaves every output as it was.
  std::string numeratorOut = BigInt::toFixed(numerator, scale, lockDecimals);
  std::string denominatorOut = BigInt::toFixed(denominator, scale, lockDecimals);
  std::string ratioOut =
      BigInt::toFixed(BigInt::divScaled(numerator, denominator, scale), scale, lockDecimals);
  std::string targetOut = BigInt::toFixed(target, scale, lockDecimals);
  lockNumerator = std::move(numeratorOut);
  lockDenominator = std::move(denominatorOut);
  lockRatio = std::move(ratioOut);
  lockTarget = std::move(targetOut);
}
