// velmora-cli --expr driven as a user drives it: the digits it prints, the
// pipeline run on them, and its errors, one line each with exit 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "constants/constants.h"

namespace {

int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

TEST(ExprCli, PrintTargetGivesTheProvenDecimals) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{"--expr", "pi", "--print-target"}, computePi(1000) + "\n"},
      {{"--digits", "40", "--expr", "sqrt(2)", "--print-target"}, computeSqrt(2, 40) + "\n"},
      {{"--expr=1/4", "--digits=10", "--print-target"}, "0.2500000000\n"},
      {{"--expr", " -2 ^ 2 ", "--digits", "10", "--print-target"}, "-4.0000000000\n"},
      {{"--expr", "-e", "--digits", "12", "--print-target", "--max-precision", "50"},
       "-2.718281828459\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.exitCode, 0) << c.args[1] << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1];
  }
}

TEST(ExprCli, PipelineRunsOnTheDecimalsAsWithTarget) {
  const CliRun byExpression = runCli({"--expr", "log(3)/log(2)", "--digits", "30", "--summary"});
  const CliRun digits = runCli({"--expr", "log(3)/log(2)", "--digits", "30", "--print-target"});
  ASSERT_EQ(digits.exitCode, 0);
  const std::string text = digits.out.substr(0, digits.out.size() - 1);
  const CliRun byText = runCli({"--target", text, "--summary"});
  EXPECT_EQ(byExpression.exitCode, 0) << byExpression.err;
  EXPECT_EQ(byExpression.out, byText.out);
  EXPECT_NE(byExpression.out.find("Target:       1.584962500721156181453738943947"),
            std::string::npos)
      << byExpression.out;
}

TEST(ExprCli, ErrorsAreOneLineNamingTheColumn) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--expr", "sqr(2)"}, "velmora-cli: --expr: column 1: unknown function 'sqr'\n"},
      {{"--expr", "1/(pi-pi)", "--max-precision", "100"},
       "velmora-cli: --expr: column 3: cannot decide whether the divisor is 0 at 100 digits\n"},
      {{"--expr", "sin(pi/6)", "--digits", "10", "--max-precision", "200"},
       "velmora-cli: --expr: cannot cut the value to 10 decimals at 200 digits: it lies on or too "
       "near the boundary between 0.4999999999 and 0.5000000000; 0 decimals are certain\n"},
      {{"--expr", "10^5000", "--digits", "8000"},
       "velmora-cli: --expr: the value to 8000 decimals takes 13002 bytes, more than the target "
       "box's 8191\n"},
      {{"--expr", "1", "--target", "1"},
       "velmora-cli: --target: only one of --target, --target-file, --generate and --expr may be "
       "given\n"},
      {{"--expr", std::string(8192, '1')}, "velmora-cli: --expr: value longer than 8191 bytes\n"},
      {{"--target", "2", "--digits", "50"}, "velmora-cli: --digits: needs --generate or --expr\n"},
      {{"--max-precision", "50"}, "velmora-cli: --max-precision: needs --expr\n"},
      {{"--expr", "pi", "--max-precision", "9"},
       "velmora-cli: --max-precision: invalid value '9': expected a whole number from 10 to "
       "1000000\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(lineCount(run.err), 1);
  }
}
