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
#include "pipeline/exact_stage.h"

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
