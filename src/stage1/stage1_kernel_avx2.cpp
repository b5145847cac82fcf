// The AVX2 form of Stage 1's prefilter: eight denominators per step in two
// vectors of four. The prefilter and its bound are those of stage1_kernel.cpp,
// with r = fl(|q v - n|) from one fma and B from one fused multiply-add. Only
// this file's functions are compiled for AVX2 and FMA; scanDenominators calls
// them only on a processor that has both.

#include "stage1/stage1_kernel.h"

#if VELMORA_AVX2_KERNEL

#include <immintrin.h>

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2,fma")))

struct Prefilter {
  __m256d target;
  __m256d lo;
  __m256d hi;
  __m256d floor;
  __m256d absMask;
  __m256d slope;
};

// Lanes of q (as doubles) that the prefilter lets through, as mask bits.
VELMORA_AVX2 inline int maybeLanes(const Prefilter& pf, __m256d q) {
  const __m256d x = _mm256_mul_pd(q, pf.target);
  const __m256d n = _mm256_round_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256d r = _mm256_and_pd(_mm256_fmsub_pd(q, pf.target, n), pf.absMask);
  const __m256d bound = _mm256_fmadd_pd(q, pf.slope, pf.floor);
  const __m256d ax = _mm256_and_pd(x, pf.absMask);
  const __m256d inRange =
      _mm256_and_pd(_mm256_cmp_pd(ax, pf.lo, _CMP_GE_OQ), _mm256_cmp_pd(ax, pf.hi, _CMP_LE_OQ));
  const __m256d close = _mm256_cmp_pd(r, bound, _CMP_LE_OQ);
  return _mm256_movemask_pd(_mm256_and_pd(inRange, close));
}

}  // namespace

VELMORA_AVX2 int64_t scanDenominatorsAvx2(Stage1Search& search, int64_t first, int64_t last,
                                          std::vector<RangeEntry>& rows) {
  namespace sp = stage1_prefilter;
  Prefilter pf;
  pf.target = _mm256_set1_pd(search.target);
  pf.lo = _mm256_set1_pd(sp::minAbsProduct(search.target));
  pf.hi = _mm256_set1_pd(sp::kMaxAbsProduct);
  pf.floor = _mm256_set1_pd(sp::kBoundFloor);
  pf.absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
  pf.slope = _mm256_set1_pd(sp::slope(search.best, search.target));

  const double q0 = static_cast<double>(first);
  __m256d qLow = _mm256_setr_pd(q0, q0 + 1, q0 + 2, q0 + 3);
  __m256d qHigh = _mm256_add_pd(qLow, _mm256_set1_pd(4.0));
  const __m256d step = _mm256_set1_pd(8.0);
  int64_t q = first;
  for (; last - q >= 7; q += 8) {
    const int lanes = maybeLanes(pf, qLow) | (maybeLanes(pf, qHigh) << 4);
    qLow = _mm256_add_pd(qLow, step);
    qHigh = _mm256_add_pd(qHigh, step);
    if (lanes == 0) continue;
    // In increasing q, as the exact test needs; a lane let through under the
    // older slope is still tested, which is only a wasted test.
    for (int bits = lanes; bits != 0; bits &= bits - 1) {
      const int64_t survivor = q + __builtin_ctz(static_cast<unsigned>(bits));
      testSurvivor(search, survivor, rows);
      if (search.best == 0.0) return survivor + 1;
    }
    pf.slope = _mm256_set1_pd(sp::slope(search.best, search.target));
  }
  if (q > last) return q;
  return scanDenominatorsPortable(search, q, last, rows);
}

#endif
