// velmora-cli on a target whose Stage 1 list would run to half a billion
// rows: the process keeps the last million, says how many came before, and
// stays within 1 GB at its peak (the kernel's own count of the child's
// resident memory).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "cli_runner.h"
#include "core/sanitized_build.h"

// 0.000000001: every q from 500000000 to 1000000000 (1/q, the last exact) is
// a strict improvement, 500000001 rows.
TEST(CliRowLimit, HalfABillionRowsEndWithinOneGigabyte) {
  if (kSanitizedBuild) GTEST_SKIP() << "the sanitizer's own memory would be measured";
  // One file per process: other builds of the suite may run at the same time.
  const std::string outPath =
      testing::TempDir() + "velmora_row_limit_report." + std::to_string(getpid()) + ".txt";
  const CliRun run = runCli({"--target", "0.000000001", "--max-den", "2000000000"},
                            {.stdoutPath = outPath, .stderrPath = ""});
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
