// Best simultaneous approximations by a scan over every denominator.
//
// No continued fraction lists the rows of several targets at once, so every
// q from 1 to the limit is looked at. Looking must cost a few additions per
// target, and deciding must be exact; the two meet in a margin.
//
// The scan. For each target, f_i(q) = frac(q x_i) is carried in a double by
// f <- f + x~_i, then f <- f - 1 when f >= 1, where x~_i is the double
// nearest frac(x_i). The distance of q x_i to its nearest integer is
// d_i(q) = min(f, 1 - f): the distance on the circle R/Z, which does not care
// on which side of a wrap f has landed, and which changes by at most as much
// as f does. Every K = 1024 steps f is set again from the exact value
// (q x_i mod 1, computed with FLINT integers and rounded once).
//
// The bound. Let E be the distance on the circle between the carried f and
// the true frac(q x_i). Setting f from the exact value costs at most 2^-54
// (rounding to nearest in [0, 1], plus Arb's 128-bit quotient, far below).
// One step adds |x~_i - frac(x_i)| <= 2^-54 and the rounding of a sum in
// [0, 2), at most 2^-53; subtracting 1 from f in [1, 2) is exact (Sterbenz),
// and so is 1 - f for f in [1/2, 1]: when f < 1/2 the minimum is f itself.
// After k <= K - 1 steps, E <= 2^-54 + k (2^-54 + 2^-53) < (K + 1) 2^-52.
// The weight w~_i is the double nearest w_i (relative error below 2^-53),
// and the product is rounded once more; with d_i <= 1/2,
//   |fl(w~_i d~_i) - w_i d_i| <= W E + W (1/2 + E) 3 2^-53 < W (K + 3) 2^-51
// where W is an upper bound of every weight. The maximum over i keeps that
// bound, so the scanned D~(q) = max_i fl(w~_i d~_i) is within
// M = W (K + 3) 2^-51 of the exact D(q) = max_i w_i d_i(q).
//
// The records. The distance measure is D(q); the error measure is D(q)/q,
// since |p_i/q - x_i| = d_i/q. A q can beat the record R (the least measure
// of the smaller q), or come within 2 delta(q) of it, only when it is taken
// as a candidate:
//   D~(q) < (A + B q)(1 + 2^-49),   distance: A = R^ + M, B = 2 Delta^
//                                   error:    A = M,      B = R^ + 2 Delta^
// with R^ a double above R, and Delta^ one above Delta = max_i w_i r_i for
// targets known only within radii r_i (0 for exact targets). The factor
// 1 + 2^-49 covers the rounding of A + B q. A q that is not a candidate has
// D(q) > D~(q) - M >= R + 2 delta(q) (times q for the error measure), with
// delta(q) = q Delta for the distance and Delta for the error: the largest
// change of its measure that moving the targets within their radii can make
// (each d_i is 1-Lipschitz on the circle, so w_i d_i moves by at most
// w_i q r_i). Such a q is no row, and no row for any value of the targets.
//
// Every candidate is decided with FLINT rationals at the targets' midpoints:
// it is a row when its measure is below R. A row is certain when it stays a
// row and keeps its numerators for every value within the radii: R minus its
// measure exceeds 2 delta(q) (delta only grows with q, so the smaller q move
// by less), and each q(|p_i/q - x_i| + r_i) < 1/2. A candidate that is no row
// by less than 2 delta(q) could become one: the list is then not certified.
// An exact record of 0 ends the scan: nothing is strictly below it.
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

