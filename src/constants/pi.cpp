/*
 * Pi from two scaled arctan series at 20 guard digits, then cut to the requested decimals.
 */
#include "constants/constants.h"

// Machin's formula: pi = 16 arctan(1/5) - 4 arctan(1/239).
std::string computePi(int32_t digits) {
  const int32_t scale = digits + 20;
  const BigInt pi =
      BigInt::sub(arctanInverseScaled(scale, 5, 16), arctanInverseScaled(scale, 239, 4));
  return BigInt::toFixed(pi, scale, digits);
}
