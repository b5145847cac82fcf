#include "constants/constants.h"

// Every quotient is truncated; the factor k rides inside the running term so
// that one series yields 16 arctan(1/5) or 4 arctan(1/239) directly.
BigInt arctanInverseScaled(int32_t scale, uint64_t x, uint64_t k) {
  BigInt term =
      BigInt::divSmall(BigInt::mulSmall(BigInt::mulPow10(BigInt::fromInt64(1), scale), k), x);
  BigInt sum = term;
  const uint64_t xSquared = x * x;
  bool subtract = true;
  for (uint64_t c = 3;; c += 2) {
    term = BigInt::divSmall(term, xSquared);
    if (BigInt::isZero(term)) break;
    const BigInt summand = BigInt::divSmall(term, c);
    if (BigInt::isZero(summand)) break;
    sum = subtract ? BigInt::sub(sum, summand) : BigInt::add(sum, summand);
    subtract = !subtract;
  }
  return sum;
}
