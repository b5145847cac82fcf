// velmora-cli --exact driven as a user drives it: its output against the
// exact stage run in-process, the 8000-digit JSON through Python's parser,
// the refused combinations and targets, the report file, and the example of
// --help against a real run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "constants/constants.h"
#include "exact/exact_stage.h"
#include "exact_output/exact_output.h"
#include "pipeline/app_state.h"

namespace {

// Builds 10^k by scaling the BigInt one by k powers of ten, so tenTo(50) is a 1 followed by fifty
// zeros, the value the CLI must read from "10^50".
BigInt tenTo(int32_t k) {
  return BigInt::mulPow10(BigInt::fromInt64(1), k);
}

// Runs the exact stage in this process and formats its result the way the CLI should. It yields an
// empty string when the stage gives no result.
std::string inProcess(const std::string& target, const ExactOptions& options, ExactFormat format) {
  const auto result = computeExactApproximations(target, options);
  return result ? formatExactResult(*result, format) : "";
}

}  // namespace

// Each case pairs a command line with the target text, options and format it must resolve to. The
// CLI's standard output must equal the in-process formatting byte for byte. For example, " -2,5 "
// with spaces and a comma must come out as "-2.5".
TEST(ExactCli, OutputIsTheExactStageInEveryFormat) {
  const std::string pi200 = computePi(200);
  struct Case {
    std::vector<std::string> args;
    std::string target;
    ExactOptions options;
    ExactFormat format;
  };
  // Mirrors "--max-den 10^50 --max-rows=7 --digits-mean rounded". Fields left unset keep
  // ExactOptions' defaults, as the cases given {} do.
  ExactOptions bounded;
  bounded.maxDen = tenTo(50);
  bounded.maxRows = 7;
  bounded.meaning = DigitsMeaning::kRounded;
  ExactOptions convergents;
  convergents.convergentsOnly = true;
  // The 39-digit bound is parsed from the same text the command line passes.
  convergents.maxDen = BigInt::parseFixed("123456789012345678901234567890123456789", 0);
  ExactOptions exact;
  exact.meaning = DigitsMeaning::kExact;
  // The last case gives no target at all, so the CLI must fall back to kInitialTargetText.
  const std::vector<Case> cases = {
      {{"--exact", "--target", "3.14159"}, "3.14159", {}, ExactFormat::kText},
      {{"--target", " -2,5 ", "--exact", "--format", "json"}, "-2.5", {}, ExactFormat::kJson},
      {{"--generate", "pi", "--digits", "200", "--exact", "--max-den", "10^50", "--max-rows=7",
        "--digits-mean", "rounded", "--format=csv"},
       pi200,
       bounded,
       ExactFormat::kCsv},
      {{"--exact", "--convergents-only", "--max-den", "123456789012345678901234567890123456789",
        "--generate", "pi", "--digits", "200"},
       pi200,
       convergents,
       ExactFormat::kText},
      {{"--exact", "--digits-mean", "exact", "--format", "json"},
       kInitialTargetText,
       exact,
       ExactFormat::kJson},
  };
  // On a failure the first argument and standard error are printed, and on an output mismatch the
  // second argument, so the failing case can be told apart.
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.exitCode, 0) << c.args[0] << " " << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, inProcess(c.target, c.options, c.format)) << c.args[1];
  }
}

TEST(ExactCli, JsonOf8000DigitsParsesAndHoldsExactErrors) {
  ScratchDir scratch;
  const std::string json = scratch.file("pi.json");
  // With --report the JSON goes only to the file, so standard output must stay empty.
  const CliRun run = runCli(
      {"--exact", "--generate", "pi", "--digits", "8000", "--format", "json", "--report", json});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The script's standard error is merged into its output by 2>&1, so any Python error text makes
  // the comparison fail and is shown.
  const std::string checked = commandOutput(
      "python3 " VELMORA_SOURCE_DIR "/tests/cli/exact_json_check.py " + json + " 2>&1");
  // 15583 terms, 7847 of them certain, and the rows up to the default 10^30.
  const auto result = computeExactApproximations(computePi(8000), ExactOptions{});
  EXPECT_EQ(checked, "15583 7847 " + std::to_string(result->rows.size()) + " 0\n");
}

// The refused lines fall into three groups: --exact with pipeline-only options, exact-only options
// without --exact, and values out of range or malformed for --max-den, --max-rows, --digits-mean,
// --format and --target.
TEST(ExactCli, RefusedLinesExitTwoWithOneLineAndNoOutput) {
  const std::vector<std::vector<std::string>> lines = {
      {"--exact", "--threshold", "0.1"},
      {"--cycles", "9", "--exact"},
      {"--exact", "--divisor", "3"},
      {"--exact", "--num", "1", "--den", "2"},
      {"--exact", "--summary"},
      {"--exact", "--print-target"},
      {"--max-rows", "3"},
      {"--digits-mean", "exact"},
      {"--convergents-only"},
      {"--format", "json"},
      {"--max-den", "10^5"},                  // the pipeline's rule without --exact
      {"--max-den", "99999999999999999999"},  // likewise
      {"--exact", "--max-den", "0"},
      {"--exact", "--max-den", "-5"},
      {"--exact", "--max-den", "1e5"},
      {"--exact", "--max-den", "10^"},
      {"--exact", "--max-den", "10^1000001"},
      {"--exact", "--max-rows", "0"},
      {"--exact", "--digits-mean", "cut"},
      {"--exact", "--format", "xml"},
      {"--exact", "--target", "3.14abc"},
      {"--exact", "--target", "1e5"},
      {"--exact", "--target", ""},
      {"--exact", "--target", "1.2.3"},
  };
  expectRefused(lines);
}

TEST(ExactCli, ReportHoldsTheBytesOfStandardOutput) {
  ScratchDir scratch;
  // A target of 10^-9 with --max-den 10^9 and five rows keeps the CSV short enough to compare
  // whole.
  const std::vector<std::string> args = {"--exact",   "--target",   "0.000000001",
                                         "--max-den", "1000000000", "--max-rows",
                                         "5",         "--format",   "csv"};
  const CliRun printed = runCli(args);
  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"--report", scratch.file("rows.csv")});
  const CliRun saved = runCli(toFile);
  EXPECT_EQ(saved.exitCode, 0);
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(readFile(scratch.file("rows.csv")), printed.out);
  EXPECT_EQ(printed.out.substr(0, printed.out.find('\n')),
            "num;den;kind;index;j;side;error;q2_error;certain");

  // Replacing only the last argument, the report path, with one inside a directory that does not
  // exist must give exit 1 and an error naming that path.
  toFile.back() = scratch.file("missing/rows.csv");
  const CliRun failed = runCli(toFile);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("missing/rows.csv"), std::string::npos);
}

// The example in --help is a real run, line for line.
TEST(ExactCli, HelpExampleIsARealRun) {
  expectHelpExample({"--exact", "--target", "3.14159", "--max-den", "1000", "--max-rows", "4"});
}
