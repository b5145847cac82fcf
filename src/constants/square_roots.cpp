/*
 * Derives phi and integer square roots from newtonSqrt on fixed-point integers scaled by
 * 10^(digits + 20), cutting the guard digits at the end.
 */
#include "constants/constants.h"

namespace {

BigInt atScale(int64_t n, int32_t scale) {
  return BigInt::mulPow10(BigInt::fromInt64(n), scale);
}

}  // namespace

// The golden ratio (1 + sqrt 5) / 2, sqrt 5 by Newton from the guess 2.
std::string computePhi(int32_t digits) {
  const int32_t scale = digits + 20;
  const BigInt root5 = newtonSqrt(atScale(5, scale), atScale(2, scale), scale);
  const BigInt phi = BigInt::divSmall(BigInt::add(root5, atScale(1, scale)), 2);
  return BigInt::toFixed(phi, scale, digits);
}

std::string computeSqrt(int64_t radicand, int32_t digits) {
  const int32_t scale = digits + 20;
  // From guess 1, the first step gives (1 + radicand) / 2, for example 1.5 when the radicand is 2.
  const BigInt root = newtonSqrt(atScale(radicand, scale), atScale(1, scale), scale);
  return BigInt::toFixed(root, scale, digits);
}
