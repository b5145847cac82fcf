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
// CERTAINTY. A row with q <= Q* stays a row under the limit for y as long as
// q <= Q*(y); Q*(y) falls as y grows, so the high end decides. The extra row
// N / q_c is a row of y when (q_c - 1) y < N + 1/2 <= q_c y and
// y - N / q_c < |y - p_L / q_L| for the row before it; each condition holds on
// an interval of y, so checking both ends suffices (given the rows before it
// are certain, so the same for every y).
class NumeratorLimit {
 public:
  NumeratorLimit(const BigInt& p, const BigInt& q10, const BigInt& limit, ExactSideChoice side,
                 const IntervalOffsets& ends);

  // Q*, or nothing when x = 0 (every row then has p = 0).
  const std::optional<BigInt>& bound() const { return bound_; }

  // Whether q <= Q*(y) at the high end of the interval.
  bool holdsAtHighEnd(const BigInt& q) const;

  // The extra row of both sides as a segment, after the rows laid out under
  // min(max-den, Q*), when it exists and q_c <= max-den.
  std::optional<Segment> extraRow(const Expansion& x, const std::vector<Segment>& rows,
                                  const BigInt& maxDen);

  // Whether the extra row is a row of both ends.
  bool extraRowAtEnds() const;

  // Whether N / 1 alone (Q* = 0) is the row of both ends: Q*(y) = 0 at the
  // low end, so at both.
  bool limitRowAtEnds() const { return compareAtEnd(BigInt::fromInt64(1), ends_.low) >= 0; }

 private:
  // q (2P + o) compared with the numerator limit's right side for the side.
  int compareAtEnd(const BigInt& q, const BigInt& offset) const;

  const BigInt& p_;
  const BigInt& q10_;
  const BigInt& limit_;
  ExactSideChoice side_;
  const IntervalOffsets& ends_;
  std::optional<BigInt> bound_;
  BigInt lastP_, lastQ_;  // the row before the extra one
};
