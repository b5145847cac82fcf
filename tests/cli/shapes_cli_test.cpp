// The fractions' shapes as a user types them: ranges, sets, open intervals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

// Puts --exact in front, so each shape is read by the exact stage. The argument is taken by value,
// so the caller's vector stays unchanged.
std::vector<std::string> exactLine(std::vector<std::string> args) {
  args.insert(args.begin(), "--exact");
  return args;
}

// A range from 1 is --max-den, -N..N is --max-num: the same bytes.
TEST(ShapesCli, RangesFromOneAreTheLimits) {
  // Each pair is a shaped form and the limit options it should equal. The third pair checks both
  // the numerators and the denominators at once.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
      {{"--den-range", "1..1000"}, {"--max-den", "1000"}},
      {{"--den-range", "1..10^40"}, {"--max-den", "10^40"}},
      {{"--num-range", "-50..50", "--den-range", "1..10^6"}, {"--max-num", "50", "--max-den", "10^6"}},
  };
  for (const auto& [shaped, limits] : pairs) {
    for (const char* format : {"text", "json"}) {
      // a and b share the negative target and the format, and differ only in what is appended.
      // Equal output then means the range was read as the limit. The negative target lets the
      // lower end of -N..N matter.
      std::vector<std::string> a = {"--target", "-3.14159265358979", "--format", format};
      std::vector<std::string> b = a;
      a.insert(a.end(), shaped.begin(), shaped.end());
      b.insert(b.end(), limits.begin(), limits.end());
      // x gets the shape and y gets the limits. Equality is checked once per pair and format, six
      // runs of each in all.
      const CliRun x = runCli(exactLine(a)), y = runCli(exactLine(b));
      EXPECT_EQ(x.exitCode, 0) << x.err;
      EXPECT_EQ(x.out, y.out) << shaped[0];
    }
  }
}

