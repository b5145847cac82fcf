#include "report/report_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "report/report_text.h"
#include "report/safe_file.h"

namespace {

const std::string kRule(68, '=');

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A fresh directory per test, removed afterwards.
class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora_report_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return dir_ + "/" + name; }

  std::string dir_;
};

const std::vector<RangeEntry> kRows = {
    {22, 7, 22.0 / 7.0, 22.0 / 7.0 - 3.141592653589793},
    {355, 113, 355.0 / 113.0, 355.0 / 113.0 - 3.141592653589793},
    {-7, 2, -3.5, 0.0},
};
const std::vector<RadarStep> kLog = {{1, "1.50", "0.50", "3.00"}, {2, "-1.5", "0.5", "-3.0"}};

}  // namespace

TEST(FormatReport, EmptyRunKeepsEverySectionLine) {
  const std::string expected =
      kRule + "\n" + " REPORT PIPELINE: BRACCIA (MATRICE INTERI) + MANO (RADAR BIGINT)\n" + kRule +
      "\n" +
      "\n"
      "TARGET:\n"
      "\n"
      "\n"
      "--- AGGANCIO FINALE (MANO BIGINT) ---\n"
      "Numeratore:   \n"
      "Denominatore: \n"
      "Rapporto:     \n"
      "\n"
      "--- STADIO 1: MATRICE RANGE POSITIVI (0 punti) ---\n"
      "Num;Den;Rapporto;Scarto\n"
      "\n"
      "--- STADIO 2: LOG CONVERGENZA RADAR (0 step) ---\n"
      "Ciclo;Numeratore;Denominatore;Rapporto\n";
  EXPECT_EQ(formatReport("", {}, "", "", "", {}), expected);
}

TEST(FormatReport, RowsFollowTheirHeadersWithOneEmptyLineBetweenSections) {
  const std::string expected =
      kRule + "\n" + " REPORT PIPELINE: BRACCIA (MATRICE INTERI) + MANO (RADAR BIGINT)\n" + kRule +
      "\n" +
      "\n"
      "TARGET:\n"
      "3.1415\n"
      "\n"
      "--- AGGANCIO FINALE (MANO BIGINT) ---\n"
      "Numeratore:   355.0\n"
      "Denominatore: 113.0\n"
      "Rapporto:     3.1415\n"
      "\n"
      "--- STADIO 1: MATRICE RANGE POSITIVI (3 punti) ---\n"
      "Num;Den;Rapporto;Scarto\n"
      "22;7;3.142857142857143;1.264489e-03\n"
      "355;113;3.141592920353983;2.667642e-07\n"
      "-7;2;-3.500000000000000;0.000000e+00\n"
      "\n"
      "--- STADIO 2: LOG CONVERGENZA RADAR (2 step) ---\n"
      "Ciclo;Numeratore;Denominatore;Rapporto\n"
      "1;1.50;0.50;3.00\n"
      "2;-1.5;0.5;-3.0\n";
  EXPECT_EQ(formatReport("3.1415", kRows, "355.0", "113.0", "3.1415", kLog), expected);
}

// Only when earlier Stage 1 rows were left out, one line under the heading
// says how many; the heading still counts the rows listed.
TEST(FormatReport, DroppedRowsGetOneLineUnderTheStage1Heading) {
  const std::string plain = formatReport("3.1415", kRows, "355.0", "113.0", "3.1415", kLog);
  EXPECT_EQ(formatReport("3.1415", kRows, "355.0", "113.0", "3.1415", kLog, 0), plain);
  const std::string heading = "--- STADIO 1: MATRICE RANGE POSITIVI (3 punti) ---\n";
  std::string expected = plain;
  expected.insert(
      expected.find(heading) + heading.size(),
      "Righe precedenti omesse: 4000001 (elencate le ultime 3, con lo scarto minore)\n");
  EXPECT_EQ(formatReport("3.1415", kRows, "355.0", "113.0", "3.1415", kLog, 4000001), expected);
}

