// velmora-cli --exact as a stream: its output in every format, printed or
// saved with --report, stays within a small memory however many rows it
// lists (the kernel's count of the child's peak resident memory); the first
// write that fails ends the run at once; the text table's columns fit rows
// wider than the last one; the summary's labels all fit their column.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "core/sanitized_build.h"

namespace {

// 0.000000001 lists 500000001 rows (1/q for q from 500000000 to 10^9); this
// many of them come to 90 MB as csv and to far more as text or json.
constexpr char kManyRows[] = "1000000";
constexpr long kMemoryBoundKilobytes = 50 * 1024;

std::vector<std::string> manyRowsIn(const std::string& format) {
  return {"--exact", "--target", "0.000000001", "--max-rows", kManyRows, "--format", format};
}

struct Exit {
  int code = -1;  // 128 + the signal for a child killed by one
  std::string err;
};

// Runs velmora-cli with `args`, standard output on `outFd`, and SIGPIPE
// ignored as a shell's `trap '' PIPE` leaves it. A child still computing
// after 20 seconds of processor time is stopped by the limit and shows as
// killed, so that a regression fails rather than hangs.
Exit runWithOutputOn(int outFd, const std::vector<std::string>& args) {
  ScratchDir scratch;
  const std::string errPath = scratch.file("err");
  std::vector<std::string> argvText = {kCliPath};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : argvText) argv.push_back(text.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGPIPE, SIG_IGN);
    const rlimit cpu{20, 20};
    setrlimit(RLIMIT_CPU, &cpu);
    // A run that keeps its output in memory fails early, not after it has
    // taken the machine's memory (the sanitizer reserves far more address
    // space of its own).
    const rlimit memory{2UL << 30, 2UL << 30};
    if (!kSanitizedBuild) setrlimit(RLIMIT_AS, &memory);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || dup2(outFd, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execv(kCliPath, argv.data());
    _exit(127);
  }
  Exit exit;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return exit;
  exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  exit.err = readFile(errPath);
  return exit;
}

}  // namespace

