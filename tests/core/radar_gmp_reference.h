/*
 * Replays the stage 2 coordinate search on GMP integers that hold every value times 10^scale.
 * runRadarGmp reads the three texts through parseInto, then runs each cycle as a numerator sweep
 * followed by a denominator sweep. A probe one step away is kept while it strictly lowers the
 * error of the truncated ratio. The first probe that does not reverses that coordinate's direction
 * and divides its step by scissorDivisor. Chosen cycles and the final lock are written as text by
 * formatFixed.
 */
#pragma once

// Stage 2 written as plainly as its rules read, on GMP integers: a fresh
// truncated division for every ratio. The tests hold the fast runRadar to it
// character by character, and the benchmark measures against it. Header only,
// so that both link it without a library of its own.

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bigint/big_int.h"
#include "stage2/radar.h"

namespace radar_gmp {

// Owns one mpz_t, initialised on construction and cleared on destruction; copying is deleted so
// that no value is cleared twice.
class Mpz {
 public:
  Mpz() { mpz_init(value_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  ~Mpz() { mpz_clear(value_); }
  mpz_ptr get() { return value_; }
  // The implicit conversion lets an Mpz go straight into GMP calls; mpz_sgn is a macro that reads
  // through its argument as a pointer, so calls to it use get() instead.
  operator mpz_ptr() { return value_; }

 private:
  mpz_t value_;
};

// The texts are read by BigInt::parseFixed (the rules of the input fields),
// then handed over digit for digit.
inline void parseInto(mpz_ptr out, const std::string& text, int32_t scale) {
  // toFixed with `scale` decimals writes every digit of the scaled value, so dropping the point
  // leaves the integer value * 10^scale: "1.5" at scale 3 becomes "1.500", then 1500.
  std::string digits = BigInt::toFixed(BigInt::parseFixed(text, scale), scale, scale);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  mpz_set_str(out, digits.c_str(), 10);
}

// "-"?, integer digits, ".", `decimals` fraction digits, cut not rounded.
inline std::string formatFixed(mpz_ptr value, int32_t scale, int32_t decimals) {
  std::vector<char> buffer(mpz_sizeinbase(value, 10) + 2);
  mpz_get_str(buffer.data(), 10, value);
  std::string digits(buffer.data());
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  // Left-pad so that at least one integer digit remains: the value 5 at scale 3 becomes "0005",
  // which is read as "0.005".
  if (digits.size() <= static_cast<size_t>(scale)) {
    digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
  }
  const size_t integerLength = digits.size() - static_cast<size_t>(scale);
  std::string text;
  if (negative) text.push_back('-');
  text.append(digits, 0, integerLength);
  text.push_back('.');
  text.append(digits, integerLength, static_cast<size_t>(std::min(decimals, scale)));
  return text;
}

inline void runRadarGmp(const std::string& targetText, const std::string& numeratorText,
                        const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
                        std::string& lockNumerator, std::string& lockDenominator,
                        std::string& lockRatio, std::string& lockTarget,
                        std::vector<RadarStep>& radarLog) {
  const size_t point = targetText.find_first_of(".,");
  const int32_t d =
      point == std::string::npos ? 0 : static_cast<int32_t>(targetText.size() - point - 1);
  // The working scale is 50 decimals past the target's and never below 300; d = 260 gives 310.
  const int32_t scale = std::max(d + 50, 300);
  // Subtracting the truncated d * -1.15 adds trunc(1.15 d): d = 120 gives 20 + 138 = 158 cycles,
  // and d = 0 gives 20.
  const int32_t minCycles = 20 - static_cast<int32_t>(std::trunc(static_cast<double>(d) * -1.15));
  const int32_t totalCycles = std::max(cycles, minCycles);
  // After the first 8 cycles, rows come every totalCycles / 30 cycles, so there are about 30 of
  // them; 158 cycles log every 5th.
  const int32_t logInterval = std::max(totalCycles / 30, 1);
  const int32_t logDecimals = std::max(d, 65);
  const int32_t lockDecimals = std::max(d, 150);

  Mpz target, numerator, denominator, unit, numeratorStep, denominatorStep;
  Mpz candidate, ratio, error, best, scaled;
  parseInto(target, targetText, scale);
  parseInto(numerator, numeratorText, scale);
  parseInto(denominator, denominatorText, scale);
  mpz_ui_pow_ui(unit, 10, static_cast<unsigned long>(scale));
  if (mpz_sgn(denominator.get()) == 0) mpz_set(denominator, unit);
  mpz_ui_pow_ui(numeratorStep, 10, static_cast<unsigned long>(scale - 2));
  mpz_ui_pow_ui(denominatorStep, 10, static_cast<unsigned long>(scale - 3));
  mpz_mul_ui(denominatorStep, denominatorStep, 5);
  int numeratorDirection = -1;
  int denominatorDirection = -1;
  radarLog.clear();

  // error = |trunc(n * 10^S / d) - T|
  auto errorOf = [&](mpz_ptr out, mpz_ptr n, mpz_ptr d) {
    mpz_mul(scaled, n, unit);
    mpz_tdiv_q(out, scaled, d);
    mpz_sub(out, out, target);
    mpz_abs(out, out);
  };
  auto step = [](mpz_ptr out, mpz_ptr value, int direction, mpz_ptr size) {
    if (direction > 0) {
      mpz_add(out, value, size);
    } else {
      mpz_sub(out, value, size);
    }
  };
  // A failed probe reverses the direction and shrinks the step by integer division. The step never
  // falls below one unit of 10^-scale, so later sweeps still move.
  auto cut = [&](int& direction, mpz_ptr size) {
    direction = -direction;
    mpz_tdiv_q_ui(size, size, static_cast<unsigned long>(scissorDivisor));
    if (mpz_sgn(size) == 0) mpz_set_ui(size, 1);
  };

  for (int32_t cycle = 1; cycle <= totalCycles; ++cycle) {
    errorOf(best, numerator, denominator);
    for (int moves = 0;;) {
      step(candidate, numerator, numeratorDirection, numeratorStep);
      errorOf(error, candidate, denominator);
      // Only a strictly smaller error is accepted, and a tie cuts the step. After 10000 accepted
      // moves the sweep ends with its direction and step unchanged.
      if (mpz_cmp(error, best) < 0) {
        mpz_set(numerator, candidate);
        mpz_set(best, error);
        if (++moves == 10000) break;
      } else {
        cut(numeratorDirection, numeratorStep);
        break;
      }
    }
    for (int moves = 0;;) {
      step(candidate, denominator, denominatorDirection, denominatorStep);
      // A probe that would make the denominator exactly 0 ends the sweep without a cut, so the
      // next cycle tries the same move again.
      if (mpz_sgn(candidate.get()) == 0) break;
      errorOf(error, numerator, candidate);
      if (mpz_cmp(error, best) < 0) {
        mpz_set(denominator, candidate);
        mpz_set(best, error);
        if (++moves == 10000) break;
      } else {
        cut(denominatorDirection, denominatorStep);
        break;
      }
    }
    if (cycle <= 8 || cycle % logInterval == 0 || cycle == totalCycles) {
      mpz_mul(scaled, numerator, unit);
      mpz_tdiv_q(ratio, scaled, denominator);
      radarLog.push_back(RadarStep{
          cycle, formatFixed(numerator, scale, logDecimals),
          formatFixed(denominator, scale, logDecimals), formatFixed(ratio, scale, logDecimals),
          formatFixed(numeratorStep, scale, scale), formatFixed(denominatorStep, scale, scale)});
    }
  }
  mpz_mul(scaled, numerator, unit);
  mpz_tdiv_q(ratio, scaled, denominator);
  lockNumerator = formatFixed(numerator, scale, lockDecimals);
  lockDenominator = formatFixed(denominator, scale, lockDecimals);
  lockRatio = formatFixed(ratio, scale, lockDecimals);
  lockTarget = formatFixed(target, scale, lockDecimals);
}

}  // namespace radar_gmp
