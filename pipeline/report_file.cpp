#include "pipeline/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

const char kRule[] = "====================================================================\n";

// The process umask, read once without the umask(0)/umask(old) window where
// it can: /proc/self/status reports it directly.
mode_t processUmask() {
  static const mode_t mask = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("Umask:", 0) == 0) {
        return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
      }
    }
    const mode_t old = umask(0);
    umask(old);
    return old;
  }();
  return mask;
}

bool writeAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// A device, a FIFO or anything else that is not a plain file: written where it
// stands, as a text stream opened for writing would be, and never replaced.
bool writeInPlace(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes);
  const bool closed = close(fd) == 0;
  return written && closed;
}

// A plain or missing file: the report goes into a temporary file beside it,
// which replaces the destination only once every byte is on disk, so a failed
// export leaves the previous report as it was.
bool replaceAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
  std::string tempPath = path + ".XXXXXX";
  const int fd = mkstemp(tempPath.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0;
  ok = ok && writeAll(fd, bytes);
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) unlink(tempPath.c_str());
  return ok;
}

}  // namespace

std::string formatReport(const std::string& lockTarget, const std::vector<RangeEntry>& rangeRows,
                         const std::string& lockNumerator, const std::string& lockDenominator,
                         const std::string& lockRatio, const std::vector<RadarStep>& radarLog,
                         uint64_t droppedRangeRows) {
  std::string report;
  report += kRule;
  report += " REPORT PIPELINE: BRACCIA (MATRICE INTERI) + MANO (RADAR BIGINT)\n";
  report += kRule;
  report += "\nTARGET:\n";
  report += lockTarget;
  report += "\n\n--- AGGANCIO FINALE (MANO BIGINT) ---\n";
  report += "Numeratore:   " + lockNumerator + "\n";
  report += "Denominatore: " + lockDenominator + "\n";
  report += "Rapporto:     " + lockRatio + "\n";
  report += "\n--- STADIO 1: MATRICE RANGE POSITIVI (" + std::to_string(rangeRows.size()) +
            " punti) ---\n";
  if (droppedRangeRows > 0) {
    report += "Righe precedenti omesse: " + std::to_string(droppedRangeRows) +
              " (elencate le ultime " + std::to_string(rangeRows.size()) +
              ", con lo scarto minore)\n";
  }
  report += "Num;Den;Rapporto;Scarto\n";
  for (const RangeEntry& row : rangeRows) {
    char line[256];
    const int length = std::snprintf(
        line, sizeof line, "%lld;%lld;%.15Lf;%.6Le\n", static_cast<long long>(row.numerator),
        static_cast<long long>(row.denominator), static_cast<long double>(row.ratio),
        static_cast<long double>(row.error));
    if (length > 0)
      report.append(line, std::min<size_t>(static_cast<size_t>(length), sizeof line - 1));
  }
  report +=
      "\n--- STADIO 2: LOG CONVERGENZA RADAR (" + std::to_string(radarLog.size()) + " step) ---\n";
  report += "Ciclo;Numeratore;Denominatore;Rapporto\n";
  for (const RadarStep& step : radarLog) {
    report += std::to_string(step.cycle);
    report += ';';
    report += step.numerator;
    report += ';';
    report += step.denominator;
    report += ';';
    report += step.ratio;
    report += '\n';
  }
  return report;
}

bool writeReportFile(const std::string& fileName, const std::string& lockTarget,
                     const std::vector<RangeEntry>& rangeRows, const std::string& lockNumerator,
                     const std::string& lockDenominator, const std::string& lockRatio,
                     const std::vector<RadarStep>& radarLog, uint64_t droppedRangeRows) {
  const std::string bytes = formatReport(lockTarget, rangeRows, lockNumerator, lockDenominator,
                                         lockRatio, radarLog, droppedRangeRows);
  if (fileName.empty()) return false;

  // A symbolic link stays a link: the file it points to is the one replaced.
  std::string path = fileName;
  struct stat linkInfo;
  if (lstat(fileName.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    char* resolved = realpath(fileName.c_str(), nullptr);
    if (resolved == nullptr) return writeInPlace(fileName, bytes);
    path = resolved;
    std::free(resolved);
  }

  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    return replaceAtomically(path, bytes, 0666 & ~processUmask());
  }
  if (!S_ISREG(info.st_mode)) return writeInPlace(path, bytes);
  // An existing report keeps its permission bits, as truncating it in place would.
  return replaceAtomically(path, bytes, info.st_mode & 07777);
}
