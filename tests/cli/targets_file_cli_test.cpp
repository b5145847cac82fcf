// --targets-file as a user runs it: comments, blank lines, a bad line in the
// middle, each format's shape, the exit status, and every target's rows the
// same as one run of that target alone.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_runner.h"
#include "core/sanitized_build.h"

namespace {

const char kFile[] =
    "# clock ratios\n"
    "3.14159\n"
    "\n"
    "   \n"
    "1.2.3\n"
    "  # an indented comment\n"
    "sqrt(2)/2\r\n"
    "-0.25\n";

// One good line of kFile: its line number there, and the text the single-target run is given.
struct Target {
  int line;
  std::string text;
};
// Listed in file order, which the combined output is expected to keep.
const Target kGood[] = {{2, "3.14159"}, {7, "sqrt(2)/2"}, {8, "-0.25"}};

// The alone runs in the CSV test repeat these limits, so their rows can be compared with the file
// run row for row.
std::vector<std::string> lineArgs(const std::string& path, const std::string& format) {
  return {"--exact", "--targets-file", path, "--max-den", "1000", "--max-rows", "3",
          "--error-unit", "ppm", "--format", format};
}

// Splits on newlines with getline, so a trailing newline adds no empty last element: "h\nr1\n"
// gives {"h", "r1"}.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(TargetsFileCli, CsvHoldsEachTargetsRowsUnderOneHeader) {
  ScratchDir scratch;
  const std::string path = scratch.file("targets.txt");
  writeFile(path, kFile);
  const CliRun run = runCli(lineArgs(path, "csv"));
  // The status is 2 when one line is bad among good ones; the all-good file in the gears test
  // exits 0.
  EXPECT_EQ(run.exitCode, 2);
  // The bad line is named on standard error, with its number, and alone.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  // rfind at position 0 is a prefix check: the single error line must start with the program name,
  // the option, the line number and the column.
  EXPECT_EQ(run.err.rfind("velmora-cli: --targets-file: line 5: column 4: ", 0), 0u) << run.err;

