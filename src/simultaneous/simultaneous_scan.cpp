// Best simultaneous approximations by a scan over every denominator.
//
// No continued fraction lists the rows of several targets at once, so every
// q from 1 to the limit is looked at. Looking must cost a few additions per
// target, and deciding must be exact; the two meet in a margin.
//
// The scan. For each target, f_i(q) = frac(q x_i) is carried as a 64-bit
// fixed-point fraction of 1 (units of 2^-64), by f <- f + s_i with
// s_i = floor(frac(x_i) 2^64): the sum wraps modulo 2^64, which is the
// wrap of frac itself, so no step rounds and none branches. The distance of
// q x_i to its nearest integer is d_i(q) = min(f, 2^64 - f) 2^-64: the
// distance on the circle R/Z, which does not care on which side of a wrap f
// has landed, and which changes by at most as much as f does. Every
// K = 2^14 steps f is set again from the exact value, floor(frac(q x_i) 2^64)
// computed with FLINT integers.
//
// The bound. Setting f costs less than 2^-64, and each step adds less than
// 2^-64 (the floor of s_i); after k <= K - 1 steps the carried d~_i is within
// E = (K + 1) 2^-64 < 2^-49 of the true d_i.
//
// The records. The distance measure is D(q) = max_i w_i d_i(q); the error
// measure is D(q)/q, since |p_i/q - x_i| = d_i/q. A q can beat the record R
// (the least measure of the smaller q), or come within 2 delta(q) of it,
// only if D(q) <= T(q), with
//   distance: T(q) = R + 2 q Delta        error: T(q) = q (R + 2 Delta)
// where Delta = max_i w_i r_i for targets known only within radii r_i (0 for
// exact targets) and delta(q) = q Delta for the distance, Delta for the
// error: the largest change of a measure that moving the targets within
// their radii can make (each d_i is 1-Lipschitz on the circle, so w_i d_i
// moves by at most w_i q r_i). The doubles hold R, Delta and the weights
// divided by the largest weight, which leaves T / w_i as it is and keeps
// weights of any size within their range. T grows with q, so over a stretch
// of K steps the scan uses T^, a double above T at the stretch's last q,
// taken from doubles above R and Delta and widened by 1 + 2^-49 for the
// roundings. Each target gets a limit
//   t_i >= (T^ / w_i + E) 2^64 (1 + 2^-50)   (w_i rounded down; the factor
//                                             covers three more roundings),
// or 2^64 - 1 when that passes 2^64: a q is a candidate when every carried
// distance is below its limit. A q that is not one has some d~_i >= t_i, so
// d_i >= t_i 2^-64 - E > T^ / w_i and D(q) > T(q): it is no row, and no row
// for any value of the targets within their radii.
//
// Every candidate is decided with FLINT rationals at the targets' midpoints:
// it is a row when its measure is below R. A row is certain when it stays a
// row and keeps its numerators for every value within the radii: R minus its
// measure exceeds 2 delta(q) (delta only grows with q, so the smaller q move
// by less), and each q(|p_i/q - x_i| + r_i) < 1/2. A candidate that is no row
// by less than 2 delta(q) could become one: the list is then not certified,
// unless its error measure can never fall below the record's (see
// neverBelow). An exact record of 0 ends the scan: nothing is strictly below
// it.
//
// Repeats. With the error measure, q = k r, for r the least common
// denominator of the record's fractions, has the record's fractions while
// k times the record's largest distance stays below 1/2, and so its error,
// exactly: it ties the record and is no row, for any value within the radii.
// Such q pass the threshold (they sit on it), and a target a hair from 1/3
// would make a third of all q candidates; the scan passes over them without
// deciding them (see repeatsRecord).
//
// Two threads. The range is cut in two halves; the second scans with records
// of its own, starting from none, so its candidates are a superset of those
// the whole scan would take. Its rows are then its records that are below the
// first half's last record as well, which is exactly the condition of being
// below every smaller q. A candidate the second half could not decide
// against its own record leaves the list uncertified, which errs on the safe
// side; a record of the second half that is not below the first half's is
// checked against that one as any other candidate.

#include "simultaneous/simultaneous_scan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

#include "flint/thread_caches.h"

