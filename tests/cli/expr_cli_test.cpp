// velmora-cli --expr driven as a user drives it: the digits it prints, the
// pipeline run on them, and its errors, one line each with exit 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "constants/constants.h"
#include "exact_output/exact_output.h"
#include "expr/precision_loop.h"
#include "real_interval/expression_stage.h"

namespace {

// Counts newline characters, so "a\n" is 1 and a message without its final newline counts one
// less. It is used to confirm each error is exactly one line.
int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

// Each case compares the printed decimals exactly, final newline included. Without --digits, pi
// prints computePi(1000). " -2 ^ 2 " printing -4 shows that the minus applies after the power and
// that surrounding spaces are accepted. The "--expr=1/4" form is accepted like the separate one.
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
  // Drops the newline that --print-target appends, so the decimals can be fed back as --target.
  const std::string text = digits.out.substr(0, digits.out.size() - 1);
  const CliRun byText = runCli({"--target", text, "--summary"});
  EXPECT_EQ(byExpression.exitCode, 0) << byExpression.err;
  // Equal summaries show that the pipeline treats an expression exactly as it treats its printed
  // decimals.
  EXPECT_EQ(byExpression.out, byText.out);
  EXPECT_NE(byExpression.out.find("Target:       1.584962500721156181453738943947"),
            std::string::npos)
      << byExpression.out;
}

