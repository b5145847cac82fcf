#include "stage1/stage1_kernel.h"

#include <algorithm>

// Stage 1's fast kernel: the denominators q = first..last tested in order,
// with exactly the rows of testDenominator applied to each q, at a fraction
// of its cost.
//
// The problem. For each q the exact test computes, in double precision,
//     x = fl(q v),  p = llround(x),  ratio = fl(p / q),  err = fl(|ratio - v|)
// and accepts q when x rounds into 64 bits, p != 0 (unless v == 0) and
// err < best, the strictly smaller error that every acceptance lowers.
// Acceptances are rare: after a few hundred denominators almost every q
// misses best by orders of magnitude. Yet each q pays a division and a call
// to llround.
//
// The prefilter. With one multiplication, one rounding to an integer and one
// multiply-add per q, and no division, it computes
//     n = rint(x)                       a nearest integer of x (ties to even)
//     r = |x - n|, or r = fl(|q v - n|) with one fma
//     B = fl(q K + 2^-50)               K = fl(fl(best (1 + 2^-48)) + fl(|v| 2^-50))
// and says "maybe" when
//     lo <= |x| <= 2^63  and  r <= B,   lo = 1/2 if v != 0, else 0.
// A "maybe" goes to the exact test, unchanged; a "no" skips q. The rows are
// therefore the exact test's own, provided the prefilter never says "no" to a
// q that the exact test accepts. That is the bound below. K changes only when
// best does, so it is recomputed after an acceptance; a kernel may keep an
// older, larger K for a few q, which only says "maybe" more often.
//
// The bound. Let u = 2^-53, the unit roundoff, and h = |q v - x|, the error
// of the rounded product, h <= u |x|. Suppose the exact test accepts q.
//   (a) Range. llround(x) is defined only for -2^63 <= x < 2^63, and p != 0
//       means |x| >= 1/2 (llround(0.5) = 1, anything smaller in magnitude
//       rounds to 0). So lo <= |x| <= 2^63; and when v != 0, x is a normal
//       number, so h <= u |x| holds (when v == 0, x = 0 and h = 0).
//   (b) From err to the real distance. ratio = (p/q)(1 + d), |d| <= u, and
//       err >= (1 - u) |ratio - v| (a difference of two doubles that falls
//       below the normal range is exact). So err < best (strict) gives
//           |p - q v| < q best / (1 - u) + u |p|.                         (1)
//   (c) From r to the real distance. p and n are both nearest integers of x:
//       they differ only when x is a half-integer, where llround goes away
//       from zero and rint to even. So |x - p| = |x - n|.
//       If r = |x - n| (rounded or exact): |q v - p| >= |x - p| - h
//       >= r / (1 + u) - h.
//       If r = fl(|q v - n|): for n = p, |q v - p| >= r / (1 + u); for n != p,
//       |x - p| = |x - n| = 1/2, so |q v - p| >= 1/2 - h while
//       |q v - n| <= 1/2 + h. In every case
//           |q v - p| >= r / (1 + u) - 2h.                                (2)
//   (d) From (1) and (2), with |p| <= |x| + 1/2 and |x| <= (1 + u) q |v|:
//           r < (1 + u)/(1 - u) q best + (1 + u) u (3 |x| + 1/2)
//             <= (1 + 3u) q best + 3u (1 + 3u) q |v| + u.                  (3)
//   (e) B is at least the right side of (3). A rounded sum or product of
//       non-negative numbers loses at most a factor (1 - u), and B takes at
//       most four such roundings (two in K, the product and the sum; a fused
//       q K + 2^-50 takes one fewer), so
//           B >= (1 - u)^4 (1 + 2^-48) q best + (1 - u)^4 2^-50 q |v| + (1 - u) 2^-50,
//       where (1 - u)^4 (1 + 2^-48) >= (1 - 4u)(1 + 32u) >= 1 + 3u,
//       (1 - u)^4 2^-50 = 8u (1 - u)^4 >= 3u (1 + 3u), and (1 - u) 2^-50 >= 7u.
//       So r < B: the prefilter says "maybe".
// The comparisons. The exact test's "err < best" is strict, which (1) keeps;
// the prefilter's "r <= B" is not, so even r equal to the bound is a "maybe".
// The threshold's "err <= threshold" plays no part here: it only decides
// whether an accepted q becomes a row, after the exact test has accepted it
// and lowered best, so every improvement, listed or not, still goes through
// the exact test and best falls exactly as it does one q at a time.
// Subnormal intermediate values (a tiny best, |v| or r) add absolute errors
// of at most 2^-1074 each, which the surplus of 6u in the last term of (e)
// covers many times over. A NaN in x or r fails every comparison, and the
// exact test never accepts such a q either. The bound uses q as a double, so
// q must be exact: q < 2^52 (kMaxKernelDenominator).
//
// How much it lets through. r spreads evenly over [0, 1/2] for most q, so
// about 2B of all denominators are tested exactly: for pi near q = 2e9, with
// best down to one unit in the last place (4.4e-16), that is about one q in
// 10^5. Only when q |v| nears 2^50 does B approach 1/2 and the prefilter stop
// helping: the double product itself then carries no fractional digits.

namespace {

using Kernel = int64_t (*)(Stage1Search&, int64_t, int64_t, std::vector<RangeEntry>&);

Kernel fastestKernel() {
#if VELMORA_AVX2_KERNEL
  if (avx2KernelUsable()) return scanDenominatorsAvx2;
#endif
  return scanDenominatorsPortable;
}

}  // namespace

bool avx2KernelUsable() {
#if VELMORA_AVX2_KERNEL
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

void testSurvivor(Stage1Search& search, int64_t q, std::vector<RangeEntry>& rows) {
  RangeEntry row;
  if (testDenominator(search, q, row)) rows.push_back(row);
}

int64_t scanDenominatorsPortable(Stage1Search& search, int64_t first, int64_t last,
                                 std::vector<RangeEntry>& rows) {
  namespace pf = stage1_prefilter;
  const double target = search.target;
  const double lo = pf::minAbsProduct(target);
  double slope = pf::slope(search.best, target);
  for (int64_t q = first; q <= last; ++q) {
    const double qd = static_cast<double>(q);
    const double x = qd * target;
    const double ax = std::fabs(x);
    const double r = std::fabs(x - std::rint(x));
    const bool maybe =
        (ax >= lo) & (ax <= pf::kMaxAbsProduct) & (r <= qd * slope + pf::kBoundFloor);
    if (!maybe) continue;
    testSurvivor(search, q, rows);
    if (search.best == 0.0) return q + 1;
    slope = pf::slope(search.best, target);
  }
  return last + 1;
}

int64_t scanDenominators(Stage1Search& search, int64_t first, int64_t last,
                         std::vector<RangeEntry>& rows) {
  static const Kernel kernel = fastestKernel();
  if (search.best == 0.0) return first;
  int64_t q = first;
  const int64_t kernelLast = std::min(last, kMaxKernelDenominator - 1);
  if (q <= kernelLast) q = kernel(search, q, kernelLast, rows);
  // Denominators beyond 2^52, which no scan reaches in practice, one by one.
  for (; q <= last && search.best != 0.0; ++q) testSurvivor(search, q, rows);
  return q;
}
