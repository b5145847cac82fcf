// Which option goes with which mode of velmora-cli: the pipeline, the line
// that only prints the target (--print-target), the exact stage (--exact)
// and the gear search (--gears). The membership below is read from --help,
// not from the program's table: an option outside its modes exits 2 naming
// itself and writes nothing, and every option inside its modes is accepted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

// Modes are bit flags, so a set of modes fits in one unsigned and membership is a bitwise AND. For
// example, kPipeline | kExact is 5, and 5 & kExact is 4, which is nonzero, so such an option
// belongs to the exact stage.
enum Mode : unsigned { kPipeline = 1, kPrintTarget = 2, kExact = 4, kGears = 8 };
// kEveryMode is 15, all four bits. An option marked with it is never appended to any base line in
// the refusal test, because its AND with every mode is nonzero.
constexpr unsigned kEveryMode = kPipeline | kPrintTarget | kExact | kGears;

// Rebuilds the command as a user would type it: the program name, then each argument after one
// space. SCOPED_TRACE prints it, so a failing case names its own line. Arguments that hold spaces
// are not quoted.
std::string shown(const std::vector<std::string>& line) {
  std::string text = "velmora-cli";
  for (const std::string& arg : line) text += " " + arg;
  return text;
}

// One row of the membership table: an option as typed and the set of modes that accept it.
struct Membership {
  // given.front() is the option name. The refusal test requires it in the error, and the
  // acceptance test looks for it in the accepted lines. --num carries --den along as one entry, so
  // only --num is looked for.
  std::vector<std::string> given;  // the option and its values
  // The bitwise OR of the Mode flags that accept this option.
  unsigned modes;
  // --print-target, --exact and --gears turn a pipeline line into their mode.
  bool choosesMode = false;
};

// Takes the scratch directory so that --target-file, --report and --plot name files inside it. The
// refusal test can then check that no report or plot appears there. The table is rebuilt on each
// call, with the same paths for the same directory.
std::vector<Membership> memberships(const ScratchDir& dir) {
  return {
      {{"--target", "2"}, kEveryMode},
      {{"--target-file", dir.file("target.txt")}, kEveryMode},
      {{"--generate", "e"}, kEveryMode},
      {{"--expr", "pi"}, kEveryMode},
      {{"--digits", "20"}, kEveryMode},
      {{"--max-precision", "50"}, kEveryMode},
      {{"--max-den", "100"}, kPipeline | kExact},
      {{"--threshold", "0.1"}, kPipeline},
      {{"--cycles", "3"}, kPipeline},
      {{"--divisor", "3"}, kPipeline},
      {{"--num", "1", "--den", "2"}, kPipeline},
      {{"--summary"}, kPipeline},
      {{"--report", dir.file("report")}, kPipeline | kExact | kGears},
      {{"--plot", dir.file("plot.svg")}, kPipeline | kExact},
      {{"--print-target"}, kPrintTarget, true},
      {{"--exact"}, kExact, true},
      {{"--max-rows", "3"}, kExact},
      {{"--digits-mean", "rounded"}, kExact},
      {{"--convergents-only"}, kExact},
      {{"--format", "csv"}, kExact | kGears},
      {{"--tolerance", "0.01"}, kExact},
      {{"--interval", "1/3", "pi/9"}, kExact},
      {{"--max-num", "100"}, kExact},
      {{"--side", "below"}, kExact},
      {{"--den-range", "2..9"}, kExact},
      {{"--num-range", "-3..9"}, kExact},
      {{"--den-set", "2^0..6"}, kExact},
      {{"--open"}, kExact},
      {{"--gears", "1"}, kGears, true},
      {{"--teeth", "20..40"}, kGears},
      {{"--teeth-set", "20,25,30,40"}, kGears},
      {{"--stage-ratio", "3"}, kGears},
      {{"--top", "2"}, kGears},
  };
}

// A mode paired with a command line that selects it.
struct ModeLine {
  Mode mode;
  std::vector<std::string> base;  // a line of that mode that is accepted as it is
};

// Base lines for the refusal test. Each one already picks its mode and is accepted alone, so an
// appended option outside that mode is the only thing left to refuse. The pipeline line holds
// --max-den and --cycles, which are pipeline options.
const std::vector<ModeLine> kModeLines = {
    {kPipeline, {"--target", "2", "--max-den", "10", "--cycles", "3"}},
    {kPrintTarget, {"--target", "2", "--print-target"}},
    {kExact, {"--exact", "--target", "2"}},
    {kGears, {"--gears", "1", "--target", "2"}},
};