namespace {

constexpr uint64_t kAnchorSteps = 1024;

// fmpz_set_ui is inline and reaches GMP for large values; this goes through
// FLINT's own product instead.
void setUnsigned(fmpz* x, uint64_t v) {
  fmpz_one(x);
  fmpz_mul_ui(x, x, v);
}

double nearestDouble(const fmpq* v) {
  ArbBall b;
  arb_set_fmpq(b.get(), v, 128);
  return arf_get_d(arb_midref(b.get()), ARF_RND_NEAR);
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
  std::array<double, kMaxSimultaneousTargets> step{};    // frac(x_i), nearest
  std::array<double, kMaxSimultaneousTargets> weight{};  // w_i, nearest
  double margin = 0;                                     // M
  Rational delta;                                        // max_i w_i r_i
  double deltaUp = 0;
};

Prepared prepare(const SimultaneousQuery& query) {
  Prepared p;
  p.query = &query;
  p.d = query.targets.size();
  double weightUp = 0;
  Rational frac, product;
  Integer floorValue;
  for (size_t i = 0; i < p.d; ++i) {
    const fmpq* x = query.targets[i].mid.get();
    fmpz_fdiv_q(floorValue.get(), fmpq_numref(x), fmpq_denref(x));
    fmpq_sub_fmpz(frac.get(), x, floorValue.get());
    p.step[i] = nearestDouble(frac.get());
    p.weight[i] = nearestDouble(query.weights[i].get());
    weightUp = std::max(weightUp, upperDouble(query.weights[i].get()));
    fmpq_mul(product.get(), query.weights[i].get(), query.targets[i].radius.get());
    if (fmpq_cmp(product.get(), p.delta.get()) > 0) fmpq_set(p.delta.get(), product.get());
  }
  p.margin = weightUp * static_cast<double>(kAnchorSteps + 3) * std::ldexp(1.0, -51);
  p.deltaUp = upperDouble(p.delta.get());
  return p;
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
    if (fmpq_cmp(weighted.get(), row.measure.get()) > 0) fmpq_set(row.measure.get(), weighted.get());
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

struct Half {
  std::vector<SimultaneousRow> rows;  // records within the half, in order
  bool ambiguous = false;
};

void scanRange(const Prepared& p, uint64_t low, uint64_t high, Half& half) {
  const size_t d = p.d;
  const bool distance = p.query->measure == SimultaneousMeasure::kDistance;
  const bool exactTargets = fmpq_is_zero(p.delta.get());
  constexpr double kWiden = 1.0 + 0x1p-49;
  double a = std::numeric_limits<double>::infinity();
  double b = 0;
  const Rational* record = nullptr;
  Rational twoDelta;
  std::array<double, kMaxSimultaneousTargets> f{};
  Integer qz, product, remainder;
  Rational fraction;

  for (uint64_t q0 = low; q0 <= high;) {
    setUnsigned(qz.get(), q0);
    for (size_t i = 0; i < d; ++i) {
      const fmpq* x = p.query->targets[i].mid.get();
      fmpz_mul(product.get(), fmpq_numref(x), qz.get());
      fmpz_fdiv_r(remainder.get(), product.get(), fmpq_denref(x));
      fmpq_set_fmpz_frac(fraction.get(), remainder.get(), fmpq_denref(x));
      f[i] = nearestDouble(fraction.get());
      if (f[i] >= 1.0) f[i] -= 1.0;
    }
    const uint64_t end = std::min(high, q0 + (kAnchorSteps - 1));
    for (uint64_t q = q0;; ++q) {
      double scanned = 0;
      for (size_t i = 0; i < d; ++i) {
        const double di = std::min(f[i], 1.0 - f[i]);
        scanned = std::max(scanned, p.weight[i] * di);
      }
      if (scanned < (a + b * static_cast<double>(q)) * kWiden) {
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
          const double up = upperDouble(record->get());
          a = distance ? up + p.margin : p.margin;
          b = distance ? 2 * p.deltaUp : up + 2 * p.deltaUp;
          if (exactTargets && fmpq_is_zero(record->get())) return;
        } else if (!exactTargets && couldBeRow(p, row, half.rows.back())) {
          half.ambiguous = true;
        }
      }
      if (q == end) break;
      for (size_t i = 0; i < d; ++i) {
        double next = f[i] + p.step[i];
        f[i] = next >= 1.0 ? next - 1.0 : next;
      }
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
    std::thread worker([&] { scanRange(p, middle + 1, n, second); });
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
