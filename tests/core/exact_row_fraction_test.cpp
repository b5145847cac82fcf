// A row's fraction made again from the continued fraction alone is the
// fraction the exact stage listed, for convergents and intermediates, on
// both signs, and past the rows left out at the start.
#include "exact/exact_row_fraction.h"

#include <gtest/gtest.h>

#include <string>

#include "exact/exact_stage.h"

TEST(ExactRowFractionTest, RebuildsEveryListedRow) {
  struct Case {
    const char* target;
    uint64_t maxRows;
  };
  const Case cases[] = {
      {"3.14159265358979323846264338327950288419716939937510", 100000},
      {"-2.718281828459045235360287471352662497757", 100000},
      {"0.000000001", 50},  // one long family of intermediates, mostly left out
      {"0.5", 10},
      {"-0.75", 10},
      {"1.4142135623730950488016887242096980785696718753769480731766797379", 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ExactOptions options;
    options.maxRows = c.maxRows;
    options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), 80);
    const auto result = computeExactApproximations(c.target, options);
    ASSERT_TRUE(result.has_value());
    ASSERT_FALSE(result->rows.empty());
    const bool negative = c.target[0] == '-';
    for (const ExactRow& row : result->rows) {
      BigInt num, den;
      exactRowFraction(result->terms, row.kind, row.index, row.j, num, den);
      if (negative && !BigInt::isZero(num)) num.sign = -1;
      ASSERT_EQ(BigInt::toIntegerText(num), BigInt::toIntegerText(row.numerator))
          << "k " << row.index << " j " << BigInt::toIntegerText(row.j);
      ASSERT_EQ(BigInt::toIntegerText(den), BigInt::toIntegerText(row.denominator));
    }
  }
}
