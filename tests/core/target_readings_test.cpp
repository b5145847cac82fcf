#include "target_text/target_readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage2/radar.h"

namespace {

// The lock target of a one-cycle Stage 2 run: the target as Stage 2 read it,
// at 150 decimals or more, without its trailing zeros.
std::string stage2Target(const std::string& raw) {
  std::string numerator, denominator, ratio, target;
  std::vector<RadarStep> log;
  runRadar(raw, "1", "1", 1, 10, numerator, denominator, ratio, target, log);
  while (target.back() == '0') target.pop_back();
  if (target.back() == '.') target.pop_back();
  return target;
}

}  // namespace

TEST(ReadingsOfNonDecimalTarget, PlainDecimalsHaveNone) {
  for (const char* text : {"3.14159", " 3 , 5 ", "+2", "-.5", "7."}) {
    EXPECT_FALSE(readingsOfNonDecimalTarget(text).has_value()) << text;
  }
}

// Values worked out by hand; Stage 2's are checked once more against the
// target of a real Stage 2 run.
TEST(ReadingsOfNonDecimalTarget, GivesWhatEachStageReads) {
  struct Case {
    const char* raw;
    double stage1;
    const char* stage2;
  };
  const Case cases[] = {
      {"", 0.0, "0"},
      {"abc", 0.0, "0"},
      {"3.14abc15", 3.14, "0.0031415"},
      {"1e5", 100000.0, "15"},
      {"-2.5 e-1", -0.25, "-0.0251"},
      {"0x1.8p1", 3.0, "0.181"},
      {"1.000.5", 1.0, "0.10005"},
      // Mixed text: one decimal place per character after the point.
      {"3.141592 circa, il valore di pi greco", 3.141592, "0.00000000000000000000003141592"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const auto readings = readingsOfNonDecimalTarget(c.raw);
    ASSERT_TRUE(readings.has_value());
    EXPECT_EQ(readings->stage1, c.stage1);
    EXPECT_EQ(readings->stage2, c.stage2);
    EXPECT_EQ(readings->stage2, stage2Target(c.raw));
  }
  EXPECT_TRUE(std::isinf(readingsOfNonDecimalTarget("1e400")->stage1));
}
