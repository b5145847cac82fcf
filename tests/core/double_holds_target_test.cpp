// Whether the double Stage 1 reads is the target itself, against two
// oracles: glibc's exact decimal expansion of a double, and GMP's exact
// rationals.
#include "target_text/double_holds_target.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "target_text/target_text.h"

namespace {

// The decimal text's value, exactly, by GMP: digits / 10^places.
void decimalRational(mpq_t out, const std::string& text) {
  std::string digits;
  size_t places = 0;
  bool afterPoint = false;
  for (char c : text) {
    if (c == '.') {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      digits.push_back(c);
      if (afterPoint) ++places;
    }
  }
  std::string fraction = (text[0] == '-' ? "-" : "") + digits + "/1" + std::string(places, '0');
  mpq_set_str(out, fraction.c_str(), 10);
  mpq_canonicalize(out);
}

bool gmpSaysDoubleHolds(const std::string& text) {
  mpq_t written, read;
  mpq_inits(written, read, nullptr);
  decimalRational(written, text);
  mpq_set_d(read, parseTargetValue(normalizeTargetText(text)));
  const bool equal = mpq_equal(written, read) != 0;
  mpq_clears(written, read, nullptr);
  return equal;
}

// A double's exact expansion: glibc prints every digit a double has.
std::string exactText(double value) {
  char text[1500];
  std::snprintf(text, sizeof text, "%.1080f", value);
  return text;
}

TEST(DoubleHoldsTarget, WrittenCases) {
  const struct {
    const char* text;
    bool holds;
  } cases[] = {
      {"0.5", true},
      {"0.25", true},
      {"-0.375", true},
      {"3", true},
      {"0.50000", true},
      {"0,5", true},
      {" 0.5\n", true},
      {"0", true},
      {"-0.0", true},
      {"9007199254740992", true},   // 2^53
      {"9007199254740993", false},  // 2^53 + 1 reads as 2^53
      {"0.1", false},
      {"3.14159", false},
      {"0.125x", false},  // not a plain decimal
      {"1e3", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(doubleHoldsTarget(c.text), c.holds) << '"' << c.text << '"';
  }
}

TEST(DoubleHoldsTarget, EveryDigitOfADoubleCounts) {
  for (const double value : {0.1, 1.0 / 3.0, 3.141592653589793, DBL_MAX, DBL_MIN,
                             std::nextafter(0.0, 1.0), -2.5e-300, 1e22, 1e23}) {
    const std::string exact = exactText(value);
    SCOPED_TRACE(exact.substr(0, 40));
    EXPECT_TRUE(doubleHoldsTarget(exact));
    EXPECT_EQ(doubleHoldsTarget(exact), gmpSaysDoubleHolds(exact));
    // One more digit far down the expansion, where no double reaches.
    EXPECT_FALSE(doubleHoldsTarget(exact + "1"));
    // The last nonzero digit moved by one: a different number.
    std::string other = exact;
    const size_t last = other.find_last_not_of('0');
    other[last] = other[last] == '9' ? '8' : static_cast<char>(other[last] + 1);
    EXPECT_FALSE(doubleHoldsTarget(other));
  }
}

TEST(DoubleHoldsTarget, AgreesWithGmpOnShortDecimals) {
  std::mt19937_64 rng(27);
  for (int i = 0; i < 4000; ++i) {
    // Few significant digits over a few places, so that doubles are common:
    // k / 2^j written in decimal and their neighbours.
    std::string text = (rng() % 4 == 0) ? "-" : "";
    text += std::to_string(rng() % 1000);
    if (rng() % 2) {
      const int j = static_cast<int>(rng() % 12);
      const double fraction = static_cast<double>(rng() % (1u << j)) / std::ldexp(1.0, j);
      char digits[40];
      std::snprintf(digits, sizeof digits, "%.12f", fraction);
      text += digits + 1;  // ".ddd"
      if (rng() % 3 == 0) text.back() = static_cast<char>('0' + rng() % 10);
    }
    SCOPED_TRACE(text);
    EXPECT_EQ(doubleHoldsTarget(text), gmpSaysDoubleHolds(text));
  }
}

}  // namespace