namespace {

// Setting f from the exact value costs about a microsecond a target; every
// 2^14 steps it is lost in the scan, and E stays below 2^-49.
constexpr uint64_t kAnchorSteps = uint64_t{1} << 14;
constexpr double kCarried = static_cast<double>(kAnchorSteps + 1) * 0x1p-64;  // E

// fmpz_set_ui is inline and reaches GMP for large values; this goes through
// FLINT's own product instead.
void setUnsigned(fmpz* x, uint64_t v) {
  fmpz_one(x);
  fmpz_mul_ui(x, x, v);
}

double upperDouble(const fmpq* v) {
  ArbBall b;
  arb_set_fmpq(b.get(), v, 128);
  arf_t u;
  arf_init(u);
  arb_get_ubound_arf(u, b.get(), 128);
  const double d = arf_get_d(u, ARF_RND_UP);
  arf_clear(u);
  return d;
}

void absOf(fmpq* out, const fmpq* v) {
  if (fmpq_sgn(v) < 0) {
    fmpq_mul_si(out, v, -1);
  } else {
    fmpq_set(out, v);
  }
}

// What every thread reads: the targets in exact and double form.
struct Prepared {
  const SimultaneousQuery* query = nullptr;
  size_t d = 0;
  std::array<uint64_t, kMaxSimultaneousTargets> step{};  // floor(frac(x_i) 2^64)
  std::array<double, kMaxSimultaneousTargets> weight{};  // w_i, rounded down
  Rational delta;                                        // max_i w_i r_i
  double deltaUp = 0;                                    // Delta / W, from above
  // 1 / W, W the largest weight: the scan's doubles hold the weights and
  // measures divided by it, so that weights of any size (1e-400) stay within
  // the doubles' range; the limits T / w_i are the same.
  Rational unscale;
};

// floor(r 2^64 / b) for 0 <= r < b: a fraction of 1 in fixed point. The
// words are read through FLINT's out-of-line remainders, since fmpz_get_ui
// reaches GMP.
uint64_t fixedFraction(const fmpz* r, const fmpz* b) {
  Integer scaled, quotient, high;
  fmpz_mul_2exp(scaled.get(), r, 64);
  fmpz_fdiv_q(quotient.get(), scaled.get(), b);
  const uint64_t low = fmpz_fdiv_ui(quotient.get(), uint64_t{1} << 32);
  fmpz_fdiv_q_2exp(high.get(), quotient.get(), 32);
  return (static_cast<uint64_t>(fmpz_fdiv_ui(high.get(), uint64_t{1} << 32)) << 32) | low;
}

// frac(q x) in fixed point.
uint64_t fixedFractionOf(const fmpq* x, uint64_t q) {
  Integer qz, product, remainder;
  setUnsigned(qz.get(), q);
  fmpz_mul(product.get(), fmpq_numref(x), qz.get());
  fmpz_fdiv_r(remainder.get(), product.get(), fmpq_denref(x));
  return fixedFraction(remainder.get(), fmpq_denref(x));
}

double lowerDouble(const fmpq* v) {
  ArbBall b;
  arb_set_fmpq(b.get(), v, 128);
  arf_t l;
  arf_init(l);
  arb_get_lbound_arf(l, b.get(), 128);
  const double d = arf_get_d(l, ARF_RND_DOWN);
  arf_clear(l);
  return d;
}

Prepared prepare(const SimultaneousQuery& query) {
  Prepared p;
  p.query = &query;
  p.d = query.targets.size();
  Rational product, largest;
  for (const Rational& w : query.weights) {
    if (fmpq_cmp(w.get(), largest.get()) > 0) fmpq_set(largest.get(), w.get());
  }
  fmpq_inv(p.unscale.get(), largest.get());
  for (size_t i = 0; i < p.d; ++i) {
    p.step[i] = fixedFractionOf(query.targets[i].mid.get(), 1);
    fmpq_mul(product.get(), query.weights[i].get(), p.unscale.get());
    p.weight[i] = lowerDouble(product.get());
    fmpq_mul(product.get(), query.weights[i].get(), query.targets[i].radius.get());
    if (fmpq_cmp(product.get(), p.delta.get()) > 0) fmpq_set(p.delta.get(), product.get());
  }
  fmpq_mul(product.get(), p.delta.get(), p.unscale.get());
  p.deltaUp = upperDouble(product.get());
  return p;
}

// The limit of each target's carried distance over a stretch whose
// threshold is at most `threshold`.
void fixedLimits(const Prepared& p, double threshold, uint64_t* limit) {
  for (size_t i = 0; i < p.d; ++i) {
    const double u = (threshold / p.weight[i] + kCarried) * 0x1p64 * (1.0 + 0x1p-50);
    limit[i] = !(u < 0x1p64) ? ~uint64_t{0} : static_cast<uint64_t>(std::ceil(u));
  }
}

// The row q would be at the midpoints: numerators, errors and measure.
SimultaneousRow evaluate(const Prepared& p, uint64_t q, bool& numeratorsFixed) {
  SimultaneousRow row;
  row.den = q;
  row.nums.resize(p.d);
  row.errors.resize(p.d);
  Integer qz, twice, sum, twoDen;
  setUnsigned(qz.get(), q);
  Rational scaled, weighted, absolute, bound;
  numeratorsFixed = true;
  for (size_t i = 0; i < p.d; ++i) {
    const SimultaneousTarget& t = p.query->targets[i];
    fmpq_mul_fmpz(scaled.get(), t.mid.get(), qz.get());
    // p = floor((2n + d) / 2d) for n >= 0, and its mirror below 0.
    const bool negative = fmpq_sgn(scaled.get()) < 0;
    fmpz_mul_si(twice.get(), fmpq_numref(scaled.get()), negative ? -2 : 2);
    fmpz_add(sum.get(), twice.get(), fmpq_denref(scaled.get()));
    fmpz_mul_ui(twoDen.get(), fmpq_denref(scaled.get()), 2);
    fmpz_fdiv_q(row.nums[i].get(), sum.get(), twoDen.get());
    if (negative) setNegated(row.nums[i].get(), row.nums[i].get());
    // p/q - x = (p - q x) / q.
    fmpq_sub_fmpz(scaled.get(), scaled.get(), row.nums[i].get());
    fmpq_div_fmpz(row.errors[i].get(), scaled.get(), qz.get());
    fmpq_mul_si(row.errors[i].get(), row.errors[i].get(), -1);
    absOf(absolute.get(), row.errors[i].get());
    fmpq_mul(weighted.get(), absolute.get(), p.query->weights[i].get());
    if (fmpq_cmp(weighted.get(), row.measure.get()) > 0)
      fmpq_set(row.measure.get(), weighted.get());
    // 2q (|e_i| + r_i) < 1: no value within the radius reaches a half.
    if (!fmpq_is_zero(t.radius.get())) {
      fmpq_add(bound.get(), absolute.get(), t.radius.get());
      fmpq_mul_ui(bound.get(), bound.get(), 2 * q);
      if (fmpq_cmp_ui(bound.get(), 1) >= 0) numeratorsFixed = false;
    }
  }
  if (p.query->measure == SimultaneousMeasure::kDistance) {
    fmpq_mul_fmpz(row.measure.get(), row.measure.get(), qz.get());
  }
  return row;
}

// 2 delta(q): twice the most a measure at q moves within the radii.
void twiceDelta(const Prepared& p, uint64_t q, fmpq* out) {
  fmpq_mul_ui(out, p.delta.get(), 2);
  if (p.query->measure == SimultaneousMeasure::kDistance) fmpq_mul_ui(out, out, q);
}

// Whether a - b > c, exactly.
bool exceeds(const fmpq* a, const fmpq* b, const fmpq* c) {
  Rational gap;
  fmpq_sub(gap.get(), a, b);
  return fmpq_cmp(gap.get(), c) > 0;
}

// Whether the error measure of `row` is at least that of `record` for every
// value within the radii. A coordinate in which both have the same fraction
// (as 2q often has q's) has the same error for every value, and so never
// makes the record's measure the larger; every other coordinate of the
// record must stay below the row's measure however the targets move, each
// side by at most Delta.
bool neverBelow(const Prepared& p, const SimultaneousRow& row, const SimultaneousRow& record) {
  Integer left, right;
  Rational weighted, absolute, twoDelta;
  twiceDelta(p, row.den, twoDelta.get());
  for (size_t i = 0; i < row.nums.size(); ++i) {
    fmpz_mul_ui(left.get(), row.nums[i].get(), record.den);
    fmpz_mul_ui(right.get(), record.nums[i].get(), row.den);
    if (fmpz_equal(left.get(), right.get())) continue;
    absOf(absolute.get(), record.errors[i].get());
    fmpq_mul(weighted.get(), absolute.get(), p.query->weights[i].get());
    Rational gap;
    fmpq_sub(gap.get(), row.measure.get(), weighted.get());
    if (fmpq_cmp(gap.get(), twoDelta.get()) < 0) return false;
  }
  return true;
}

// A non-row whose measure is within 2 delta(q) of the record's could be a
// row for some value within the radii.
bool couldBeRow(const Prepared& p, const SimultaneousRow& row, const SimultaneousRow& record) {
  Rational twoDelta;
  twiceDelta(p, row.den, twoDelta.get());
  if (exceeds(row.measure.get(), record.measure.get(), twoDelta.get())) return false;
  return p.query->measure != SimultaneousMeasure::kError || !neverBelow(p, row, record);
}

// The first q from `q` to `end` whose carried distances are all below their
// limits, or end + 1; f holds frac(q x_i) on entry and that of the q
// returned (when it is at most end) on exit. The k-th q on is f + k s_i
// modulo 2^64, the same sum as k additions; reading it so, each q needs no
// value of the one before, and most are dismissed on the first target alone.
// A fixed count of targets lets the compiler keep them in registers.
//
// The multiples k r, up to k = `multiples`, of the least common denominator
// r of the record's fractions are passed over: their fractions are the
// record's (see repeatsRecord), so their error measure is the record's for
// every value of the targets, and none of them is a row. A target close to
// a simple fraction (0.3333333333) makes every third q such a candidate,
// and deciding each on rationals would cost more than the scan.
template <size_t D>
uint64_t nextCandidate(uint64_t* f, const uint64_t* steps, const uint64_t* limits, uint64_t q,
                       uint64_t end, uint64_t r, uint64_t multiples) {
  uint64_t base[D], step[D], limit[D];
  for (size_t i = 0; i < D; ++i) {
    base[i] = f[i];
    step[i] = steps[i];
    limit[i] = limits[i];
  }
  auto far = [&](size_t i, uint64_t k) {
    const uint64_t frac = base[i] + k * step[i];
    return std::min(frac, 0 - frac) >= limit[i];
  };
  const uint64_t count = end - q;
  for (uint64_t k = 0;; ++k) {
    if (!far(0, k)) {
      bool any = false;
      for (size_t i = 1; i < D; ++i) any |= far(i, k);
      if (!any && !(r != 0 && (q + k) % r == 0 && (q + k) / r <= multiples)) {
        for (size_t i = 0; i < D; ++i) f[i] = base[i] + k * step[i];
        return q + k;
      }
    }
    if (k == count) return end + 1;
  }
}

using Kernel = uint64_t (*)(uint64_t*, const uint64_t*, const uint64_t*, uint64_t, uint64_t,
                            uint64_t, uint64_t);

template <size_t... D>
constexpr std::array<Kernel, sizeof...(D)> kernels(std::index_sequence<D...>) {
  return {&nextCandidate<D + 1>...};
}

// nextCandidate for 1 .. 16 targets.
constexpr auto kKernels = kernels(std::make_index_sequence<kMaxSimultaneousTargets>{});

// The q whose fractions are those of a row, for every value of the
// targets. The row's fractions p_i/q, in lowest terms, share a least
// denominator r (q itself, or a divisor of it when every p_i and q have a
// common factor, as the second half's own records often do). With
// m = r max_i (|p_i/q - x_i| + r_i), k r x_i lies within k m < 1/2 of
// k r p_i / q, which is so its nearest integer: p_i(k r) / (k r) = p_i / q.
// Sets r and the largest such k (0 when there is no k >= 2).
void repeatsRecord(const Prepared& p, const SimultaneousRow& row, uint64_t& r, uint64_t& count) {
  Rational absolute, largest, fraction, scaled;
  Integer qz, common;
  setUnsigned(qz.get(), row.den);
  fmpz_one(common.get());
  for (size_t i = 0; i < p.d; ++i) {
    fmpq_set_fmpz_frac(fraction.get(), row.nums[i].get(), qz.get());
    fmpz_lcm(common.get(), common.get(), fmpq_denref(fraction.get()));
    absOf(absolute.get(), row.errors[i].get());
    fmpq_add(absolute.get(), absolute.get(), p.query->targets[i].radius.get());
    if (fmpq_cmp(absolute.get(), largest.get()) > 0) fmpq_set(largest.get(), absolute.get());
  }
  fmpq_mul_fmpz(scaled.get(), largest.get(), common.get());  // m
  r = fmpz_fdiv_ui(common.get(), ~uint64_t{0});              // r <= q < 2^64 - 1
  count = 0;
  if (fmpq_is_zero(scaled.get())) return;
  // k m < 1/2 for k <= 1 / (2 m) (1 - 2^-50), m read from above.
  const double k = std::floor(0.5 / upperDouble(scaled.get()) * (1.0 - 0x1p-50));
  count = k >= 0x1p63 ? uint64_t{1} << 63 : static_cast<uint64_t>(std::max(0.0, k));
  if (count < 2) count = 0;
}

struct Half {
  std::vector<SimultaneousRow> rows;  // records within the half, in order
  bool ambiguous = false;
};

void scanRange(const Prepared& p, uint64_t low, uint64_t high, Half& half) {
  const size_t d = p.d;
  const bool distance = p.query->measure == SimultaneousMeasure::kDistance;
  const bool exactTargets = fmpq_is_zero(p.delta.get());
  const Kernel kernel = kKernels[d - 1];
  constexpr double kWiden = 1.0 + 0x1p-49;
  double recordUp = std::numeric_limits<double>::infinity();
  const Rational* record = nullptr;
  Rational twoDelta;
  std::array<uint64_t, kMaxSimultaneousTargets> f{}, limit{};
  uint64_t repeatDen = 0, repeats = 0;  // the multiples the kernel passes over

  for (uint64_t q0 = low; q0 <= high;) {
    for (size_t i = 0; i < d; ++i) f[i] = fixedFractionOf(p.query->targets[i].mid.get(), q0);
    const uint64_t end = std::min(high, q0 + (kAnchorSteps - 1));
    const double last = static_cast<double>(end);
    auto setLimits = [&] {
      const double threshold =
          distance ? recordUp + 2 * p.deltaUp * last : (recordUp + 2 * p.deltaUp) * last;
      fixedLimits(p, threshold * kWiden, limit.data());
    };
    setLimits();
    for (uint64_t q = q0;;) {
      q = kernel(f.data(), p.step.data(), limit.data(), q, end, repeatDen, repeats);
      if (q > end) break;
      bool fixed = true;
      SimultaneousRow row = evaluate(p, q, fixed);
      if (record == nullptr || fmpq_cmp(row.measure.get(), record->get()) < 0) {
        if (record != nullptr && !exactTargets) {
          twiceDelta(p, q, twoDelta.get());
          row.certain = fixed && exceeds(record->get(), row.measure.get(), twoDelta.get());
        } else {
          row.certain = fixed;
        }
        half.rows.push_back(std::move(row));
        record = &half.rows.back().measure;
        Rational scaledRecord;
        fmpq_mul(scaledRecord.get(), record->get(), p.unscale.get());
        recordUp = upperDouble(scaledRecord.get());
        setLimits();
        if (!distance) repeatsRecord(p, half.rows.back(), repeatDen, repeats);
        if (exactTargets && fmpq_is_zero(record->get())) return;
      } else if (!exactTargets && couldBeRow(p, row, half.rows.back())) {
        half.ambiguous = true;
      }
      if (q == end) break;
      for (size_t i = 0; i < d; ++i) f[i] += p.step[i];
      ++q;
    }
    q0 = end + 1;
    if (end == high) break;
  }
}

}  // namespace

