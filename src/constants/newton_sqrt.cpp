/*
 * Refines a square root by the Newton step guess = (guess + radicand / guess) / 2 at a fixed
 * scale, with each division truncated.
 */
#include "constants/constants.h"

namespace {

// Also ends a truncated iteration that alternates between two neighbours.
constexpr int kMaxNewtonIterations = 25;

}  // namespace

BigInt newtonSqrt(const BigInt& radicand, BigInt guess, int32_t scale, int* iterations) {
  int run = 0;
  while (run < kMaxNewtonIterations) {
    ++run;
    const BigInt quotient = BigInt::divScaled(radicand, guess, scale);
    BigInt next = BigInt::divSmall(BigInt::add(guess, quotient), 2);
    if (BigInt::compareMagnitude(next, guess) == 0) break;
    guess = std::move(next);
  }
  // run counts the final unchanged step, or equals the cap when the guess never settled.
  if (iterations != nullptr) *iterations = run;
  return guess;
}