// The rows a user reads, worked out by hand.
TEST(ShapesCli, ShapedRowsAsPrinted) {
  // Arguments and one whole line that the exact stage must print among its rows.
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // For the csv cases the line is a full row, with fields separated by ';'. The text cases match
  // one labelled line of the summary, spaces included, so a change in the alignment fails them.
  const std::vector<Case> cases = {
      {{"--target", "9.73", "--den-set", "162", "--format", "csv"},
       "1576;162;shaped;0;;below;1.604938e-03;4.212000e+01;false"},
      // Q15: 0.7 * 16384 = 11468.8 is as near as 0.7 * 32768 = 22937.6, so
      // the last row stays at 2^14.
      {{"--target", "0.7", "--den-set", "2^0..15", "--num-range", "-32768..32767", "--format",
        "csv"},
       "11469;16384;shaped;8;;above;1.220703e-05;3.276800e+03;false"},
      // An expression's rational value: 1/3 on 64ths is 21/64.
      {{"--expr", "1/3", "--den-set", "2^0..6", "--format", "csv"},
       "21;64;shaped;6;;below;5.208333e-03;2.133333e+01;true"},
      // Numerators 5..7 only: 5/q improves at every q up to 5/50.
      {{"--target", "0.1", "--den-range", "2..100", "--num-range", "5..7", "--format", "csv"},
       "5;50;shaped;48;;exact;0.000000e+00;0.000000e+00;false"},
      // An irrational value: its ball proves the rows over the set.
      {{"--expr", "pi", "--den-set", "2^0..20", "--format", "csv"},
       "3294199;1048576;shaped;9;;above;3.258413e-07;3.582663e+05;true"},
      {{"--expr", "pi", "--den-set", "2^0..20"}, "Certified:          yes, every row is certain"},
      {{"--expr", "sqrt(2)", "--tolerance", "0.001", "--den-range", "5..50", "--num-range",
        "-10..60", "--open"},
       "Simplest:             41/29"},
      {{"--target", "0.75", "--interval", "0.5", "1", "--open"}, "Simplest:            2/3"},
      {{"--target", "0.75", "--interval", "0.5", "1"}, "Simplest:            1/1"},
      {{"--target", "0.75", "--tolerance", "0.25", "--open", "--den-set", "3,4"},
       "Simplest:             2/3"},
      // The examples of --help: sqrt(2)/2 * 16384 = 11585.24; 7/25.4 * 64 =
      // 17.64, so 18/64; 10^6 / 115200 = 8.68, 9 is 3.68 % fast; 93 + F/M.
      {{"--expr", "sqrt(2)/2", "--den-set", "2^0..15", "--num-range", "-32768..32767", "--format",
        "csv"},
       "11585;16384;shaped;9;;below;1.449603e-05;3.891248e+03;true"},
      {{"--expr", "7/25.4", "--den-set", "2^0..6", "--format", "csv"},
       "9;32;shaped;3;;above;5.659448e-03;5.795275e+00;true"},
      {{"--expr", "16000000/(16*115200)", "--den-set", "1", "--error-unit", "rel", "--format",
        "csv"},
       "9;1;shaped;0;;above;3.680000e-02;3.194444e-01;true"},
      {{"--expr", "2441.406/26 - 93", "--den-range", "1..8192", "--format", "csv"},
       "6632;7367;intermediate;6;1;below;1.044157e-08;5.666923e-01;true"},
      // 1 + 10^-21 over 2 .. 10^30: each q from 5 10^20 + 1 to 10^21 beats
      // the one before, so 5 10^20 + 1 rows, counted, not listed.
      {{"--target", "1.000000000000000000001", "--den-range", "2..10^30", "--max-rows", "1"},
       "Rows omitted:       500000000000000000000"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(exactLine(c.args));
    EXPECT_EQ(run.exitCode, 0) << c.line << ": " << run.err;
    // The output is prefixed with a newline, and the match needs a newline at each end. This
    // matches whole lines only, the first one included, so a longer line that merely starts with
    // the expected text does not count.
    EXPECT_NE(("\n" + run.out).find("\n" + c.line + "\n"), std::string::npos) << c.line << "\n"
                                                                              << run.out;
  }
}

// With --open an end is not inside.
TEST(ShapesCli, OpenIntervalLeavesTheEndsOut) {
  // The same line runs closed and then open. 1/1 is listed both times, and only the final field of
  // its row changes.
  for (const bool open : {false, true}) {
    std::vector<std::string> args = {"--target", "0.75", "--tolerance", "0.25", "--max-den", "2",
                                     "--format", "csv"};
    // --open is the only difference between the two runs. With --tolerance 0.25 around 0.75, the
    // ends are 0.5 and 1.
    if (open) args.push_back("--open");
    const CliRun run = runCli(exactLine(args));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 1/1 lies on the upper end, 1.
    EXPECT_NE(run.out.find("\n1;1;convergent;1;;above;2.500000e-01;2.500000e-01;true;" +
                           std::string(open ? "false" : "true") + "\n"),
              std::string::npos)
        << run.out;
  }
}

TEST(ShapesCli, OptionErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Each message is given without the prefix. The cases cover range syntax, empty ranges,
  // overlapping set items, two options that limit the same thing, and options that need another
  // one.
  const std::vector<Case> cases = {
      {{"--den-range", "0..5"}, "--den-range: invalid value '0..5': denominators start at 1"},
      {{"--den-range", "9..5"}, "--den-range: invalid value '9..5': the range is empty: A is past B"},
      {{"--den-range", "-1..5"},
       "--den-range: invalid value '-1..5': expected A..B with whole numbers or 10^K"},
      {{"--den-range", "5"}, "--den-range: invalid value '5': expected A..B with whole numbers or 10^K"},
      {{"--num-range", "3..-3"}, "--num-range: invalid value '3..-3': the range is empty: A is past B"},
      {{"--num-range", "a..3"},
       "--num-range: invalid value 'a..3': expected A..B with whole numbers, signs allowed, or 10^K"},
      {{"--den-set", "1..10,8"},
       "--den-set: invalid value '1..10,8': the items \"1..10\" and \"8\" share a number"},
      {{"--den-set", "2^3..1"},
       "--den-set: invalid value '2^3..1': the item \"2^3..1\" is empty: its exponents run downwards"},
      {{"--den-range", "1..9", "--max-den", "9"},
       "--den-range: and --max-den both limit the denominators; give one"},
      {{"--den-set", "4", "--max-den", "9"},
       "--den-set: and --max-den both limit the denominators; give one"},
      {{"--den-set", "4", "--den-range", "1..9"},
       "--den-set: and --den-range both give the denominators; give one"},
      {{"--num-range", "-9..9", "--max-num", "9"},
       "--num-range: and --max-num both limit the numerators; give one"},
      {{"--den-set", "4", "--convergents-only"},
       "--convergents-only: lists convergents, which only denominators 1..N with all numerators "
       "have"},
      {{"--open"}, "--open: needs --tolerance or --interval, whose ends it leaves out"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(exactLine(c.args));
    EXPECT_EQ(run.exitCode, 2) << c.err;
    EXPECT_EQ(run.out, "");
    // All of stderr must be the single prefixed line, so a malformed value stops the run before
    // anything else is printed.
    EXPECT_EQ(run.err, "velmora-cli: " + c.err + "\n");
  }
  // --den-set without --exact is also refused. Only the exit code is checked here, not the
  // message.
  const CliRun notExact = runCli({"--den-set", "4"});
  EXPECT_EQ(notExact.exitCode, 2);
}

}  // namespace