SimultaneousResult simultaneousRows(const SimultaneousQuery& query) {
  const Prepared p = prepare(query);
  SimultaneousResult result;
  const uint64_t n = query.maxDen;
  if (query.threads < 2 || n < query.splitAbove || n < 2) {
    Half whole;
    scanRange(p, 1, n, whole);
    result.rows = std::move(whole.rows);
    result.certified = !whole.ambiguous;
  } else {
    Half first, second;
    const uint64_t middle = n / 2;
    std::thread worker([&] {
      scanRange(p, middle + 1, n, second);
      releaseThreadArithmeticCaches();
    });
    scanRange(p, 1, middle, first);
    worker.join();
    result.rows = std::move(first.rows);
    result.certified = !first.ambiguous && !second.ambiguous;
    const SimultaneousRow best = result.rows.back();
    const bool exactTargets = fmpq_is_zero(p.delta.get());
    Rational twoDelta;
    for (SimultaneousRow& row : second.rows) {
      if (!exactTargets) twiceDelta(p, row.den, twoDelta.get());
      if (fmpq_cmp(row.measure.get(), best.measure.get()) < 0) {
        if (!exactTargets) {
          row.certain =
              row.certain && exceeds(best.measure.get(), row.measure.get(), twoDelta.get());
        }
        result.rows.push_back(std::move(row));
      } else if (!exactTargets && couldBeRow(p, row, best)) {
        result.certified = false;
      }
    }
  }
  for (const SimultaneousRow& row : result.rows) result.certified = result.certified && row.certain;
  return result;
}
