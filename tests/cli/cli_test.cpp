// Drives the real velmora-cli binary as a user does and checks its output
// against the pipeline run in-process on the same inputs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "constants/constants.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"
#include "report/lock_summary.h"
#include "report/report_text.h"

namespace {

// Builds, from an in-process AppState, the exact text the CLI is expected to print. It takes the
// lock target and lock texts, the Stage 1 range rows and the Stage 2 radar log, all passed to
// formatReport.
std::string reportOf(const AppState& state) {
  return formatReport(state.lock.target, state.rangeRows, state.lock.numerator,
                      state.lock.denominator, state.lock.ratio, state.radarLog);
}

// The run of the window's initial state, computed once for the whole suite.
const AppState& defaultRun() {
  // The lambda runs only on the first call, and a function-local static is initialised once even
  // under threads. The full pipeline is therefore computed a single time, and every test that
  // compares against the default run reads this same state.
  static const std::unique_ptr<AppState> state = [] {
    auto fresh = std::make_unique<AppState>();
    // A default-constructed AppState is the window's initial state. The CLI run with no arguments
    // must reproduce it byte for byte, as the DefaultRun test checks.
    runFullPipeline(*fresh);
    return fresh;
  }();
  return *state;
}

// Counts '\n' characters only, so a last line without a line end is not counted, and "" gives 0.
// "one line" in these tests means exactly one newline.
int countLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// One rejected command line, paired with the substrings its single error line must contain.
struct BadInvocation {
  std::vector<std::string> args;
  std::vector<std::string> messageParts;  // each must appear in the error line
};

// Every case must exit with status 2, print nothing on standard output, and write exactly one line
// to standard error. That line must start with "velmora-cli: " and contain every listed part.
TEST(CliErrors, BadInvocationsExitTwoWithOneLineNamingTheOption) {
  // 512 characters, so the message that names the 511-character limit for --num and --den is
  // reached by a value just one character over it.
  const std::string tooLongFraction(512, '7');
  const std::vector<BadInvocation> cases = {
      {{"--bogus"}, {"--bogus"}},
      {{"-x"}, {"-x"}},
      {{"3.14"}, {"3.14"}},
      {{"--digits"}, {"--digits", "missing"}},
      {{"--max-den"}, {"--max-den", "missing"}},
      {{"--digits", "abc"}, {"--digits", "10 to 8000"}},
      {{"--digits", ""}, {"--digits"}},
      {{"--digits=12x"}, {"--digits"}},
      {{"--digits", "9"}, {"--digits", "10 to 8000"}},
      {{"--digits", "8001"}, {"--digits", "10 to 8000"}},
      {{"--digits", "99999999999999999999"}, {"--digits"}},
      {{"--max-den", "0"}, {"--max-den", "1 to 2147483647"}},
      {{"--max-den", "2147483648"}, {"--max-den", "1 to 2147483647"}},
      {{"--max-den", "0x10"}, {"--max-den"}},
      {{"--cycles", "0"}, {"--cycles", "1 to 2147483647"}},
      {{"--divisor", "1"}, {"--divisor", "2 to 2147483647"}},
      {{"--threshold", "0"}, {"--threshold", "above 0"}},
      {{"--threshold", "-0.5"}, {"--threshold"}},
      {{"--threshold", "nan"}, {"--threshold"}},
      {{"--threshold", "inf"}, {"--threshold"}},
      {{"--threshold", "1e-50"}, {"--threshold"}},  // 0 once held as a float
      {{"--threshold", "1e400"}, {"--threshold"}},  // ERANGE
      {{"--threshold", "0.05x"}, {"--threshold"}},
      {{"--target", "1", "--generate", "pi"}, {"--generate", "only one"}},
      {{"--generate", "e", "--target-file", "x"}, {"--target-file", "only one"}},
      {{"--target", "1", "--target", "2"}, {"--target", "only one"}},
      {{"--generate", "tau"}, {"--generate", "pi, e, phi or sqrt2"}},
      {{"--num", "22"}, {"--num", "--den"}},
      {{"--den", "7"}, {"--den", "--num"}},
      {{"--num", tooLongFraction, "--den", "1"}, {"--num", "511"}},
      {{"--num", "1", "--den", tooLongFraction}, {"--den", "511"}},
      {{"--target", std::string(8192, '1')}, {"--target", "8191"}},
      {{"--target-file", "/nonexistent/target.txt"}, {"--target-file", std::strerror(ENOENT)}},
      {{"--target-file", "/"}, {"--target-file", std::strerror(EISDIR)}},
      {{"--summary=yes"}, {"--summary"}},
      {{"--report"}, {"--report", "missing"}},
      // Options that the rest of the line would leave without effect.
      {{"--print-target", "--report", "r.txt"}, {"--report", "--print-target"}},
      {{"--digits", "50"}, {"--digits", "--generate"}},
      {{"--target", "2", "--digits", "50"}, {"--digits", "--generate"}},
      {{"--num", "22", "--den", "7", "--max-den", "10"}, {"--max-den", "Stage 2 only"}},
      {{"--threshold", "0.1", "--num", "22", "--den", "7"}, {"--threshold", "Stage 2 only"}},
  };
  // Each argument is shown cut to 20 characters in the trace, so the 512- and 8192-character
  // values do not flood a failure message.
  for (const BadInvocation& bad : cases) {
    std::string shown;
    for (const std::string& arg : bad.args) shown += " [" + arg.substr(0, 20) + "]";
    SCOPED_TRACE("velmora-cli" + shown);
    CliRun run = runCli(bad.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(countLines(run.err), 1) << run.err;
    // rfind with position 0 only matches at the very start, so this is a prefix test: 0u means the
    // line begins with the program name.
    EXPECT_EQ(run.err.rfind("velmora-cli: ", 0), 0u) << run.err;
    for (const std::string& part : bad.messageParts) {
      EXPECT_NE(run.err.find(part), std::string::npos) << "'" << part << "' not in: " << run.err;
    }
  }
}

// A value in a message reaches the terminal only as printable UTF-8: any
// other byte shows as \xNN, so that none can start a terminal command (ESC,
// and 0x9b, which opens one on an 8-bit terminal).
TEST(CliErrors, MessagesShowOnlyPrintableUtf8AndEscapeEveryOtherByte) {
  // A raw argument value and the exact form it must take inside the quoted error message.
  struct Case {
    std::string value;
    std::string shown;
  };
  // "\x9b" "31m": a literal's hex escape would swallow the digits after it.
  const std::vector<Case> cases = {
      {"\x1b[2J", "\\x1b[2J"},                                           // C0 control
      {"a\x7f", "a\\x7f"},                                               // DEL
      {std::string("\x9b") + "31m", "\\x9b31m"},                         // a lone C1 byte
      {std::string("\xc2\x9b") + "31m", "\\xc2\\x9b31m"},                // U+009B, a C1 control
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},                          // U+00A0 and é stay
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},  // € and an emoji stay
      {"\xc0\xaf", "\\xc0\\xaf"},                                        // overlong '/'
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},                               // overlong, three bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                               // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                      // past U+10FFFF
      {"\xff\xfe", "\\xff\\xfe"},                                        // never in UTF-8
      {"x\xe2\x82", "x\\xe2\\x82"},                                      // cut at the end
      {std::string("\xe2\x82") + "x", "\\xe2\\x82x"},                    // cut before another
      // The 60 shown bytes end inside é: its first byte is escaped.
      {std::string(59, '1') + "\xc3\xa9", std::string(59, '1') + "\\xc3..."},
  };
  // Every value is an invalid --max-den, so each run fails the same way, and the only part that
  // differs between cases is how the value is quoted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const CliRun run = runCli({"--max-den", c.value});
    EXPECT_EQ(run.exitCode, 2);
    // The whole line is compared, so an extra byte, a missing escape or a wrong truncation point
    // all fail.
    EXPECT_EQ(run.err, "velmora-cli: --max-den: invalid value '" + c.shown +
                           "': expected a whole number from 1 to 2147483647\n");
  }
}

