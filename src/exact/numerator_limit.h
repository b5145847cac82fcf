#pragma once

#include <optional>

#include "bigint/big_int.h"
#include "exact/exact_interval.h"
#include "exact/exact_rows.h"
#include "exact/exact_stage.h"

// The rows under a numerator limit |p| <= N, on x = |t| = P / Q.
//
// The best numerator for q on a side grows with q: round(q x) for both
// sides, floor(q x) below, ceil(q x) above. So the rows whose numerator is at
// most N are those with q up to a bound Q*, the largest q with
//     q x < N + 1/2 (both),   q x < N + 1 (below),   q x <= N (above),
// and for q <= Q* the limit changes nothing. Past Q* the side below and
// above has no more rows: below, N / q only falls away from x; above, no
// fraction at most N lies at or above x. With both sides one more row can
// exist: for q > Q* the nearest allowed fraction is N / q, below x and
// falling away, so only q_c = Q* + 1 can beat the rows before it. Every
// fraction below x with a smaller denominator has a numerator at most N
// (floor(q' x) <= q' x < N + 1/2), so N / q_c, if it is a row, beats them all
// and is a record of the side below: a link f(k, j) of an even family,
// found by walking the convergents.
//
// CERTAINTY: a row of both ends y of the interval, under the limit. For
// q <= Q*(y) the limit changes nothing at y: the row is one of y exactly
// when it is one without the limit (row_certainty.cpp). Past Q*(y), above
// has nothing at q, and below and both have N / q only, below y and
// falling away as q grows: only q_s = Q*(y) + 1 can be a record, and only
// q_s = 1 is. For q_s >= 2, the right Stern-Brocot parent c/d of N / q_s
// (d < q_s, so its denominator's best fraction is as at y without the
// limit) lies 1 / (d q_s) <= 1 / q_s above N / q_s, while y lies at least
// 1 / (2 q_s) (both) or 1 / q_s (below) above it: c/d is as near y as
// N / q_s or nearer, and for below not above y. So past the bound the one
// row is N / 1, when Q*(y) = 0. Q*(y) falls as y grows, so the high end
// cuts rows of x off, and the low end can keep N / 1 as a row without the
// limit. (By the same token the extra row of both sides above never
// exists for q_c >= 2.) An end below 0 has no row p >= 0 past its bound,
// which there is Q* of |y| on the other side.
class NumeratorLimit {
 public:
  NumeratorLimit(const BigInt& p, const BigInt& q10, const BigInt& limit, ExactSideChoice side,
                 const IntervalOffsets& ends);

  // Q*, or nothing when x = 0 (every row then has p = 0).
  const std::optional<BigInt>& bound() const { return bound_; }

  // Whether q <= Q*(y) at the interval's low or high end.
  bool withinBoundAtEnd(const BigInt& q, bool high) const;

  // For q > Q*(y): whether p/q is a row of y under the limit, N / 1.
  bool isClampedRowOfEnd(const BigInt& p, const BigInt& q, bool high) const;

  // The extra row of both sides as a segment, after the rows laid out under
  // min(max-den, Q*), when it exists and q_c <= max-den.
  std::optional<Segment> extraRow(const Expansion& x, const std::vector<Segment>& rows,
                                  const BigInt& maxDen) const;

 private:
  const BigInt& p_;
  const BigInt& q10_;
  const BigInt& limit_;
  ExactSideChoice side_;
  std::optional<BigInt> bound_;
  // Each end's 2P + offset and Q*, low then high; no bound for y = 0.
  BigInt endNumerator_[2];
  std::optional<BigInt> endBound_[2];
};