// For each of the four base lines, appends in turn every option whose modes leave that line's mode
// out. Each such run must fail on its own, with no output and no files.
TEST(OptionModes, EveryOptionOutsideItsModesExitsTwoNamingItAndWritesNothing) {
  ScratchDir dir;
  for (const ModeLine& mode : kModeLines) {
    for (const Membership& option : memberships(dir)) {
      // Options the mode accepts are skipped. The mode-choosing options are also skipped on the
      // pipeline line. Appended there, they switch the line to their own mode, and the pipeline
      // options already on it become the misplaced ones. For example, --exact after --cycles 3
      // would be refused for --cycles, so the check that the error names the appended option would
      // not hold.
      if ((option.modes & mode.mode) || (mode.mode == kPipeline && option.choosesMode)) continue;
      std::vector<std::string> line = mode.base;
      // The option goes after the whole base line, together with its values, so the line picks its
      // mode before the misplaced option appears.
      line.insert(line.end(), option.given.begin(), option.given.end());
      SCOPED_TRACE(shown(line));
      const CliRun run = runCli(line);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.out, "");
      // Exactly one newline in stderr means one error line, not a message followed by usage or
      // further errors.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      // rfind with position 0 only matches at the start, so this is a prefix check for the
      // program's name.
      EXPECT_EQ(run.err.rfind("velmora-cli: ", 0), 0u) << run.err;
      // Only the option name is required in the message, not its values. For the --num entry,
      // --num must appear even though --den follows it.
      EXPECT_NE(run.err.find(option.given.front()), std::string::npos) << run.err;
      // One ScratchDir serves every run and is never cleared. A single report or plot written
      // before a refusal would make this check fail for that run and for all later ones.
      EXPECT_FALSE(std::filesystem::exists(dir.file("report")));
      EXPECT_FALSE(std::filesystem::exists(dir.file("plot.svg")));
    }
  }
}

// The lines of each mode hold, between them, every option of that mode; each
// runs to the end, and the files it names are written.
TEST(OptionModes, EveryOptionInsideItsModesIsAccepted) {
  // --target-file reads this file, so it is written before any accepted line names it. Its value,
  // 1.5, is a plain number that every mode can start from.
  ScratchDir dir;
  writeFile(dir.file("target.txt"), "1.5");
  const std::string report = dir.file("report");
  const std::string plot = dir.file("plot.svg");
  // Between them, the lines of each mode hold every option the table gives that mode. The loop
  // after the runs checks this coverage, so an option added to the table without a line here fails
  // that check.
  const std::vector<ModeLine> accepted = {
      {kPipeline,
       {"--target", "2", "--max-den", "10", "--threshold", "0.1", "--cycles", "3", "--divisor", "3",
        "--summary", "--report", report, "--plot", plot}},
      {kPipeline,
       {"--generate", "e", "--digits", "20", "--num", "1", "--den", "2", "--cycles", "3"}},
      {kPipeline,
       {"--expr", "pi", "--digits", "20", "--max-precision", "50", "--max-den", "10", "--cycles",
        "3"}},
      {kPipeline, {"--target-file", dir.file("target.txt"), "--max-den", "10", "--cycles", "3"}},
      {kPrintTarget, {"--print-target", "--expr", "pi", "--digits", "20", "--max-precision", "50"}},
      {kPrintTarget, {"--print-target", "--target", "2"}},
      {kPrintTarget, {"--print-target", "--generate", "e"}},
      {kPrintTarget, {"--print-target", "--target-file", dir.file("target.txt")}},
      {kExact,
       {"--exact", "--target", "3.14159", "--max-den", "100", "--max-rows", "3", "--digits-mean",
        "rounded", "--format", "csv", "--max-num", "100", "--side", "below", "--report", report,
        "--plot", plot}},
      {kExact, {"--exact", "--generate", "e", "--digits", "20", "--convergents-only"}},
      {kExact, {"--exact", "--expr", "pi", "--tolerance", "0.01", "--max-precision", "50"}},
      {kExact, {"--exact", "--interval", "1/3", "pi/9", "--max-den", "100"}},
      {kExact, {"--exact", "--target-file", dir.file("target.txt")}},
      {kExact,
       {"--exact", "--target", "0.7", "--den-set", "2^0..6", "--num-range", "-3..9", "--tolerance",
        "0.1", "--open"}},
      {kExact, {"--exact", "--target", "0.7", "--den-range", "2..9"}},
      {kGears,
       {"--gears", "2", "--teeth", "20..40", "--stage-ratio", "3", "--top", "2", "--format", "json",
        "--report", report, "--target", "1.5"}},
      {kGears,
       {"--gears", "1", "--teeth-set", "20,25,30,40", "--expr", "pi", "--digits", "20",
        "--max-precision", "50"}},
      {kGears, {"--gears", "1", "--generate", "e"}},
      {kGears, {"--gears", "1", "--target-file", dir.file("target.txt")}},
  };
  for (const ModeLine& line : accepted) {
    SCOPED_TRACE(shown(line.base));
    // Both files are removed before each run, so their existence afterwards reflects only this
    // line. Removing a file that is not there returns false and does not throw.
    std::filesystem::remove(report);
    std::filesystem::remove(plot);
    const CliRun run = runCli(line.base);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Tells whether a path is one of the line's arguments, which is how a line asks for a report
    // or a plot.
    const auto names = [&](const std::string& path) {
      return std::find(line.base.begin(), line.base.end(), path) != line.base.end();
    };
    // Each file exists exactly when the line names it: written when asked for, and not left behind
    // otherwise.
    EXPECT_EQ(std::filesystem::exists(report), names(report));
    EXPECT_EQ(std::filesystem::exists(plot), names(plot));
  }
  // Every option of every mode stands in one of that mode's lines above.
  for (const Membership& option : memberships(dir)) {
    // Every mode in the option's set must have an accepted line holding the option's name. For
    // example, --format is kExact | kGears, so it must appear both in an exact line (csv) and in a
    // gears line (json).
    for (const Mode mode : {kPipeline, kPrintTarget, kExact, kGears}) {
      if (!(option.modes & mode)) continue;
      const bool found = std::any_of(accepted.begin(), accepted.end(), [&](const ModeLine& line) {
        return line.mode == mode && std::find(line.base.begin(), line.base.end(),
                                              option.given.front()) != line.base.end();
      });
      // The mode streams as its number, so 4 here means the exact stage.
      EXPECT_TRUE(found) << option.given.front() << " in mode " << mode;
    }
  }
}