// Every error must exit 2, print nothing on standard output, and give the exact one-line message.
TEST(ExprCli, ErrorsAreOneLineNamingTheColumn) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The column is where the fault starts: 'sqr' at 1, and in "1/(pi-pi)" the divisor's parenthesis
  // at 3. sin(pi/6) is exactly 0.5, so its ball never leaves the boundary between two 10-decimal
  // cuts. In 10^5000 to 8000 decimals, 5001 integer digits, the point and 8000 decimals make 13002
  // bytes, above 8191. Likewise 8192 ones is one byte over, and a --max-precision of 9 is below
  // the minimum of 10.
  const std::vector<Case> cases = {
      {{"--expr", "sqr(2)"}, "velmora-cli: --expr: column 1: unknown function 'sqr'\n"},
      {{"--expr", "1/(pi-pi)", "--max-precision", "100"},
       "velmora-cli: --expr: column 3: cannot decide whether the divisor is 0 at 100 digits\n"},
      {{"--expr", "sin(pi/6)", "--digits", "10", "--max-precision", "200"},
       "velmora-cli: --expr: cannot cut the value to 10 decimals at 200 digits: it lies on or too "
       "near the boundary between 0.4999999999 and 0.5000000000; 0 decimals are certain\n"},
      // The precision runs out, with the ball of sin as wide as [-1, 1]: no boundary is to blame.
      {{"--expr", "sin(1e1000000)", "--digits", "10", "--max-precision", "10"},
       "velmora-cli: --expr: cannot cut the value to 10 decimals at 10 digits: the precision ran "
       "out, the value is only known to lie between -1.0000000000 and 1.0000000000; 0 decimals "
       "are certain; a higher --max-precision (at most 1000000) may decide it\n"},
      {{"--expr", "10^5000", "--digits", "8000"},
       "velmora-cli: --expr: the value to 8000 decimals takes 13002 bytes, more than the target "
       "box's 8191\n"},
      {{"--expr", "1", "--target", "1"},
       "velmora-cli: --target: only one of --target, --target-file, --generate and --expr may be "
       "given\n"},
      {{"--expr", std::string(8192, '1')}, "velmora-cli: --expr: value longer than 8191 bytes\n"},
      {{"--target", "2", "--digits", "50"}, "velmora-cli: --digits: needs --generate or --expr\n"},
      {{"--max-precision", "50"}, "velmora-cli: --max-precision: needs --expr or --interval\n"},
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

TEST(ExprCli, ExactStageOnExpressionsIntervalsAndLimits) {
  ExactOptions options;
  options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), 20);
  // The expected result is computed at the default precision cap, which the CLI uses when no
  // --max-precision is given.
  ExactResult expected =
      *computeExpressionApproximations("pi", options, kDefaultMaxPrecisionDigits).result;
  CliRun run = runCli({"--exact", "--expr", "pi", "--max-den", "10^20", "--format", "json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, formatExactResult(expected, ExactFormat::kJson));
  EXPECT_NE(run.out.find("\"certified\": true"), std::string::npos);

  // The options' fields appear with them: side and max_num in json, inside in csv.
  options.maxDen = BigInt::fromInt64(100);
  options.side = ExactSideChoice::kBelow;
  options.maxNum = BigInt::fromInt64(50);
  expected = *computeExactApproximations("-0.7071", options);
  // The side and max_num are set on the result by hand before formatting, so the in-process JSON
  // carries them as the CLI's must.
  expected.side = ExactSideChoice::kBelow;
  expected.maxNum = BigInt::fromInt64(50);
  run = runCli({"--exact", "--target", "-0.7071", "--max-den", "100", "--side", "below",
                "--max-num", "50", "--format", "json"});
  EXPECT_EQ(run.out, formatExactResult(expected, ExactFormat::kJson));
  EXPECT_NE(run.out.find("\"side\": \"below\""), std::string::npos);

  // The tolerance 0.0002 around 0.7071 gives [0.7069, 0.7073]. For 70/99 = 0.707070..., the error
  // is 0.7071 - 0.707070 = 2.929292e-05, q^2 times that is 9801 × 2.929292e-05 = 0.2871, and the
  // row is inside.
  run = runCli({"--exact", "--target", "0.7071", "--tolerance", "0.0002", "--max-den", "100",
                "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "num;den;kind;index;j;side;error;q2_error;certain;inside");
  EXPECT_NE(run.out.find("\n70;99;convergent;6;;below;2.929292e-05;2.871000e-01;false;true\n"),
            std::string::npos)
      << run.out;
  // 2/7 ≈ 0.2857 lies within [0.25, 0.3], so it must be listed for a bound of 10.
  run = runCli({"--exact", "--interval", "1/4", "0.3", "--max-den", "10", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\n2;7;"), std::string::npos) << run.out;  // 0.275 = 11/40

  // Real ends: an expression +- a tolerance, and an end that is a rational.
  run = runCli({"--exact", "--expr", "sqrt(2)/2", "--tolerance", "0.0002", "--max-den", "100",
                "--format", "json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"expression\": \"sqrt(2)/2\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"certified\": true"), std::string::npos);
  EXPECT_NE(run.out.find("\"simplest\": {\"num\": \"70\", \"den\": \"99\"}"), std::string::npos);
  run = runCli({"--exact", "--expr", "sqrt(2)/2", "--tolerance", "0.0002", "--max-den", "100"});
  EXPECT_NE(
      run.out.find("\nCertified:            yes, every row's Certain and Inside are proven\n"),
      std::string::npos)
      << run.out;
  // Ends that no precision tells apart: at the cap what is not proven reads false.
  run = runCli(
      {"--exact", "--interval", "pi", "4*atan(1)", "--max-precision", "50", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "velmora-cli: warning: at the precision cap of 50 digits not all that the rows say "
            "is proven; what is not reads false\n");
  // The error is measured from the midpoint (1/3 + 0.34)/2 = 0.336666...: 1/3 lies below it by
  // 3.333333e-03, and 3^2 times that is 0.03. Because the end 1/3 is rational, the row is certain
  // and inside.
  run = runCli({"--exact", "--interval", "1/3", "0.34", "--max-den", "10", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\n1;3;convergent;2;;below;3.333333e-03;3.000000e-02;true;true\n"),
            std::string::npos)
      << run.out;

  // At the cap the rows are listed, marked, and standard error says so.
  run = runCli({"--exact", "--expr", "sin(pi/6)", "--max-precision", "50", "--format", "csv"});
  // Rows still print at the cap; at least one ends ";false", that is, not certain.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find(";false\n"), std::string::npos);
  EXPECT_EQ(run.err,
            "velmora-cli: warning: at the precision cap of 50 digits not every row is certain; "
            "those rows are marked\n");
}

// The simplest fraction as the user reads it: none for a point that is not
// shown to be rational, none beyond the limits, the nearer integer across 0,
// and a tolerance written with an exponent.
TEST(ExprCli, TheSimplestFractionLine) {
  // With padding, the label column is as wide as the longest label each run prints, so the spacing
  // differs from case to case. Pi with tolerance 0 gives none, while 1/3 gives itself. For
  // 3.14159, 355/113 holds up to 1000 but not with numerators capped at 255. For [-0.032, 1.418]
  // and [-0.1, 1.4], both 0 and 1 lie inside, and 1/1 is expected. A tolerance of 1e-6 prints as a
  // decimal interval.
  struct Case {
    std::vector<std::string> args;
    std::string line;  // a whole line of the output
  };
  const std::vector<Case> cases = {
      {{"--expr", "pi", "--tolerance", "0", "--max-den", "1000"}, "Simplest:             none"},
      {{"--interval", "pi", "pi", "--max-den", "1000"},
       "Certified:           yes, every row's Certain and Inside are proven"},
      {{"--interval", "pi", "pi", "--max-den", "1000"}, "Simplest:            none"},
      {{"--expr", "log(3)/log(2)", "--max-den", "100000"}, "Simplest:           none"},
      {{"--expr", "1/3", "--tolerance", "0"}, "Simplest:             1/3"},
      {{"--target", "3.14159", "--max-den", "255", "--max-num", "255"}, "Simplest:           none"},
      {{"--target", "3.14159", "--max-den", "1000"}, "Simplest:           355/113"},
      {{"--target", "0.693", "--tolerance", "0.725", "--max-den", "2"},
       "Simplest:             1/1"},
      {{"--interval", "-0.1", "1.4"}, "Simplest:            1/1"},
      {{"--target", "5.9", "--max-den", "25", "--digits-mean", "truncated", "--max-num", "5",
        "--side", "below"},
       "  5    1  convergent 0  below  9.000000e-01  9.000000e-01  yes"},
      {{"--target", "1", "--tolerance", "1e-6"}, "Interval (tolerance): [0.999999, 1.000001]"},
      {{"--expr", "sqrt(2)/2", "--tolerance", "2e-4", "--max-den", "100"},
       "Simplest:             70/99"},
  };
  for (const Case& c : cases) {
    // Every case runs the exact stage, so --exact is prepended.
    std::vector<std::string> args = {"--exact"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 0) << c.line << ": " << run.err;
    // Wrapping the output in a leading newline lets the match require the case's text to be a
    // whole line, even the first.
    EXPECT_NE(("\n" + run.out).find("\n" + c.line + "\n"), std::string::npos) << c.line << "\n"
                                                                              << run.out;
  }
  const CliRun json = runCli(
      {"--exact", "--expr", "pi", "--tolerance", "0", "--max-den", "1000", "--format", "json"});
  // With no simplest fraction, the JSON field is null rather than left out.
  EXPECT_NE(json.out.find("\n  \"simplest\": null,\n"), std::string::npos) << json.out;
}

// Each error must exit 2 with empty standard output and be the given text after "velmora-cli: ".
// Among the refused lines: an interval whose first end is pi, above 3; --interval given together
// with --expr; --side combined with --convergents-only; and a --max-num of 0.
TEST(ExprCli, ExactStageOptionErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--exact", "--expr", "sqr(2)"}, "--expr: column 1: unknown function 'sqr'"},
      {{"--exact", "--expr", "pi", "--digits", "20"},
       "--digits: with --exact, an expression is computed to the precision its rows need"},
      {{"--exact", "--expr", "pi", "--tolerance", "1/10"},
       "--tolerance: the tolerance is not a decimal number from 0"},
      {{"--tolerance", "0.1"}, "--tolerance: needs --exact"},
      {{"--exact", "--target", "1", "--tolerance", "-0.1"},
       "--tolerance: the tolerance is not a decimal number from 0"},
      {{"--exact", "--interval", "2", "1"}, "--interval: the first end is above the second"},
      {{"--exact", "--interval", "pi", "3"}, "--interval: the first end is above the second"},
      {{"--exact", "--expr", "pi", "--interval", "3", "4"},
       "--interval: is the target itself; give the expression as an end"},
      {{"--exact", "--interval", "1/3", "sqr(2)"},
       "--interval: 'sqr(2)': column 1: unknown function 'sqr'"},
      {{"--exact", "--interval", "1"}, "--interval: missing second value"},
      {{"--exact", "--side", "left"},
       "--side: unknown value 'left': expected below, above or both"},
      {{"--exact", "--side", "below", "--convergents-only"},
       "--side: lists the rows of one side; --convergents-only lists convergents"},
      {{"--exact", "--max-num", "0"},
       "--max-num: invalid value '0': expected a whole number from 1, of any length, or 10^K "
       "with K from 0 to 1000000"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velmora-cli: " + c.err + "\n");
  }
}
