// --error-unit as a user runs it: the column and header that name the unit,
// json's added fields, the gear search, and the targets the units refuse.
// The values themselves are checked against GMP and MPFR in the core suite;
// here a few are worked by hand.
#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace {

const std::vector<std::string> kPi = {"--exact", "--target", "3.14159", "--max-den", "1000",
                                      "--max-rows", "2"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST(ErrorUnitCli, EveryFormatNamesTheUnit) {
  // 355/113 - 3.14159 = 33/11300000, which is 33/35499967 of the target:
  // 0.92957832... ppm. 333/106 lies 0.0000805660... below, 25.64498... ppm.
  const CliRun text = runCli(with(kPi, {"--error-unit", "ppm"}));
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("Side   Error (ppm)   q^2 Error     Certain\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("above  9.295783e-01  3.729000e-02  yes\n"), std::string::npos);

  const CliRun csv = runCli(with(kPi, {"--error-unit", "ppm", "--format", "csv"}));
  EXPECT_EQ(csv.out,
            "num;den;kind;index;j;side;error_ppm;q2_error;certain\n"
            "333;106;convergent;2;;below;2.564498e+01;9.052400e-01;true\n"
            "355;113;convergent;3;;above;9.295783e-01;3.729000e-02;true\n");

  const CliRun json = runCli(with(kPi, {"--error-unit", "rel", "--format", "json"}));
  EXPECT_EQ(json.out.rfind("{\n  \"target\": \"3.14159\",\n  \"error_unit\": \"rel\",\n", 0), 0u)
      << json.out;
  EXPECT_NE(json.out.find("\"error\": \"2.920353e-06\", \"error_in_unit\": \"9.295783e-07\""),
            std::string::npos)
      << json.out;

  // abs is the default: the output is the one without the option.
  EXPECT_EQ(runCli(with(kPi, {"--error-unit", "abs", "--format", "json"})).out,
            runCli(with(kPi, {"--format", "json"})).out);
}

TEST(ErrorUnitCli, CentsOfAFifthAndOfGears) {
  // 3/2 against 1.5 exactly, and 2/1 a fourth above: 1200 log2(4/3) = 498.0449991...
  const CliRun fifth = runCli({"--exact", "--target", "1.5", "--max-den", "10", "--error-unit",
                               "cents", "--format", "csv"});
  EXPECT_EQ(fifth.out,
            "num;den;kind;index;j;side;error_cents;q2_error;certain\n"
            "2;1;intermediate;1;1;above;4.980449e+02;5.000000e-01;false\n"
            "3;2;convergent;1;;exact;0.000000e+00;0.000000e+00;true\n");
  // A gear train one tooth short of 1.27: 127/100 exact, 5/4 1200 log2(125/127) = -27.48048... cents.
  const CliRun gears = runCli({"--gears", "1", "--teeth-set", "20,25,100,127", "--target", "1.27",
                               "--top", "2", "--error-unit", "cents", "--format", "csv"});
  EXPECT_EQ(gears.exitCode, 0) << gears.err;
  EXPECT_EQ(gears.out.substr(0, gears.out.find('\n')),
            "num;den;teeth;error_cents;ppm;side;total_teeth");
  EXPECT_NE(gears.out.find("127;100;127/100;0.000000e+00;"), std::string::npos) << gears.out;
  EXPECT_NE(gears.out.find(";-2.748048e+01;"), std::string::npos) << gears.out;
  const CliRun json = runCli({"--gears", "1", "--teeth-set", "20,25,100,127", "--target", "1.27",
                              "--top", "1", "--error-unit", "ppm", "--format", "json"});
  EXPECT_NE(json.out.find("\"error_unit\": \"ppm\""), std::string::npos);
  EXPECT_NE(json.out.find("\"error_in_unit\": \"0.000000e+00\""), std::string::npos);
}

TEST(ErrorUnitCli, TargetsTheUnitsCannotMeasureFromAreRefused) {
  expectRefused({
      {"--exact", "--target", "-1.5", "--error-unit", "cents"},
      {"--exact", "--target", "0", "--error-unit", "cents"},
      {"--exact", "--target", "0.000", "--error-unit", "rel"},
      {"--exact", "--expr", "1-1", "--error-unit", "ppm"},
      {"--exact", "--target", "1.5", "--error-unit", "percent"},
      {"--target", "1.5", "--error-unit", "rel"},
  });
  // A negative target has a relative error all the same.
  const CliRun negative = runCli({"--exact", "--target", "-0.3", "--max-den", "3", "--error-unit",
                                  "rel", "--format", "csv"});
  EXPECT_EQ(negative.exitCode, 0);
  EXPECT_NE(negative.out.find("-1;3;convergent;1;;below;1.111111e-01;"), std::string::npos)
      << negative.out;
}