// Write failures exit 1, not 2: the command line was valid, and the error line must name both the
// destination and the system's reason.
TEST(CliErrors, ReportThatCannotBeWrittenExitsOneNamingPathAndReason) {
  // A whole-number target with denominators up to 10 keeps each run short, since only the output
  // stage is under test.
  const std::vector<std::string> quick = {"--target", "2", "--max-den", "10"};

  std::vector<std::string> toFull = quick;
  // /dev/full opens normally but every write fails with ENOSPC, so the failure shows up on
  // writing, not on opening.
  toFull.insert(toFull.end(), {"--report", "/dev/full"});
  CliRun full = runCli(toFull);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(countLines(full.err), 1);
  EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
  EXPECT_NE(full.err.find(std::strerror(ENOSPC)), std::string::npos) << full.err;

  // Here the open itself fails with ENOENT, because the directory does not exist.
  std::vector<std::string> toMissingDir = quick;
  toMissingDir.insert(toMissingDir.end(), {"--report", "/nonexistent/dir/report.txt"});
  CliRun missing = runCli(toMissingDir);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("/nonexistent/dir/report.txt"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find(std::strerror(ENOENT)), std::string::npos) << missing.err;

  // Standard output is pointed at /dev/full. With no --report, the report goes there, and the
  // message must say "standard output" instead of a path.
  CliRun stdoutFull = runCli(quick, {.stdoutPath = "/dev/full", .stderrPath = ""});
  EXPECT_EQ(stdoutFull.exitCode, 1);
  EXPECT_NE(stdoutFull.err.find("standard output"), std::string::npos) << stdoutFull.err;
  EXPECT_NE(stdoutFull.err.find(std::strerror(ENOSPC)), std::string::npos) << stdoutFull.err;
}

