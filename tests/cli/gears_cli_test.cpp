// velmora-cli --gears as a user runs it: the formats, the report file and
// the lines it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "gear_counts.h"

namespace {

TEST(GearsCli, EveryFormatShowsTheSameTrains) {
  const std::vector<std::string> base = {"--gears",  "2",       "--teeth", "20..60",
                                         "--target", "3.14159", "--top",   "4"};
  auto with = [&](const char* format) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--format", format});
    return runCli(args);
  };
  const CliRun text = with("text"), csv = with("csv"), json = with("json");
  for (const CliRun* run : {&text, &csv, &json}) {
    EXPECT_EQ(run->exitCode, 0) << run->err;
    EXPECT_EQ(run->err, "");
  }
  // The text is the default format.
  EXPECT_EQ(runCli(base).out, text.out);

  const std::vector<std::string> rows = lines(csv.out);
  ASSERT_EQ(rows.size(), 5u) << csv.out;
  EXPECT_EQ(rows[0], "num;den;teeth;error;ppm;side;total_teeth");
  // The rows themselves are checked against brute force in the core tests;
  // here the formats must agree on them.
  const std::string first = rows[1];
  const std::string num = first.substr(0, first.find(';'));
  EXPECT_NE(text.out.find("Best train by number of stages:"), std::string::npos);
  EXPECT_NE(text.out.find("Teeth:        20..60"), std::string::npos);

  ScratchDir scratch;
  writeFile(scratch.file("out.json"), json.out);
  const std::string check =
      "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); "
      "assert list(d)==[\"target\",\"stages\",\"teeth\",\"results\",\"per_stage\"]; "
      "assert d[\"teeth\"]=={\"low\":20,\"high\":60}; assert len(d[\"results\"])==4; "
      "r=d[\"results\"][0]; "
      "assert list(r)==[\"num\",\"den\",\"teeth\",\"error\",\"ppm\",\"side\",\"total_teeth\"]; "
      "assert sum(a+b for a,b in r[\"teeth\"])==r[\"total_teeth\"]; "
      "assert [p[\"stages\"] for p in d[\"per_stage\"]]==[1,2]; "
      "assert d[\"per_stage\"][1][\"num\"]==r[\"num\"]; print(r[\"num\"])' " +
      scratch.file("out.json") + " 2>&1";
  FILE* pipe = popen(check.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  std::string said;
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, got);
  EXPECT_EQ(pclose(pipe), 0) << said << json.out;
  EXPECT_EQ(said, num + "\n");
}

TEST(GearsCli, SetModeFindsTheMetricThreadTrain) {
  const CliRun run = runCli({"--gears", "2", "--teeth-set", "20,25,30,40,50,60,100,127", "--target",
                             "25.4", "--top", "1", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(lines(run.out).at(1), "127;5;100/20 \u00b7 127/25;0.000000e+00;0.000000e+00;exact;272");
}

TEST(GearsCli, RefusedLinesExitTwoWithOneLineAndNoOutput) {
  const std::vector<std::vector<std::string>> refused = {
      {"--gears", "0"},
      {"--gears", "5"},
      {"--gears", "three"},
      {"--gears", "2", "--teeth", "4..100"},
      {"--gears", "2", "--teeth", "12..401"},
      {"--gears", "2", "--teeth", "60..20"},
      {"--gears", "2", "--teeth", "12-100"},
      {"--gears", "2", "--teeth", ""},
      {"--gears", "2", "--teeth-set", ""},
      {"--gears", "2", "--teeth-set", "20,,30,40"},
      {"--gears", "2", "--teeth-set", "20,25,x,40"},
      {"--gears", "2", "--teeth-set", "20,25,30,4"},
      {"--gears", "3", "--teeth-set", "20,25,30,40,50"},
      {"--gears", "2", "--teeth", "12..50", "--teeth-set", "20,25,30,40"},
      {"--gears", "4", "--teeth", "5..400"},
      {"--gears", "2", "--stage-ratio", "0.5"},
      {"--gears", "2", "--stage-ratio", "three"},
      {"--gears", "2", "--top", "0"},
      {"--gears", "2", "--format", "xml"},
      {"--teeth", "12..50"},
      {"--teeth-set", "20,25"},
      {"--stage-ratio", "3"},
      {"--top", "5"},
      {"--gears", "2", "--exact"},
      {"--gears", "2", "--max-den", "100"},
      {"--gears", "2", "--threshold", "0.1"},
      {"--gears", "2", "--cycles", "9"},
      {"--gears", "2", "--divisor", "3"},
      {"--gears", "2", "--num", "1", "--den", "2"},
      {"--gears", "2", "--summary"},
      {"--gears", "2", "--print-target"},
      {"--gears", "2", "--max-rows", "3"},
      {"--gears", "2", "--digits-mean", "exact"},
      {"--gears", "2", "--convergents-only"},
      {"--gears", "2", "--target", "0"},
      {"--gears", "2", "--target", "-25.4"},
      {"--gears", "2", "--target", "pi"},
      {"--gears", "2", "--target", "1e5"},
  };
  expectRefused(refused);
}

TEST(GearsCli, ReportHoldsTheBytesOfStandardOutput) {
  ScratchDir scratch;
  const std::vector<std::string> args = {"--gears",  "3",  "--generate", "e",
                                         "--digits", "50", "--format",   "json"};
  const CliRun printed = runCli(args);
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"--report", scratch.file("trains.json")});
  const CliRun saved = runCli(toFile);
  EXPECT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(readFile(scratch.file("trains.json")), printed.out);

  toFile.back() = scratch.file("missing/trains.json");
  const CliRun failed = runCli(toFile);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("missing/trains.json"), std::string::npos);
}

