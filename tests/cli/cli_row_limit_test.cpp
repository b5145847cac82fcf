// velmora-cli on a target whose Stage 1 list would run to half a billion
// rows: the process keeps the last million, says how many came before, and
// stays within 1 GB at its peak (the kernel's own count of the child's
// resident memory).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/sanitized_build.h"

extern char** environ;

namespace {

const char kCliPath[] = VELMORA_BINARY_DIR "/velmora-cli";

struct FinishedRun {
  int exitCode = -1;
  long peakKilobytes = 0;
};

// Runs velmora-cli with `args`, standard output to `outPath`, and returns its
// exit code with its peak resident set size.
FinishedRun runMeasured(std::vector<std::string> args, const std::string& outPath) {
  args.insert(args.begin(), kCliPath);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  FinishedRun run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kCliPath, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << kCliPath;
    return run;
  }
  int status = 0;
  struct rusage usage = {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

}  // namespace

// 0.000000001: every q from 500000000 to 1000000000 (1/q, the last exact) is
// a strict improvement, 500000001 rows.
TEST(CliRowLimit, HalfABillionRowsEndWithinOneGigabyte) {
  if (kSanitizedBuild) GTEST_SKIP() << "the sanitizer's own memory would be measured";
  const std::string outPath = testing::TempDir() + "velmora_row_limit_report.txt";
  const FinishedRun run =
      runMeasured({"--target", "0.000000001", "--max-den", "2000000000"}, outPath);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_LE(run.peakKilobytes, 1024L * 1024L);
  RecordProperty("peak_rss_kb", std::to_string(run.peakKilobytes));

  std::ifstream report(outPath);
  std::string line;
  while (std::getline(report, line) && line.rfind("--- STADIO 1:", 0) != 0) {
  }
  EXPECT_EQ(line, "--- STADIO 1: MATRICE RANGE POSITIVI (1000000 punti) ---");
  std::getline(report, line);
  EXPECT_EQ(
      line,
      "Righe precedenti omesse: 499000001 (elencate le ultime 1000000, con lo scarto minore)");
  std::getline(report, line);
  EXPECT_EQ(line, "Num;Den;Rapporto;Scarto");
  std::getline(report, line);
  EXPECT_EQ(line.substr(0, 12), "1;999000001;");
  std::string last;
  size_t rows = 1;
  while (std::getline(report, line) && !line.empty()) {
    last = line;
    ++rows;
  }
  EXPECT_EQ(rows, 1000000u);
  EXPECT_EQ(last, "1;1000000000;0.000000001000000;0.000000e+00");
  report.close();
  std::remove(outPath.c_str());
}
