#pragma once

#include <cstdint>

#include "bigint/big_int.h"
#include "exact/exact_interval.h"

// Whether a row of |t| is also a row of every number the digits can mean:
// of both ends of their interval (row_certainty.cpp proves that this
// suffices and how the test is made). Holds scratch numbers, so that the test
// allocates nothing per row.
class RowCertainty {
 public:
  // Q = 10^decimals, or any Q > 0 for decimals < 0 (an exact rational target).
  RowCertainty(const BigInt& q10, int32_t decimals, const IntervalOffsets& ends);

  // The row p/q of family k on |t|, with e = q |x - p/q| Q, `below` when p/q
  // lies below x (even k), and the previous convergent's denominator q_{k-1}.
  bool isCertain(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                 const BigInt& qPrevious);

  // The same for a row of one side (`sideBelow`), family k of parity `below`:
  // p/q is a record of the side below y when p/q <= y < c/d, its right
  // Stern-Brocot parent, that is 0 <= w and d w < 2Q; above y when
  // a/b < y <= p/q, that is w <= 0 and b |w| < 2Q. For q = 1, d = b = 1.
  bool isCertainOnSide(const BigInt& q, const BigInt& e, bool below, const BigInt& qPrevious,
                       bool sideBelow);

  // The same tests at one end y = (2P + offset) / (2Q): whether the row is
  // a row of y, of both sides or of one.
  bool isRowOfEnd(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                  const BigInt& qPrevious, const BigInt& offset);
  bool isSideRowOfEnd(const BigInt& q, const BigInt& e, bool below, const BigInt& qPrevious,
                      bool sideBelow, const BigInt& offset);

  // Whether p/q lies in the interval: q lo - p <= 0 <= q hi - p.
  bool isInside(const BigInt& q, const BigInt& e, bool below);

  // The larger |w| of the two ends: 2 Q q times the distance from p/q to
  // the farther end.
  BigInt fartherEndDistance(const BigInt& q, const BigInt& e, bool below);

 private:
  // w = 2Q (q y - p) = 2 (qP - pQ) + offset q for the end y, into w_.
  void endDistance(const BigInt& q, const BigInt& e, bool below, const BigInt& offset);
  const BigInt& ownSide(const BigInt& q, const BigInt& qPrevious);
  // c |w| < Q.
  bool productBelowScale(const BigInt& c, const BigInt& w) const;

  const BigInt& q10_;  // Q = 10^d
  BigInt twoQ_;        // 2Q
  int32_t decimals_;   // d, or -1 when Q is not a power of ten
  double log10Q_;
  const IntervalOffsets& ends_;
  BigInt w_, ownSide_;
};