TEST(ExactOutputStream, PeakMemoryStaysSmallInEveryFormatPrintedOrSaved) {
  if (kSanitizedBuild) GTEST_SKIP() << "the sanitizer's own memory would be measured";
  ScratchDir scratch;
  for (const char* format : {"text", "csv", "json"}) {
    for (const bool saved : {false, true}) {
      SCOPED_TRACE(std::string(format) + (saved ? " --report" : " on standard output"));
      std::vector<std::string> args = manyRowsIn(format);
      if (saved) args.insert(args.end(), {"--report", scratch.file("rows")});
      const CliRun run = runCli(args, {.stdoutPath = "/dev/null", .stderrPath = ""});
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_LE(run.peakKilobytes, kMemoryBoundKilobytes);
      RecordProperty(std::string("peak_rss_kb_") + format + (saved ? "_report" : ""),
                     std::to_string(run.peakKilobytes));
    }
  }
  // The saved rows are the last ones, the exact 1/10^9 at the end.
  const std::string json = readFile(scratch.file("rows"));
  size_t rows = 0;
  for (size_t at = json.find("\n    {\"num\""); at != std::string::npos;
       at = json.find("\n    {\"num\"", at + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, 1000000u);
  const std::string last =
      "{\"num\": \"1\", \"den\": \"1000000000\", \"kind\": \"convergent\", \"index\": 1, "
      "\"side\": \"exact\", \"error\": \"0.000000e+00\", \"q2_error\": \"0.000000e+00\", "
      "\"certain\": false}\n  ]\n}\n";
  EXPECT_TRUE(json.ends_with(last)) << json.substr(json.size() - last.size());
}

// More rows than any run could list (10^30 of them): the run ends only
// because its output is gone, at the first write that fails, with one line.
TEST(ExactOutputStream, FirstFailedWriteEndsTheRunWithOneLine) {
  const std::vector<std::string> endless = {
      "--exact",    "--target",           "0.000000000000000000000000000001", "--max-den", "10^31",
      "--max-rows", "9223372036854775807"};
  struct Case {
    const char* format;
    bool toReport;  // /dev/full as the report; otherwise a pipe nobody reads
    const char* err;
  };
  const Case cases[] = {
      {"csv", false, "velmora-cli: standard output: Broken pipe\n"},
      {"json", false, "velmora-cli: standard output: Broken pipe\n"},
      {"csv", true, "velmora-cli: cannot write report '/dev/full': No space left on device\n"},
      {"json", true, "velmora-cli: cannot write report '/dev/full': No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.toReport ? " --report /dev/full" : " | closed pipe"));
    std::vector<std::string> args = endless;
    args.insert(args.end(), {"--format", c.format});
    if (c.toReport) args.insert(args.end(), {"--report", "/dev/full"});
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    close(pipeFds[0]);  // the reader is gone before the first byte
    const Exit exit = runWithOutputOn(pipeFds[1], args);
    close(pipeFds[1]);
    EXPECT_EQ(exit.code, 1) << "above 128: killed, by the processor time or memory limit";
    EXPECT_EQ(exit.err, c.err);
  }
}

// The widest cells are not always the last row's: an intermediate
// fraction's j is longer than "convergent 1", and an error of three exponent
// digits is longer than the exact row's 0.000000e+00.
TEST(ExactOutputStream, TextColumnsFitCellsWiderThanTheLastRow) {
  const std::string nines(50, '9');
  const std::string target = "0." + std::string(50, '0') + "1";  // 10^-51
  const CliRun run =
      runCli({"--exact", "--target", target, "--max-den", "10^52", "--max-rows", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string table = run.out.substr(run.out.find("\n\n") + 2);
  EXPECT_EQ(table, "Num" + std::string(51, ' ') + "Den  Kind" + std::string(64, ' ') +
                       "Side   Error          q^2 Error     Certain\n"
                       "  1   " +
                       nines + "8  intermediate 1," + nines +
                       "8  above  2.000000e-102  1.999999e+00  no\n"
                       "  1   " +
                       nines + "9  intermediate 1," + nines +
                       "9  above  1.000000e-102  9.999999e-01  no\n"
                       "  1  1" +
                       std::string(51, '0') + "  convergent 1" + std::string(54, ' ') +
                       "  exact  0.000000e+00   0.000000e+00  no\n");
}

// "Interval (truncated):" is the longest label: every value starts one
// space after it, the continued fraction's continuation lines included.
TEST(ExactOutputStream, SummaryValuesStartOneSpaceAfterTheLongestLabel) {
  struct Case {
    const char* meaning;
    size_t column;  // one more than the longest label
  };
  for (const Case& c :
       {Case{"truncated", 22}, Case{"rounded", 20}, Case{"either", 20}, Case{"exact", 20}}) {
    SCOPED_TRACE(c.meaning);
    const CliRun run = runCli({"--exact", "--generate", "pi", "--digits", "60", "--max-den", "10",
                               "--digits-mean", c.meaning});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string summary = run.out.substr(0, run.out.find("\n\n") + 1);
    size_t lines = 0;
    for (size_t start = 0; start < summary.size(); ++lines) {
      const std::string line = summary.substr(start, summary.find('\n', start) - start);
      start += line.size() + 1;
      const size_t colon = line[0] == ' ' ? 0 : line.find(':');
      ASSERT_NE(colon, std::string::npos) << line;
      EXPECT_EQ(line.find_first_not_of(' ', colon + 1), c.column) << line;
    }
    EXPECT_GT(lines, 7u);  // the continued fraction takes more than one line
  }
  const CliRun run =
      runCli({"--exact", "--target", "0.994", "--max-den", "10", "--digits-mean", "truncated"});
  EXPECT_NE(run.out.find("\nInterval (truncated): [0.994, 0.995]\n"), std::string::npos) << run.out;
}
