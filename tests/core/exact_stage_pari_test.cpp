// The 8000-decimal pi of the generator against PARI/GP run as a separate
// process: the whole continued fraction, certain_terms of the default
// interval, and the last row under several bounds against PARI's own best
// approximation with a bounded denominator (bestappr).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "constants/constants.h"
#include "exact/exact_stage.h"

namespace {

std::vector<std::string> runGp(const std::string& script) {
  char path[] = "/tmp/velmora_gp_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << script;
  std::vector<std::string> lines;
  FILE* gp = popen(("gp -q -f < " + std::string(path)).c_str(), "r");
  EXPECT_NE(gp, nullptr) << "PARI/GP (gp) is needed by this test";
  if (gp != nullptr) {
    std::string line;
    for (int c = std::fgetc(gp); c != EOF; c = std::fgetc(gp)) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(c);
      }
    }
    EXPECT_EQ(pclose(gp), 0);
  }
  std::remove(path);
  return lines;
}

}  // namespace

TEST(ExactStageAgainstPari, PiTo8000Decimals) {
  const std::string pi = computePi(8000);
  std::string digits = pi;
  digits.erase(1, 1);  // "3.1415..." -> "31415..."
  const char* const bounds[] = {"10^30", "10^500", "10^4000", "7*10^2345+1"};
  std::string script = "default(parisizemax, 10^9);\nx = " + digits +
                       "/10^8000;\nv = contfrac(x);\nprint(#v);\n" +
                       "for (i = 1, #v, print(v[i]));\n" +
                       "lo = contfrac(x - 1/(2*10^8000)); hi = contfrac(x + 1/10^8000);\n" +
                       "c = 0; while (c < min(#lo, #hi) && lo[c+1] == hi[c+1], c++); print(c);\n";
  for (const char* bound : bounds) {
    script += std::string("b = bestappr(x, ") + bound +
              "); print(numerator(b)); print(denominator(b));\n";
  }
  const std::vector<std::string> gp = runGp(script);
  ASSERT_FALSE(gp.empty());
  const size_t count = std::stoul(gp[0]);
  ASSERT_EQ(count, 15583u);
  ASSERT_EQ(gp.size(), 1 + count + 1 + 2 * std::size(bounds));

  const auto result = computeExactApproximations(pi, ExactOptions{});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->terms.size(), count);
  for (size_t i = 0; i < count; ++i) {
    ASSERT_EQ(BigInt::toIntegerText(result->terms[i]), gp[1 + i]) << "term " << i;
  }
  EXPECT_EQ(std::to_string(result->certainTerms), gp[1 + count]);

  // The last row under each bound, as "10^K" or "7*10^K+1" built here.
  const BigInt ten30 = BigInt::mulPow10(BigInt::fromInt64(1), 30);
  const BigInt bigBounds[] = {
      ten30, BigInt::mulPow10(BigInt::fromInt64(1), 500),
      BigInt::mulPow10(BigInt::fromInt64(1), 4000),
      BigInt::add(BigInt::mulPow10(BigInt::fromInt64(7), 2345), BigInt::fromInt64(1))};
  for (size_t b = 0; b < std::size(bounds); ++b) {
    ExactOptions options;
    options.maxDen = bigBounds[b];
    options.maxRows = 1;
    const auto last = computeExactApproximations(pi, options);
    ASSERT_EQ(last->rows.size(), 1u);
    EXPECT_EQ(BigInt::toIntegerText(last->rows[0].numerator), gp[2 + count + 2 * b]) << bounds[b];
    EXPECT_EQ(BigInt::toIntegerText(last->rows[0].denominator), gp[3 + count + 2 * b]) << bounds[b];
  }
}