// --help must mention every option and the exit-status section, write only to standard output, and
// exit 0.
TEST(CliHelp, HelpAndVersionGoToStandardOutput) {
  CliRun help = runCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option :
       {"--target", "--target-file", "--generate", "--digits", "--max-den", "--threshold",
        "--cycles", "--divisor", "--num", "--den", "--print-target", "--summary", "--report",
        "--help", "--version", "Exit status"}) {
    // Only presence is checked, so help wording and layout can change freely.
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // --help wins over whatever follows it.
  EXPECT_EQ(runCli({"--help", "--bogus"}).exitCode, 0);

  // --version prints exactly one line, starting with the program name and a space.
  CliRun version = runCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("velmora-cli ", 0), 0u);
  EXPECT_EQ(countLines(version.out), 1);
}

// No arguments runs the full pipeline on the initial target. Standard error here is a file, not a
// terminal, so it must stay empty.
TEST(CliRunReport, DefaultRunPrintsTheReportOfTheInitialTarget) {
  CliRun run = runCli({});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");  // no progress line when standard error is not a terminal
  EXPECT_EQ(run.out, reportOf(defaultRun()));
}

// The summary is the lock summary text, then a separate line of exact decimals. 150 / 150 means
// every decimal of the default target matched. Five newlines in all, two of them from the appended
// part, leaves three inside lockSummaryText.
TEST(CliRunReport, SummaryIsTheClipboardTextAndTheExactDecimals) {
  CliRun run = runCli({"--summary"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, lockSummaryText(defaultRun().lock) + "\ncifre esatte: 150 / 150\n");
  EXPECT_EQ(countLines(run.out), 5);
}

// The stale file is longer than the new report. Byte equality proves the file is truncated, not
// overwritten in place, and that nothing also goes to standard output.
TEST(CliRunReport, ReportFileHoldsTheBytesOfStandardOutput) {
  ScratchDir scratch;
  const std::string path = scratch.file("report.txt");
  writeFile(path, "an older, longer report that must disappear entirely\n\n\n");
  CliRun run = runCli({"--report", path});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readFile(path), reportOf(defaultRun()));
}

// Mixes "--opt value" and "--opt=value" forms. The in-process state is set to the same values and
// must produce an identical report.
TEST(CliRunReport, ParametersReachThePipelineInBothSpellings) {
  CliRun run = runCli({"--target", "0.0001", "--max-den=20000", "--threshold", "1e-7",
                       "--cycles=25", "--divisor", "3"});
  AppState expected;
  writeTextBuffer(expected.targetText, "0.0001");
  expected.maxDen = 20000;
  // AppState holds the threshold as a float, so the double is narrowed here before the expected
  // run, matching the stored value.
  expected.rangeThreshold = static_cast<float>(1e-7);
  expected.handCycles = 25;
  expected.scissorDivisor = 3;
  runFullPipeline(expected);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, reportOf(expected));
}