  // The rows of each good line are those of a run of that target alone,
  // after its line number.
  std::string expected = "line;num;den;kind;index;j;side;error_ppm;q2_error;certain\n";
  for (const Target& t : kGood) {
    // A text with a parenthesis goes to --expr and the rest to --target; here only sqrt(2)/2 does.
    const bool expression = t.text.find('(') != std::string::npos;
    const CliRun alone = runCli({"--exact", expression ? "--expr" : "--target", t.text,
                                 "--max-den", "1000", "--max-rows", "3", "--error-unit", "ppm",
                                 "--format", "csv"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    const std::vector<std::string> rows = split(alone.out);
    // Starting at index 1 skips the alone run's header; the file run prints one header of its own,
    // with a leading line column.
    for (size_t i = 1; i < rows.size(); ++i) {
      expected += std::to_string(t.line) + ";" + rows[i] + "\n";
    }
  }
  EXPECT_EQ(run.out, expected);
}

TEST(TargetsFileCli, JsonLinesParseOneByOne) {
  ScratchDir scratch;
  const std::string path = scratch.file("targets.txt");
  writeFile(path, kFile);
  const std::string out = scratch.file("out.jsonl");
  // Standard output lands in out, which the Python script below reads.
  const CliRun run = runCli(lineArgs(path, "json"), {out, ""});
  EXPECT_EQ(run.exitCode, 2);
  // Python's json reads each line by itself; print line, target, and the
  // error or the number of rows.
  const std::string parsed = commandOutput(
      "python3 -c 'import json,sys\n"
      "for l in open(sys.argv[1]):\n"
      "  o=json.loads(l); k=list(o)\n"
      "  print(o[\"line\"], k[:2], o.get(\"error\",\"\")[:9] or len(o[\"rows\"]), "
      "o.get(\"error_unit\"))' " +
      out + " 2>&1");
  EXPECT_EQ(parsed,
            "2 ['line', 'target'] 3 ppm\n"
            "5 ['line', 'target'] column 4: None\n"
            "7 ['line', 'target'] 3 ppm\n"
            "8 ['line', 'target'] 3 ppm\n");
}

TEST(TargetsFileCli, TextPrintsABlockPerTarget) {
  ScratchDir scratch;
  const std::string path = scratch.file("targets.txt");
  writeFile(path, "0.5\nbad(\n0.75\n");
  // No --format option is given, so this checks the default text output.
  const CliRun run = runCli({"--exact", "--targets-file", path, "--max-den", "4"});
  EXPECT_EQ(run.exitCode, 2);
  const CliRun half = runCli({"--exact", "--target", "0.5", "--max-den", "4"});
  const CliRun threeQuarters = runCli({"--exact", "--target", "0.75", "--max-den", "4"});
  const std::vector<std::string> bad = split(run.out);
  // The run must print more than two lines before its output is cut apart below.
  ASSERT_GT(bad.size(), 2u);
  // Each block is "Line N:" followed by that target's body, with blocks joined by an empty line.
  // The error body is cut from the run's own output, between "Error: " and the third header, so
  // only its place is fixed here.
  EXPECT_EQ(run.out, "Line 1:\n" + half.out + "\nLine 2:\n" +
                         run.out.substr(run.out.find("Error: "),
                                        run.out.find("\n\nLine 3:") - run.out.find("Error: ")) +
                         "\n\nLine 3:\n" + threeQuarters.out + "\n");
  EXPECT_NE(run.out.find("Line 2:\nError: column "), std::string::npos) << run.out;
}

TEST(TargetsFileCli, GoodFilesExitZeroAndGearsTakeThemToo) {
  ScratchDir scratch;
  const std::string path = scratch.file("ratios.txt");
  // The second line is an expression: 18/25.4 = 180/254 = 90/127, which the teeth set reaches
  // exactly, just as 1.27 = 127/100 is reached.
  writeFile(path, "1.27\n18/25.4\n");
  const CliRun run = runCli({"--gears", "1", "--teeth-set", "20,25,90,100,127", "--targets-file",
                             path, "--top", "1", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Gears rows have their own columns after line. total_teeth is numerator plus denominator: 127 +
  // 100 = 227 and 90 + 127 = 217.
  EXPECT_EQ(run.out,
            "line;num;den;teeth;error;ppm;side;total_teeth\n"
            "1;127;100;127/100;0.000000e+00;0.000000e+00;exact;227\n"
            "2;90;127;90/127;0.000000e+00;0.000000e+00;exact;217\n");
}

TEST(TargetsFileCli, MemoryStaysThatOfOneTarget) {
  if (kSanitizedBuild) GTEST_SKIP() << "the sanitizer's own memory would be measured";
  // Ten lines and five thousand: the peak stays that of one target's work.
  ScratchDir scratch;
  std::string few, many;
  for (int i = 0; i < 5000; ++i) {
    // Line i is i mod 97, a point, then 1000003 + 7919 i. i = 0 gives "0.1000003" and i = 1 gives
    // "1.1007922", so no two lines are the same.
    const std::string line = std::to_string(i % 97) + "." + std::to_string(1000003 + 7919 * i) + "\n";
    many += line;
    if (i < 10) few += line;
  }
  writeFile(scratch.file("few"), few);
  writeFile(scratch.file("many"), many);
  const std::vector<std::string> args = {"--exact", "--max-den", "10^6", "--max-rows", "1",
                                         "--format", "csv", "--targets-file"};
  std::vector<std::string> a = args, b = args;
  a.push_back(scratch.file("few"));
  b.push_back(scratch.file("many"));
  const CliRun runFew = runCli(a, {scratch.file("o1"), ""});
  const CliRun runMany = runCli(b, {scratch.file("o2"), ""});
  EXPECT_EQ(runFew.exitCode, 0) << runFew.err;
  EXPECT_EQ(runMany.exitCode, 0) << runMany.err;
  // The 5000-line run may peak at most 8 MiB (8 * 1024 kilobytes) above the 10-line run.
  EXPECT_LT(runMany.peakKilobytes, runFew.peakKilobytes + 8 * 1024);
  // With --max-rows 1, each of the 5000 targets gives one row; with the header that makes 5001
  // lines, the newline count plus 1.
  EXPECT_EQ(std::count_if(many.begin(), many.end(), [](char c) { return c == '\n'; }) + 1,
            static_cast<long>(split(readFile(scratch.file("o2"))).size()));
}

TEST(TargetsFileCli, RefusedLines) {
  ScratchDir scratch;
  const std::string path = scratch.file("t.txt");
  writeFile(path, "1.5\n");
  // Each argument list must be refused: no --exact; --targets-file beside --target, --tolerance or
  // --plot; and a file that does not exist.
  expectRefused({
      {"--targets-file", path},
      {"--exact", "--targets-file", path, "--target", "1.5"},
      {"--exact", "--targets-file", path, "--tolerance", "0.1"},
      {"--exact", "--targets-file", path, "--plot", scratch.file("p.svg")},
      {"--exact", "--targets-file", scratch.file("missing.txt")},
  });
}
