// Hand-worked cases of the signed layer and the decimal text routines:
// canonical zeros, carries across limbs, signs of quotients, truncation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bigint/big_int.h"

namespace {

// Builds a value with no trim, so shapes such as a negative zero or high zero limbs reach the
// routines as they are.
BigInt make(int32_t sign, std::vector<uint64_t> limbs) {
  BigInt v;
  v.sign = sign;
  v.limbs = std::move(limbs);
  return v;
}

BigInt num(int64_t v) {
  return BigInt::fromInt64(v);
}

// Compares sign and limb vector exactly, so a right value in a non-canonical shape still fails.
void expectValue(const BigInt& v, int32_t sign, const std::vector<uint64_t>& limbs) {
  EXPECT_EQ(v.sign, sign);
  EXPECT_EQ(v.limbs, limbs);
}

}  // namespace

TEST(BigIntRepresentation, FromInt64AndTrim) {
  // Limbs are base 10^9, lowest first, and zero is sign 1 with one 0 limb. INT64_MAX =
  // 9223372036854775807 splits into 854775807, 223372036 and 9.
  expectValue(num(0), 1, {0});
  expectValue(num(5), 1, {5});
  expectValue(num(-1), -1, {1});
  expectValue(num(1000000000), 1, {0, 1});
  expectValue(num(INT64_MAX), 1, {854775807, 223372036, 9});
  expectValue(num(INT64_MIN), -1, {854775808, 223372036, 9});

  // trim drops high zero limbs down to one and makes zero positive.
  BigInt zeros = make(-1, {0, 0, 0});
  BigInt::trim(zeros);
  expectValue(zeros, 1, {0});
  BigInt highZero = make(-1, {5, 0});
  BigInt::trim(highZero);
  // A nonzero value keeps its sign after trim.
  expectValue(highZero, -1, {5});

  EXPECT_TRUE(BigInt::isZero(BigInt{}));
  // {0, 1} is 10^9, so isZero must look past the lowest limb.
  EXPECT_FALSE(BigInt::isZero(make(1, {0, 1})));
}

TEST(BigIntRepresentation, CompareMagnitudeIgnoresSign) {
  EXPECT_EQ(BigInt::compareMagnitude(num(-7), num(7)), 0);
  EXPECT_EQ(BigInt::compareMagnitude(num(1000000000), num(999999999)), 1);
  EXPECT_EQ(BigInt::compareMagnitude(num(999999999), num(-1000000000)), -1);
  // The high limb decides, 5 > 4, whatever the low limbs are.
  EXPECT_EQ(BigInt::compareMagnitude(make(1, {1, 5}), make(1, {2, 4})), 1);
}

TEST(BigIntAddSub, SignsCarriesAndZeros) {
  struct Case {
    int64_t a, b, sum, difference;
  };
  // Each row is a, b, a + b and a - b, with carries and borrows across the 10^9 limb boundary and
  // results that cancel to zero.
  const Case cases[] = {
      {5, -5, 0, 10},
      {999999999, 1, 1000000000, 999999998},
      {-3, 5, 2, -8},
      {3, -5, -2, 8},
      {-7, 0, -7, -7},
      {7, 0, 7, 7},
      {0, 0, 0, 0},
      {1000000000, -1, 999999999, 1000000001},
      {-999999999, -1, -1000000000, -999999998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    const BigInt sum = BigInt::add(num(c.a), num(c.b));
    const BigInt difference = BigInt::sub(num(c.a), num(c.b));
    const BigInt expectedSum = num(c.sum), expectedDifference = num(c.difference);
    expectValue(sum, expectedSum.sign, expectedSum.limbs);
    expectValue(difference, expectedDifference.sign, expectedDifference.limbs);
  }
  expectValue(BigInt::sub(num(1000000000), num(1)), 1, {999999999});
  // Equal negatives cancel to positive zero.
  expectValue(BigInt::sub(num(-12), num(-12)), 1, {0});
  // subMagnitude ignores signs: 10^9 - 999999999 = 1.
  expectValue(BigInt::subMagnitude(num(1000000000), num(-999999999)), 1, {1});
}

TEST(BigIntAddSub, NegatedZeroAsSecondOperand) {
  // A -0 as built by make; adding it must keep the other operand's sign, and adding it to 0 must
  // give +0.
  const BigInt negatedZero = make(-1, {0});
  expectValue(BigInt::add(num(-4), negatedZero), -1, {4});
  expectValue(BigInt::add(num(4), negatedZero), 1, {4});
  expectValue(BigInt::add(num(0), negatedZero), 1, {0});
}

TEST(BigIntWordOps, MulSmallDivSmallMulPow10) {
  // 999999999^2 = 999999998000000001, which is 999999998 * 10^9 + 1.
  expectValue(BigInt::mulSmall(num(999999999), 999999999), 1, {1, 999999998});
  // A zero product is +0, even from a negative value.
  expectValue(BigInt::mulSmall(num(-3), 0), 1, {0});
  expectValue(BigInt::mulSmall(num(-3), 7), -1, {21});
  // Division truncates toward zero: -7 / 2 = -3, and -5 / 7 becomes +0.
  expectValue(BigInt::divSmall(num(-7), 2), -1, {3});
  expectValue(BigInt::divSmall(num(-5), 7), 1, {0});
  expectValue(BigInt::divSmall(num(1000000000), 3), 1, {333333333});
  expectValue(BigInt::divSmall(make(1, {999999999, 999999999}), 18446744073), 1, {54210108});

  // 5 * 10^10 = 50 * 10^9, so 50 lands in the second limb; 7 * 10^9 likewise fills limb 1 exactly.
  expectValue(BigInt::mulPow10(num(5), 10), 1, {0, 50});
  expectValue(BigInt::mulPow10(num(7), 9), 1, {0, 7});
  // 123456789000 splits into 456789000 and 123.
  expectValue(BigInt::mulPow10(num(123456789), 3), 1, {456789000, 123});
  expectValue(BigInt::mulPow10(num(-42), 0), -1, {42});
  // A negative power leaves the value as it is.
  expectValue(BigInt::mulPow10(num(-42), -4), -1, {42});
  expectValue(BigInt::mulPow10(num(0), 25), 1, {0});
  expectValue(BigInt::mulPow10(num(-2), 1), -1, {20});
}

TEST(BigIntDivScaled, SignsZerosAndShapes) {
  struct Case {
    int64_t a, b;
    int32_t k;
    int64_t quotient;
  };
  // The quotient is a * 10^k / b truncated toward zero: 1 * 10^9 / 3 = 333333333 and -2 * 1000 / 3
  // = -666. A zero divisor gives 0, and k = -3 leaves 7 / 2 = 3. -1 / 3 at k = 0 is +0, while at k
  // = 2 it is -100 / 3 = -33.
  const Case cases[] = {
      {1, 3, 9, 333333333}, {-2, 3, 3, -666}, {2, -3, 3, -666}, {-2, -3, 3, 666},
      {1000, 3000, 3, 333}, {0, -5, 4, 0},    {17, 0, 3, 0},    {-17, 0, 0, 0},
      {7, 2, -3, 3},        {-1, 3, 0, 0},    {-1, 3, 2, -33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b) + " k=" + std::to_string(c.k));
    const BigInt q = BigInt::divScaled(num(c.a), num(c.b), c.k);
    const BigInt e = num(c.quotient);
    expectValue(q, e.sign, e.limbs);
  }
  expectValue(BigInt::divScaled(make(1, {0, 0, 1}), num(1), 0), 1, {0, 0, 1});
  // 10^18 / 999999999 = 1000000001.000000001, truncated to 1000000001, which is limbs {1, 1}.
  expectValue(BigInt::divScaled(make(1, {0, 0, 1}), num(999999999), 0), 1, {1, 1});
}