// The exact line of the refusals: the new ones, and one of each kind that
// stays as it was.
TEST(OptionModes, RefusalsNameTheOptionAndTheMode) {
  // A refused line and its expected message, without the program prefix or the trailing newline.
  struct Refusal {
    std::vector<std::string> line;
    std::string message;
  };
  // Each message names one option even when several are misplaced, in a fixed order rather than
  // the order on the line. In the last case --digits is named, although --report comes first.
  const std::vector<Refusal> refusals = {
      // --plot and --max-precision were accepted with --gears and left unused.
      {{"--gears", "1", "--target", "1.27", "--plot", "x.svg"},
       "--plot: is a pipeline option; --gears runs the gear search instead"},
      {{"--gears", "1", "--expr", "pi", "--digits", "30", "--plot", "x.svg"},
       "--plot: is a pipeline option; --gears runs the gear search instead"},
      {{"--gears", "1", "--target", "1.27", "--max-precision", "50"},
       "--max-precision: needs --expr"},
      // The pipeline's options were accepted with --print-target, which runs nothing.
      {{"--print-target", "--max-den", "100"},
       "--max-den: --print-target runs nothing, so there is no pipeline to run"},
      {{"--threshold", "0.1", "--print-target"},
       "--threshold: --print-target runs nothing, so there is no pipeline to run"},
      {{"--print-target", "--cycles", "9"},
       "--cycles: --print-target runs nothing, so there is no pipeline to run"},
      {{"--print-target", "--divisor", "3"},
       "--divisor: --print-target runs nothing, so there is no pipeline to run"},
      {{"--print-target", "--num", "1", "--den", "2"},
       "--num: --print-target runs nothing, so there is no pipeline to run"},
      {{"--print-target", "--summary"},
       "--summary: --print-target runs nothing, so there is no summary to print"},
      // As they were.
      {{"--print-target", "--report", "r.txt"},
       "--report: --print-target runs nothing, so there is no report to write"},
      {{"--print-target", "--plot", "p.svg"},
       "--plot: --print-target runs nothing, so there is nothing to plot"},
      {{"--exact", "--print-target"},
       "--exact: --print-target runs nothing, so there is no exact stage to run"},
      {{"--gears", "2", "--print-target"},
       "--gears: --print-target runs nothing, so there is no gear search to run"},
      {{"--gears", "2", "--exact"}, "--gears: and --exact run different searches; give one"},
      {{"--exact", "--cycles", "9"},
       "--cycles: is a pipeline option; --exact runs the exact stage instead"},
      {{"--gears", "2", "--max-den", "100"},
       "--max-den: is a pipeline option; --gears runs the gear search instead"},
      {{"--gears", "2", "--side", "below"},
       "--side: is an exact-stage option; --gears runs the gear search instead"},
      {{"--exact", "--top", "5"}, "--top: needs --gears"},
      {{"--max-rows", "3"}, "--max-rows: needs --exact"},
      {{"--format", "csv"}, "--format: needs --exact or --gears"},
      {{"--target", "2", "--max-precision", "50"}, "--max-precision: needs --expr or --interval"},
      // With several misplaced options, the one named is the same as ever:
      // the pipeline's before the exact stage's, whatever their order on the line.
      {{"--gears", "2", "--side", "below", "--cycles", "9"},
       "--cycles: is a pipeline option; --gears runs the gear search instead"},
      {{"--print-target", "--report", "r.txt", "--digits", "20"},
       "--digits: needs --generate or --expr"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(shown(refusal.line));
    const CliRun run = runCli(refusal.line);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // All of stderr is compared, so the refusal must be the only thing written there: one line,
    // prefixed, ending in a newline.
    EXPECT_EQ(run.err, "velmora-cli: " + refusal.message + "\n");
  }
}

}  // namespace