// --num and --den skip Stage 1 and run only Stage 2, hence runHandOnly and a Stage 1 heading with
// "(0 punti)".
TEST(CliRunReport, NumAndDenRunStageTwoOnlyAsSoloMano) {
  CliRun run = runCli({"--target=3.14159", "--num", "22", "--den=7", "--cycles", "30"});
  AppState expected;
  writeTextBuffer(expected.targetText, "3.14159");
  writeTextBuffer(expected.numText, "22");
  writeTextBuffer(expected.denText, "7");
  expected.handCycles = 30;
  runHandOnly(expected);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, reportOf(expected));
  EXPECT_NE(run.out.find("(0 punti)"), std::string::npos);

  // A negative value is a value, not an option.
  CliRun negative = runCli({"--target", "-2", "--num", "-1", "--den", "1", "--summary"});
  // Exit 0 shows that "-2" and "-1" were read as values. The summary's first line starts with the
  // lock numerator, whose text here begins "-2.".
  EXPECT_EQ(negative.exitCode, 0) << negative.err;
  EXPECT_EQ(negative.out.rfind("Numeratore:   -2.", 0), 0u) << negative.out;
}

// --print-target writes the generator's own text for the requested digits, followed by one
// newline, and nothing else.
TEST(CliTarget, GenerateWritesTheGeneratorsText) {
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"pi", computePi(40)},
      {"e", computeE(40)},
      {"phi", computePhi(40)},
      {"sqrt2", computeSqrt(2, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliRun run = runCli({"--generate", c.name, "--digits", "40", "--print-target"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, c.expected + "\n");
  }
  // Without --digits, pi is generated with 1000 digits, and --print-target may come before
  // --generate.
  CliRun byDefault = runCli({"--print-target", "--generate", "pi"});
  EXPECT_EQ(byDefault.out, computePi(1000) + "\n");
  // With no target option, the initial target constant is printed.
  CliRun initial = runCli({"--print-target"});
  EXPECT_EQ(initial.out, std::string(kInitialTargetText) + "\n");
  // --target text is printed exactly as given. The comma, spaces and tab are not normalised, even
  // though the value read from it is 3.5.
  CliRun exact = runCli({"--print-target", "--target", " 3,5 \t"});
  EXPECT_EQ(exact.out, " 3,5 \t\n");
}

TEST(CliTarget, TargetFileActsAsPastedTextLineBreaksIncluded) {
  // pi with 150 decimals pasted as three lines of 50 decimals: the line breaks
  // count as decimals (153), though they do not change the value.
  std::string pi = computePi(150);
  // 52 characters are "3." plus the first 50 decimals. Characters counted after the point are 50 +
  // 1 + 50 + 1 + 50 + 1 = 153.
  std::string pasted = pi.substr(0, 52) + "\n" + pi.substr(52, 50) + "\n" + pi.substr(102) + "\n";
  ScratchDir scratch;
  const std::string path = scratch.file("target.txt");
  writeFile(path, pasted);

  CliRun printed = runCli({"--target-file", path, "--print-target"});
  // The file's own trailing newline is kept, and --print-target adds one more.
  EXPECT_EQ(printed.out, pasted + "\n");

  AppState expected;
  writeTextBuffer(expected.targetText, pasted);
  runFullPipeline(expected);
  CliRun summary = runCli({"--target-file=" + path, "--summary"});
  EXPECT_EQ(summary.exitCode, 0);
  // The expected exact-digit count comes from the in-process lock. The denominator is 153 because
  // the newlines count as decimals.
  const std::string decimals =
      "\ncifre esatte: " +
      std::to_string(countExactDigits(expected.lock.ratio, expected.lock.target)) + " / 153\n";
  EXPECT_EQ(summary.out, lockSummaryText(expected.lock) + decimals);

  CliRun report = runCli({"--target-file", path});
  EXPECT_EQ(report.out, reportOf(expected));
}

TEST(CliTarget, TargetFileHoldsAtMost8191Bytes) {
  ScratchDir scratch;
  // "1." plus 8189 digits is exactly 8191 bytes, the largest accepted. over.txt has 8192.
  const std::string fits = "1." + std::string(8189, '5');
  writeFile(scratch.file("fits.txt"), fits);
  writeFile(scratch.file("over.txt"), fits + "5");

  CliRun accepted = runCli({"--target-file", scratch.file("fits.txt"), "--print-target"});
  EXPECT_EQ(accepted.exitCode, 0);
  EXPECT_EQ(accepted.out, fits + "\n");

  CliRun refused = runCli({"--target-file", scratch.file("over.txt"), "--print-target"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("--target-file"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("8191"), std::string::npos) << refused.err;

  // The target box cannot hold a NUL: the file is refused, not cut there.
  writeFile(scratch.file("nul.txt"), std::string("3.14\0"
                                                 "15",
                                                 7));
  // The file is "3.14", a NUL, then "15", 7 bytes given explicitly since a C string would stop at
  // the NUL. The NUL sits at offset 4, which the message must report.
  CliRun nul = runCli({"--target-file", scratch.file("nul.txt"), "--print-target"});
  EXPECT_EQ(nul.exitCode, 2);
  EXPECT_EQ(nul.out, "");
  EXPECT_NE(nul.err.find("NUL byte at offset 4"), std::string::npos) << nul.err;
}

// A pseudo-terminal for the child's standard error.
class PseudoTerminal {
 public:
  // Opens a master, grants and unlocks it, then takes the slave's name. On any failure slavePath_
  // stays empty, which the progress test asserts against. O_NOCTTY keeps the master from becoming
  // the test process's controlling terminal.
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      const char* name = ptsname(master_);
      if (name != nullptr) slavePath_ = name;
    }
  }
  // Closes the master only if it was opened.
  ~PseudoTerminal() {
    if (master_ >= 0) close(master_);
  }
  const std::string& slavePath() const { return slavePath_; }

  // Everything written so far, once the writer has gone.
  std::string drain() {
    std::string text;
    // Non-blocking mode makes read return at once when nothing is buffered, so drain stops instead
    // of hanging once the child's output is consumed.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    char buffer[4096];
    for (;;) {
      // A zero return also ends the loop, through the final branch.
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got > 0) {
        text.append(buffer, static_cast<size_t>(got));
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EAGAIN or EIO: nothing more
      }
    }
    return text;
  }

 private:
  // Stays -1 when posix_openpt fails.
  int master_ = -1;
  std::string slavePath_;
};

