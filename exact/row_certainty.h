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
  RowCertainty(const BigInt& q10, int32_t decimals, IntervalOffsets ends)
      : q10_(q10), decimals_(decimals), ends_(ends) {}

  // The row p/q of family k on |t|, with e = q |x - p/q| Q, `below` when p/q
  // lies below x (even k), and the previous convergent's denominator q_{k-1}.
  bool isCertain(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                 const BigInt& qPrevious);

 private:
  bool isRowOfEnd(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                  const BigInt& qPrevious, int offset);
  const BigInt& ownSide(const BigInt& q, const BigInt& qPrevious);

  const BigInt& q10_;  // Q = 10^d
  int32_t decimals_;   // d
  IntervalOffsets ends_;
  BigInt w_, ownSide_;
};
