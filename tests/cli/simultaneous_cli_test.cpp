// velmora-cli --simultaneous and --edo as a user runs them: the rows of
// equal temperaments that the public tables list, one target against the
// exact stage, the three formats, the report file and the refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace {

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// The csv's rows, header left out, as their fields.
std::vector<std::vector<std::string>> csvRows(const std::vector<std::string>& args) {
  const CliRun run = runCli(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> all = lines(run.out);
  for (size_t i = 1; i < all.size(); ++i) rows.push_back(fields(all[i]));
  return rows;
}

std::string dens(const std::vector<std::vector<std::string>>& rows) {
  std::string s;
  for (const auto& row : rows) s += (s.empty() ? "" : " ") + row[0];
  return s;
}

TEST(SimultaneousCli, EqualTemperamentsOfTheFifthAndTheThird) {
  const std::vector<std::string> edo = {"--edo", "3/2, 5/4", "--max-den", "200", "--format", "csv"};
  const auto error = csvRows(edo);
  EXPECT_EQ(dens(error), "1 2 3 5 7 9 10 12 19 22 31 34 53 65 118");
  std::vector<std::string> distance = edo;
  distance.insert(distance.end(), {"--measure", "distance"});
  EXPECT_EQ(dens(csvRows(distance)), "1 2 3 10 12 19 34 53 118");
  // den;num_1;num_2;measure;error_1;error_2;cents_1;cents_2;steps_1;steps_2;certain
  const struct {
    const char* den;
    size_t interval;  // 0: 3/2, 1: 5/4
    const char* num;
    const char* cents;
  } figures[] = {{"12", 0, "7", "-1.955"},
                 {"12", 1, "4", "+13.686"},
                 {"31", 1, "10", "+0.783"},
                 {"53", 0, "31", "-0.068"}};
  for (const auto& f : figures) {
    bool found = false;
    for (const auto& row : error) {
      if (row[0] != f.den) continue;
      found = true;
      ASSERT_EQ(row.size(), 11u);
      EXPECT_EQ(row[1 + f.interval], f.num) << f.den;
      EXPECT_EQ(row[6 + f.interval], f.cents) << f.den;
      EXPECT_EQ(row[10], "true");
    }
    EXPECT_TRUE(found) << f.den;
  }
}

TEST(SimultaneousCli, ATritaveAndAnIrrationalRatioAreCertified) {
  // Bohlen-Pierce: 13 steps of the tritave 3 hold 5/3 and 7/3 within a few cents.
  const auto rows =
      csvRows({"--edo", "5/3, 7/3", "--period", "3", "--max-den", "13", "--format", "csv"});
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back()[0], "13");
  EXPECT_EQ(rows.back()[1], "6");
  EXPECT_EQ(rows.back()[2], "10");
  const CliRun run = runCli({"--edo", "sqrt(3), phi", "--max-den", "1000", "--format", "json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"certified\": true"), std::string::npos) << run.out;
  // log2(sqrt(2)) is 1/2, though no rule of the expressions says so: one
  // step is a tie that no precision decides, and the list says so.
  const CliRun tie = runCli({"--edo", "sqrt(2)", "--max-den", "4", "--max-precision", "50"});
  EXPECT_EQ(tie.exitCode, 0) << tie.err;
  EXPECT_NE(tie.out.find("Certified:    no"), std::string::npos) << tie.out;
}

// For one target the error rows are the exact stage's and the distance rows
// its convergents (targets chosen with no tie at half an integer, which this
// search rounds away from zero). At q = 1 the distance row is the nearest
// integer, where the convergents list the floor and, when a_1 is 1, the
// ceiling: both lists are compared from q = 2 on.
TEST(SimultaneousCli, OneTargetGivesTheExactStagesRows) {
  for (const char* target :
       {"3.14159265358979", "-0.7071067", "sqrt(2)", "log(3)/log(2)", "355/113"}) {
    for (bool distance : {false, true}) {
      std::vector<std::string> simultaneous = {"--simultaneous", target,     "--max-den",
                                               "100000",         "--format", "csv"};
      std::vector<std::string> exact = {"--exact", "--expr",   target, "--max-den",
                                        "100000",  "--format", "csv"};
      if (distance) {
        simultaneous.insert(simultaneous.end(), {"--measure", "distance"});
        exact.push_back("--convergents-only");
      }
      std::vector<std::string> got, want;
      const auto ours = csvRows(simultaneous);
      ASSERT_FALSE(ours.empty());
      EXPECT_EQ(ours[0][0], "1");
      for (const auto& row : ours) {
        if (!distance || row[0] != "1") got.push_back(row[1] + "/" + row[0]);
      }
      for (const auto& row : csvRows(exact)) {
        if (!distance || row[1] != "1") want.push_back(row[0] + "/" + row[1]);
      }
      EXPECT_EQ(got, want) << target << (distance ? " distance" : " error");
    }
  }
}

