// velmora-cli --plot: the SVG file read back by Python's XML parser, one
// titled circle per row of what the same run reports, and nothing else of
// the run changed by it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

// The titles of the circles, as plot_svg_check.py prints them; "invalid"
// followed by its reason when the file is not an SVG document it accepts.
std::vector<std::string> circleTitles(const std::string& svg) {
  const std::string out =
      commandOutput("python3 " VELMORA_SOURCE_DIR "/tests/cli/plot_svg_check.py " + svg +
                    " 2>&1 || echo invalid");
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Field 0 "/" field 1 of the ';' lines after `header` up to the next empty line.
std::vector<std::string> reportFractions(const std::string& report, const std::string& header) {
  std::vector<std::string> fractions;
  std::istringstream in(report);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line == header) {
      inside = true;
    } else if (inside && line.empty()) {
      break;
    } else if (inside) {
      std::istringstream fields(line);
      std::string a, b, c;
      std::getline(fields, a, ';');
      std::getline(fields, b, ';');
      std::getline(fields, c, ';');
      // The log's rows start with the cycle: N and D are its second and third fields.
      fractions.push_back(header.rfind("Ciclo", 0) == 0 ? b + "/" + c : a + "/" + b);
    }
  }
  return fractions;
}

}  // namespace

TEST(PlotCli, PipelinePlotHasOneTitledCircleForEveryStage1RowAndLogRow) {
  ScratchDir dir;
  const std::vector<std::string> args = {"--target", "0.0001", "--max-den", "6000"};
  const CliRun plain = runCli(args);
  std::vector<std::string> plotted = args;
  plotted.insert(plotted.end(), {"--plot", dir.file("p.svg")});
  const CliRun run = runCli(plotted);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, plain.out);  // the report is the same bytes
  EXPECT_EQ(run.err, "");

  std::vector<std::string> expected = reportFractions(run.out, "Num;Den;Rapporto;Scarto");
  const std::vector<std::string> log =
      reportFractions(run.out, "Ciclo;Numeratore;Denominatore;Rapporto");
  ASSERT_EQ(expected.size(), 1001u);  // 1/5000 .. 1/6000
  ASSERT_EQ(log.size(), 44u);
  expected.insert(expected.end(), log.begin(), log.end());
  EXPECT_EQ(circleTitles(dir.file("p.svg")), expected);
}

TEST(PlotCli, ExactPlotHasOneTitledCircleForEveryRowAndMarksAnExactHit) {
  ScratchDir dir;
  const CliRun run = runCli({"--exact", "--generate", "sqrt2", "--digits", "60", "--max-den",
                             "10^40", "--format", "csv", "--plot", dir.file("e.svg")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> expected;
  std::istringstream in(run.out);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const size_t first = line.find(';');
    const size_t second = line.find(';', first + 1);
    expected.push_back(line.substr(0, first) + "/" + line.substr(first + 1, second - first - 1));
  }
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(circleTitles(dir.file("e.svg")), expected);

  // 1/2 is the target itself: its error is 0, on the floor and marked.
  const CliRun half = runCli({"--exact", "--target", "0.5", "--plot", dir.file("h.svg")});
  ASSERT_EQ(half.exitCode, 0) << half.err;
  EXPECT_EQ(circleTitles(dir.file("h.svg")), (std::vector<std::string>{"1/1", "1/2 0"}));
}

TEST(PlotCli, UnwritablePlotExitsOneAndPrintTargetRefusesIt) {
  const CliRun run = runCli({"--max-den", "100", "--plot", "/nonexistent/dir/p.svg"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write plot '/nonexistent/dir/p.svg': "), std::string::npos)
      << run.err;
  const CliRun refused = runCli({"--print-target", "--plot", "p.svg"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("--plot"), std::string::npos) << refused.err;
}