// certain means "a row of both ends": p/q is a row of y exactly when it is
// nearer to y than PARI's best approximation with a smaller denominator.
// The rows under 10^30, and the last 10 rows under 10^4001, which straddle
// the end of certainty for 8000 decimals (after convergent 7847).
TEST(ExactStageAgainstPari, CertaintyOfLargeRows) {
  const std::string pi = computePi(8000);
  std::string digits = pi;
  digits.erase(1, 1);
  std::vector<ExactRow> rows = computeExactApproximations(pi, ExactOptions{})->rows;
  ExactOptions options;
  options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), 4001);
  options.maxRows = 10;
  const auto boundary = computeExactApproximations(pi, options);
  rows.insert(rows.end(), boundary->rows.begin(), boundary->rows.end());

  std::string script = "default(parisizemax, 10^9);\nx = " + digits + "/10^8000;\n" +
                       "lo = x - 1/(2*10^8000); hi = x + 1/10^8000;\n" +
                       "isrow(y, f) = abs(y - f) < abs(y - bestappr(y, denominator(f) - 1));\n";
  for (const ExactRow& row : rows) {
    script += "f = " + BigInt::toIntegerText(row.numerator) + "/" +
              BigInt::toIntegerText(row.denominator) +
              "; print(if (denominator(f) == 1, -1, isrow(lo, f) && isrow(hi, f)));\n";
  }
  const std::vector<std::string> gp = runGp(script);
  ASSERT_EQ(gp.size(), rows.size());
  size_t certain = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (gp[i] == "-1") continue;  // q = 1: the rounding rule, checked elsewhere
    EXPECT_EQ(rows[i].certain, gp[i] == "1")
        << "row " << i << " q has " << BigInt::toIntegerText(rows[i].denominator).size()
        << " digits";
    certain += rows[i].certain;
  }
  EXPECT_FALSE(rows.back().certain);
  EXPECT_TRUE(rows[rows.size() - 10].certain);
}

// Targets a hair inside or outside the edge of a row's interval, where the
// certainty test cannot be decided on leading digits: 1/3 is a row of y in
// (1/6, 5/12), 22/7 of y in (43/14, 265/84).
TEST(ExactStageAgainstPari, CertaintyAtTheEdgeOfARowInterval) {
  const std::string targets[] = {
      "0.41" + std::string(38, '6'),         // 5/12 - 6.7e-41
      "0.41" + std::string(37, '6') + "7",   // 5/12 + 3.3e-41
      "3.15476190476190476190476190476190",  // 265/84 - 4.8e-33
      "3.07142857142857142857142857142858",  // 43/14 + 1.4e-33
  };
  struct Meaning {
    DigitsMeaning meaning;
    const char* low;  // in units of 10^-d
    const char* high;
  };
  const Meaning meanings[] = {{DigitsMeaning::kTruncated, "0", "1"},
                              {DigitsMeaning::kRounded, "-1/2", "1/2"},
                              {DigitsMeaning::kEither, "-1/2", "1"},
                              {DigitsMeaning::kExact, "0", "0"}};
  std::string script = "isrow(y, f) = abs(y - f) < abs(y - bestappr(y, denominator(f) - 1));\n";
  std::vector<bool> certain;
  for (const std::string& target : targets) {
    const size_t decimals = target.size() - target.find('.') - 1;
    for (const Meaning& m : meanings) {
      ExactOptions options;
      options.meaning = m.meaning;
      options.maxDen = BigInt::fromInt64(10000);
      const auto result = computeExactApproximations(target, options);
      // The exact fraction, as gp would read "0.41..." as a floating real.
      std::string digits = target;
      digits.erase(digits.find('.'), 1);
      script += "u = 1/10^" + std::to_string(decimals) + "; x = " + digits + " * u; lo = x + (" +
                m.low + ") * u; hi = x + (" + m.high + ") * u;\n";
      for (const ExactRow& row : result->rows) {
        if (BigInt::compareMagnitude(row.denominator, BigInt::fromInt64(1)) == 0) continue;
        script += "f = " + BigInt::toIntegerText(row.numerator) + "/" +
                  BigInt::toIntegerText(row.denominator) +
                  "; print(isrow(lo, f) && isrow(hi, f));\n";
        certain.push_back(row.certain);
      }
    }
  }
  const std::vector<std::string> gp = runGp(script);
  ASSERT_EQ(gp.size(), certain.size());
  size_t flips = 0;
  for (size_t i = 0; i < gp.size(); ++i) {
    EXPECT_EQ(certain[i], gp[i] == "1") << "check " << i;
    flips += !certain[i];
  }
  EXPECT_GT(flips, 0u);
}