TEST(SimultaneousCli, TheFormatsHoldTheSameRows) {
  const std::vector<std::string> base = {"--simultaneous", "0.1234; 2.71828",
                                         "--weights",      "1; 1/2",
                                         "--max-den",      "500",
                                         "--max-rows",     "3"};
  auto with = [&](const char* format) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--format", format});
    return runCli(args);
  };
  const CliRun text = with("text"), csv = with("csv"), json = with("json");
  for (const CliRun* run : {&text, &csv, &json}) EXPECT_EQ(run->exitCode, 0) << run->err;
  const std::vector<std::string> csvLines = lines(csv.out);
  ASSERT_EQ(csvLines.size(), 4u);
  EXPECT_EQ(csvLines[0], "den;num_1;num_2;measure;error_1;error_2;certain");
  const std::string check =
      commandOutput("printf '%s' '" + json.out +
                    "' | python3 -c 'import json,sys; d=json.load(sys.stdin); "
                    "print(d[\"targets\"], d[\"weights\"], d[\"measure\"], d[\"certified\"], "
                    "[r[\"den\"] for r in d[\"rows\"]], d[\"rows\"][-1][\"nums\"])'");
  std::vector<std::string> jsonDens;
  for (size_t i = 1; i < csvLines.size(); ++i) {
    const auto row = fields(csvLines[i]);
    jsonDens.push_back("'" + row[0] + "'");
    // Each row of the csv is a line of the text table, in the same order.
    EXPECT_NE(text.out.find(row[0] + "  "), std::string::npos) << text.out;
  }
  const auto last = fields(csvLines.back());
  EXPECT_EQ(check, "['0.1234', '2.71828'] ['1', '1/2'] error True [" + jsonDens[0] + ", " +
                       jsonDens[1] + ", " + jsonDens[2] + "] ['" + last[1] + "', '" + last[2] +
                       "']\n");
  EXPECT_NE(text.out.find("Rows omitted: "), std::string::npos);
}

TEST(SimultaneousCli, TheReportFileHoldsWhatWouldBePrinted) {
  const std::string path = testing::TempDir() + "simultaneous_report.csv";
  std::remove(path.c_str());
  const std::vector<std::string> args = {"--simultaneous", "0.5; 0.333", "--format", "csv"};
  std::vector<std::string> saved = args;
  saved.insert(saved.end(), {"--report", path});
  const CliRun run = runCli(saved);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readFile(path), runCli(args).out);
}

TEST(SimultaneousCli, ThePlotHoldsEveryRow) {
  const std::string path = testing::TempDir() + "simultaneous_plot.svg";
  std::remove(path.c_str());
  const std::vector<std::string> args = {"--simultaneous", "0.4; 0.25", "--measure", "distance",
                                         "--max-den",      "100",       "--format",  "csv"};
  std::vector<std::string> plotted = args;
  plotted.insert(plotted.end(), {"--plot", path});
  const auto rows = csvRows(plotted);
  const std::string titles = commandOutput(
      "python3 -c 'import xml.etree.ElementTree as E; t = E.parse(\"" + path +
      "\"); print(\" \".join(c.find(\"{http://www.w3.org/2000/svg}title\").text[4:] + "
      "(\"*\" if c.get(\"class\") == \"errore-zero\" else \"\") for c in "
      "t.iter(\"{http://www.w3.org/2000/svg}circle\")))'");
  // By hand: 0.4 and 0.25 are 0.4 from 0; 1.2 and 0.75 at most 0.25 from
  // 1 and 1; 3.2 and 2 at most 0.2; 8 and 5 hit, a measure of 0 on the floor.
  EXPECT_EQ(dens(rows), "1 3 8 20");
  EXPECT_EQ(titles, "1 3 8 20*\n");
}

TEST(SimultaneousCli, RefusesWhatItCannotAnswer) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--simultaneous", ""}, "--simultaneous: target 1: empty\n"},
      {{"--simultaneous", "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17"},
       "--simultaneous: expected 1 to 16 targets, not 17\n"},
      {{"--simultaneous", "0.5; 0.3", "--weights", "1; 0"}, "--weights: invalid weight '0'"},
      {{"--simultaneous", "0.5; 0.3", "--weights", "1; pi"}, "--weights: invalid weight 'pi'"},
      {{"--simultaneous", "0.5; 0.3", "--weights", "1"}, "--weights: 1 weights for 2 targets"},
      {{"--simultaneous", "0.5", "--max-den", "10000000001"}, "--max-den: invalid value"},
      {{"--simultaneous", "0.5", "--max-den", "10^11"},
       "a list that might miss a row is not given"},
      {{"--edo", "3/2, 0"}, "--edo: ratio 2: '0' is not above 0\n"},
      {{"--edo", "3/2, -5/4"}, "--edo: ratio 2: '-5/4' is not above 0\n"},
      {{"--edo", "ln(1/2)"}, "--edo: ratio 1: 'ln(1/2)' is not above 0\n"},
      {{"--edo", "3/2", "--period", "1"}, "--period: a period of 1 has no steps\n"},
      {{"--simultaneous", "sqr(2)"}, "--simultaneous: target 1: column 1: unknown function"},
      {{"--simultaneous", "1", "--exact"}, "and --exact run different searches"},
      {{"--simultaneous", "1", "--target", "2"}, "--simultaneous: gives the targets"},
      {{"--weights", "2"}, "--weights: needs --simultaneous or --edo\n"},
      {{"--simultaneous", "1", "--measure", "max"}, "--measure: unknown value 'max'"},
      {{"--simultaneous", "1", "--period", "3"}, "--period: needs --edo\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // The edge itself is allowed.
  EXPECT_EQ(runCli({"--simultaneous", "0.5", "--max-den", "10^10"}).exitCode, 0);
}

}  // namespace