TEST(FormatReport, LongLockTextStaysOnOneLine) {
  const std::string digits = "3." + std::string(8000, '7');
  const std::string report = formatReport(digits, {}, digits, "1.0", digits, {});
  EXPECT_NE(report.find("TARGET:\n" + digits + "\n"), std::string::npos);
  EXPECT_NE(report.find("Rapporto:     " + digits + "\n"), std::string::npos);
}

TEST_F(ReportFileTest, WritesTheFormattedBytesWithPlainFilePermissions) {
  const std::string file = path("report_velmora.txt");
  ASSERT_TRUE(writeReportFile(file, "3.1415", kRows, "355.0", "113.0", "3.1415", kLog));
  EXPECT_EQ(readFile(file), formatReport("3.1415", kRows, "355.0", "113.0", "3.1415", kLog));

  const mode_t mask = umask(0);
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

  // A second export replaces the first and leaves no temporary file behind.
  ASSERT_TRUE(writeReportFile(file, "", {}, "", "", "", {}));
  EXPECT_EQ(readFile(file), formatReport("", {}, "", "", "", {}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ReportFileTest, ExistingReportKeepsItsPermissionsAndLinksStayLinks) {
  const std::string file = path("report.txt");
  { std::ofstream(file) << "old"; }
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  const std::string link = path("link.txt");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);

  ASSERT_TRUE(writeReportFile(link, "2.0", {}, "", "", "", {}));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(file), formatReport("2.0", {}, "", "", "", {}));
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ReportFileTest, UnopenableDestinationsGiveFalse) {
  EXPECT_FALSE(writeReportFile(path("missing/dir/report.txt"), "", {}, "", "", "", {}));
  EXPECT_FALSE(writeReportFile(dir_, "", {}, "", "", "", {}));
  EXPECT_FALSE(writeReportFile("", "", {}, "", "", "", {}));
}

TEST_F(ReportFileTest, DeviceThatRefusesWritesGivesFalseAndStaysADevice) {
  EXPECT_FALSE(writeReportFile("/dev/full", "3.14", kRows, "1", "1", "1", kLog));
  struct stat info;
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_TRUE(writeReportFile("/dev/null", "3.14", kRows, "1", "1", "1", kLog));
}