// Standard error is a pseudo-terminal, so the CLI draws a progress line. It must redraw with
// carriage returns only and erase the line before exiting.
TEST(CliProgress, ProgressLineOnATerminalIsDrawnAndErased) {
  PseudoTerminal terminal;
  ASSERT_FALSE(terminal.slavePath().empty()) << "no pseudo-terminal available";
  // The child opens the slave by path as its standard error, while the test keeps the master and
  // reads it afterwards.
  CliRun run = runCli({"--summary"}, {.stdoutPath = "", .stderrPath = terminal.slavePath()});
  std::string shown = terminal.drain();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, lockSummaryText(defaultRun().lock) + "\ncifre esatte: 150 / 150\n");
  // The first thing written must be a carriage return followed by the cycle line.
  EXPECT_EQ(shown.rfind("\rStage 2: cycle ", 0), 0u) << shown;
  EXPECT_NE(shown.find(" of 158, elapsed "), std::string::npos) << shown;
  // No newline at all: each update overwrites the previous one in place.
  EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
  // The last thing on the terminal is a blank line ended by a carriage return.
  size_t lastReturn = shown.find_last_of('\r', shown.size() - 2);
  // The search starts at size - 2, skipping the final '\r', so it finds the carriage return that
  // began the erasing line.
  ASSERT_NE(lastReturn, std::string::npos);
  EXPECT_EQ(shown.back(), '\r');
  // Between that carriage return and the final one there are only spaces, so the first non-space
  // after it is the closing '\r' at size - 1.
  EXPECT_EQ(shown.find_first_not_of(' ', lastReturn + 1), shown.size() - 1) << shown;
}

}  // namespace
