#include "constants/constants.h"

// e = sum of 1/c!, each term the previous one divided by c, truncated.
std::string computeE(int32_t digits) {
  const int32_t scale = digits + 20;
  BigInt term = BigInt::mulPow10(BigInt::fromInt64(1), scale);
  BigInt sum = term;
  for (uint64_t c = 1;; ++c) {
    term = BigInt::divSmall(term, c);
    if (BigInt::isZero(term)) break;
    sum = BigInt::add(sum, term);
  }
  return BigInt::toFixed(sum, scale, digits);
}