TEST_F(ReportFileTest, FifoIsWrittenInPlace) {
  const std::string fifo = path("report.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = readFile(fifo); });
  const bool written = writeReportFile(fifo, "1.5", kRows, "3", "2", "1.5", kLog);
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received, formatReport("1.5", kRows, "3", "2", "1.5", kLog));
  struct stat info;
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(ReportFileTest, WriteFailingHalfWayKeepsThePreviousReport) {
  const std::string file = path("report_velmora.txt");
  ASSERT_TRUE(writeReportFile(file, "1.0", {}, "", "", "", {}));
  const std::string previous = readFile(file);

  // A child process whose file size limit is far below the report's length:
  // its writes fail part way with EFBIG.
  const std::string longTarget(100000, '9');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = writeReportFile(file, longTarget, kRows, longTarget, "1", "1", kLog);
    _exit(saved ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write was reported as saved";
  EXPECT_EQ(readFile(file), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

namespace {

constexpr uid_t kNobody = 65534;

ino_t inodeOf(const std::string& file) {
  struct stat info;
  return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Runs `body` in a child process as the user nobody (only root can switch);
// the child's exit status is the body's result.
bool runAsNobody(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A new directory `dir` under `parent` holding `file` with "old" in it. As
// root both are given to nobody (and `parent` opened to them), so that a body
// run by runAsNobody acts as their owner.
void makeOwnFile(const std::string& parent, const std::string& dir, const std::string& file) {
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  { std::ofstream(file) << "old"; }
  if (geteuid() != 0) return;
  ASSERT_EQ(chmod(parent.c_str(), 0755), 0);
  ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
}

// `body` run as the owner of makeOwnFile's files: nobody as root, else us.
bool runAsOwner(const std::function<bool()>& body) {
  return geteuid() == 0 ? runAsNobody(body) : body();
}

}  // namespace

// Where a rename would change more than the content, the file is written in
// place, as an export always did: the other name of a hard link sees the new
// report, and a file of another user stays that user's.
TEST_F(ReportFileTest, HardLinksAndForeignFilesAreWrittenInPlace) {
  const std::string file = path("report.txt");
  const std::string other = path("other-name.txt");
  { std::ofstream(file) << "old"; }
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  const ino_t inode = inodeOf(file);
  ASSERT_TRUE(writeReportFile(file, "2.0", kRows, "2", "1", "2.0", kLog));
  EXPECT_EQ(readFile(other), formatReport("2.0", kRows, "2", "1", "2.0", kLog));
  EXPECT_EQ(inodeOf(file), inode);

  if (geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
  const std::string foreign = path("foreign.txt");
  { std::ofstream(foreign) << "old"; }
  ASSERT_EQ(chown(foreign.c_str(), kNobody, kNobody), 0);
  ASSERT_TRUE(writeReportFile(foreign, "3.0", {}, "", "", "", {}));
  EXPECT_EQ(readFile(foreign), formatReport("3.0", {}, "", "", "", {}));
  struct stat info;
  ASSERT_EQ(stat(foreign.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
}

// A writable report in a read-only directory: no temporary file can be made
// there, so the report is written in place instead of being refused. Root
// writes anywhere, so as root the check runs as another user.
TEST_F(ReportFileTest, WritableFileInReadOnlyDirectoryIsWrittenInPlace) {
  const std::string ro = path("ro");
  const std::string file = ro + "/r.txt";
  ASSERT_NO_FATAL_FAILURE(makeOwnFile(dir_, ro, file));
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  auto save = [&] { return writeReportFile(file, "4.0", {}, "", "", "", {}); };
  EXPECT_TRUE(runAsOwner(save));
  EXPECT_EQ(readFile(file), formatReport("4.0", {}, "", "", "", {}));

  // A missing file there still cannot be created: false, with the reason.
  auto create = [&] {
    errno = 0;
    return !writeReportFile(ro + "/new.txt", "", {}, "", "", "", {}) && errno == EACCES;
  };
  EXPECT_TRUE(runAsOwner(create));
  chmod(ro.c_str(), 0755);
}

// A file of ours that we may not write is refused with the system's reason,
// as the shell's ">" refuses it, even where the directory would let a new
// file take its name. Root may write any file, so as root the check runs as
// another user, the file's owner.
TEST_F(ReportFileTest, WriteProtectedFileIsRefusedAndKept) {
  const std::string home = path("home");
  const std::string file = home + "/ro.txt";
  ASSERT_NO_FATAL_FAILURE(makeOwnFile(dir_, home, file));
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  auto save = [&] {
    errno = 0;
    return !saveTextFile(file, "new") && errno == EACCES;
  };
  EXPECT_TRUE(runAsOwner(save)) << "not refused with EACCES";
  EXPECT_EQ(readFile(file), "old");
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home),
                          std::filesystem::directory_iterator()),
            1);
}

// The replacement keeps the group of the file it replaces, as writing in
// place would: a shared report stays readable and writable by its group.
TEST_F(ReportFileTest, ReplacedFileKeepsItsGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file another group needs root";
  constexpr gid_t kUsers = 100;
  const std::string file = path("shared.txt");
  { std::ofstream(file) << "old"; }
  ASSERT_EQ(chown(file.c_str(), 0, kUsers), 0);
  ASSERT_EQ(chmod(file.c_str(), 0664), 0);
  ASSERT_TRUE(saveTextFile(file, "new"));
  EXPECT_EQ(readFile(file), "new");
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, kUsers);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
}
