#include "expr/digits_and_bits.h"

#include <cmath>

namespace {

constexpr double kLog2Of10 = 3.321928094887362;
// The double nearest log10(2) is the reciprocal of that nearest log2(10).
constexpr double kLog10Of2 = 1 / kLog2Of10;

}  // namespace

long bitsForDigits(long digits) {
  return static_cast<long>(std::ceil(static_cast<double>(digits) * kLog2Of10));
}

long digitsOfBits(double bits) {
  return static_cast<long>(std::floor(bits * kLog10Of2));
}
