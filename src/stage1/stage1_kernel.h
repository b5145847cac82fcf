#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "stage1/range_entry.h"
#include "stage1/stage1_scan.h"

// Tests the denominators first..last in increasing order against `search`,
// with the rows and the final search.best that testDenominator one by one
// would give, and appends each row to `rows`. Stops at an exact hit
// (search.best == 0): no later denominator can then improve. Returns the
// first denominator not tried: last + 1, the one after the exact hit, or
// `first` when search.best is 0 already. first >= 1.
int64_t scanDenominators(Stage1Search& search, int64_t first, int64_t last,
                         std::vector<RangeEntry>& rows);

// The kernels behind scanDenominators, for the tests that hold each of them
// against the plain loop. Both need last < kMaxKernelDenominator (every q and
// q + 8 exact as a double) and search.best > 0.
inline constexpr int64_t kMaxKernelDenominator = int64_t{1} << 52;
int64_t scanDenominatorsPortable(Stage1Search& search, int64_t first, int64_t last,
                                 std::vector<RangeEntry>& rows);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORA_AVX2_KERNEL 1
int64_t scanDenominatorsAvx2(Stage1Search& search, int64_t first, int64_t last,
                             std::vector<RangeEntry>& rows);
#endif
// True when this processor runs the AVX2 kernel (AVX2 and FMA).
bool avx2KernelUsable();

// The prefilter's constants and slope, shared by the kernels; the file
// comment of stage1_kernel.cpp derives them.
namespace stage1_prefilter {

// B = q * slope + kBoundFloor bounds the distance from q v to an integer.
inline constexpr double kBoundFloor = 0x1p-50;
inline constexpr double kBestFactor = 1.0 + 0x1p-48;
inline constexpr double kTargetFactor = 0x1p-50;
// |x| above this cannot round into 64 bits.
inline constexpr double kMaxAbsProduct = 0x1p63;

inline double slope(double best, double target) {
  return best * kBestFactor + std::fabs(target) * kTargetFactor;
}

// Below this |x| the numerator rounds to 0, which only a zero target admits.
inline double minAbsProduct(double target) {
  return target != 0.0 ? 0.5 : 0.0;
}

}  // namespace stage1_prefilter

// The exact test for a denominator the prefilter let through; a row goes to `rows`.
void testSurvivor(Stage1Search& search, int64_t q, std::vector<RangeEntry>& rows);