// The example in --help is a real run, line for line.
TEST(GearsCli, HelpExampleIsARealRun) {
  expectHelpExample({"--gears", "1", "--teeth-set", "20,25,30,40,50,60,100,127", "--target", "1.27",
                     "--top", "3"});
}

// A stage-ratio limit makes most side products no train, so the search over
// half trains is what bounds the work; a query whose half trains, or in a
// set their pairs, exceed what the search may try is refused at once, with
// the option to change.
TEST(GearsCli, LimitedSearchesTooLargeToBoundAreRefused) {
  const std::vector<std::vector<std::string>> refused = {
      {"--gears", "3", "--teeth", "5..400", "--stage-ratio", "1.1"},
      {"--gears", "3", "--teeth-set", countsFrom(5, 104), "--stage-ratio", "1.1"},
  };
  expectRefused(refused);
  for (const auto& line : refused) {
    const CliRun run = runCli(line);
    EXPECT_EQ(run.err.rfind("velmora-cli: --stage-ratio: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("half trains"), std::string::npos) << run.err;
  }
}

// A set holds one gear of each count here, so no stage a/a can be built: a
// limit of 1 (or 1.01, which admits only a few stages among 100..104)
// leaves no train, and the search must see that from the stages alone.
TEST(GearsCli, TightLimitsOverASetAnswerFromTheStagesTheSetCanBuild) {
  const std::vector<std::vector<std::string>> lines = {
      {"--gears", "4", "--teeth-set", countsFrom(5, 64), "--stage-ratio", "1"},
      {"--gears", "4", "--teeth-set", countsFrom(5, 104), "--stage-ratio", "1.01"},
      {"--gears", "3", "--teeth-set", countsFrom(5, 104), "--stage-ratio", "1"},
  };
  for (std::vector<std::string> line : lines) {
    line.insert(line.end(), {"--target", "3.14159", "--top", "1"});
    const CliRun run = runCli(line);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.out.find("No train of these gears keeps every stage within the stage-ratio limit."),
        std::string::npos)
        << run.out;
  }
}

// 18/25.4 is 90/127 exactly (the lathe's millimetre train): the search must
// take the expression's exact value, not its decimals. Brute force over every
// one-stage train a/b of 20..127, in integers: d = |p 127 - 90 q| and the
// error is d / (127 q).
TEST(GearsCli, RationalExpressionTargetsStayExact) {
  const CliRun run = runCli(
      {"--gears", "1", "--expr", "18/25.4", "--teeth", "20..127", "--top", "6", "--format", "csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  struct Row {
    uint64_t p, q;
    std::string error, side;
  };
  std::vector<Row> rows;
  const std::vector<std::string> text = lines(run.out);
  for (size_t i = 1; i < text.size() && !text[i].empty(); ++i) {
    std::vector<std::string> cells;
    for (size_t at = 0; at <= text[i].size();) {
      const size_t end = std::min(text[i].find(';', at), text[i].size());
      cells.push_back(text[i].substr(at, end - at));
      at = end + 1;
    }
    ASSERT_EQ(cells.size(), 7u) << text[i];
    rows.push_back({std::stoull(cells[0]), std::stoull(cells[1]), cells[3], cells[5]});
  }
  ASSERT_EQ(rows.size(), 6u) << run.out;
  auto distance = [](uint64_t p, uint64_t q) {
    const int64_t d = static_cast<int64_t>(p * 127) - static_cast<int64_t>(90 * q);
    return d;
  };
  // x before y when d_x / q_x < d_y / q_y.
  auto closer = [&](uint64_t px, uint64_t qx, uint64_t py, uint64_t qy) {
    return static_cast<uint64_t>(std::abs(distance(px, qx))) * qy <
           static_cast<uint64_t>(std::abs(distance(py, qy))) * qx;
  };
  EXPECT_EQ(rows[0].p, 90u);
  EXPECT_EQ(rows[0].q, 127u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const int64_t d = distance(r.p, r.q);
    EXPECT_EQ(r.side, d == 0 ? "exact" : d < 0 ? "below" : "above") << r.p << "/" << r.q;
    EXPECT_EQ(r.error == "0.000000e+00", d == 0) << r.p << "/" << r.q;
    if (i > 0) {
      EXPECT_FALSE(closer(r.p, r.q, rows[i - 1].p, rows[i - 1].q)) << i;
    }
  }
  // No train closer than the last row is missing.
  const Row& last = rows.back();
  for (uint64_t a = 20; a <= 127; ++a) {
    for (uint64_t b = 20; b <= 127; ++b) {
      const uint64_t g = std::gcd(a, b), p = a / g, q = b / g;
      if (!closer(p, q, last.p, last.q)) continue;
      const bool listed =
          std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.p == p && r.q == q; });
      EXPECT_TRUE(listed) << p << "/" << q;
    }
  }
}

}  // namespace