TEST(BigIntText, ToFixedCutsNeverRounds) {
  struct Case {
    BigInt v;
    int32_t scale, decimals;
    const char* text;
  };
  // The value is v / 10^scale, cut to min(scale, decimals) digits. 31415926 at scale 7 is
  // 3.1415926, cut to "3.141". -5 at scale 3, cut to 2 digits, keeps its minus in "-0.00". With no
  // digits the point still ends the text, as in "42.".
  const Case cases[] = {
      {num(31415926), 7, 3, "3.141"},
      {num(-5), 3, 3, "-0.005"},
      {num(-5), 3, 2, "-0.00"},
      {num(0), 2, 5, "0.00"},
      {num(42), 0, 0, "42."},
      {num(42), 0, 3, "42."},
      {make(1, {5, 1}), 9, 9, "1.000000005"},
      {num(123), 5, 2, "0.00"},
      {num(-1999), 3, 1, "-1.9"},
      {num(1000000000), 9, 0, "1."},
      {make(1, {0, 0, 7}), 20, 20, "0.07000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BigInt::toFixed(c.v, c.scale, c.decimals), c.text);
  }
}

TEST(BigIntText, ParseFixedIsLenient) {
  struct Case {
    const char* text;
    int32_t scale;
    int32_t sign;
    std::vector<uint64_t> limbs;
  };
  // Digits are read, most other characters are skipped, and the result is cut to scale digits
  // after the point. "3.14159" at scale 2 gives 314 and "12" at scale 3 gives 12000. A comma
  // counts as a point in " -2,5 ", "1e5" reads as 15, and text with no digits, or a zero, comes
  // out +0.
  const Case cases[] = {
      {"3.14159", 2, 1, {314}},
      {" -2,5 ", 3, -1, {2500}},
      {"12", 3, 1, {12000}},
      {".5", 1, 1, {5}},
      {"", 4, 1, {0}},
      {" \t\n\v\f\r", 4, 1, {0}},
      {"-", 2, 1, {0}},
      {"-0.000", 3, 1, {0}},
      {"-0.000", 0, 1, {0}},
      {"+7", 0, 1, {7}},
      {"1e5", 0, 1, {15}},
      {"1.2.3", 3, 1, {123}},
      {"0001234567890", 0, 1, {234567890, 1}},
      {"- 1 2", 0, -1, {12}},
      {"--5", 0, -1, {5}},
      {"3.9999", 0, 1, {3}},
      {"\xC2\xA0"
       "9",
       0,
       1,
       {9}},
      {"1,000.5", 1, 1, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    expectValue(BigInt::parseFixed(c.text, c.scale), c.sign, c.limbs);
  }
}
