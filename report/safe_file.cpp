#include "report/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "report/write_all.h"

namespace {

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

// Written where it stands, as a text stream opened for writing would be:
// devices, FIFOs, and files that a rename would change in more than their
// content (see saveTextFile). On false, errno holds the first failure.
bool writeInPlace(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  int reason = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  errno = reason;
  return ok;
}

// The bytes go into a temporary file beside the destination, which replaces
// it only once every byte is on disk, so a failed export leaves the previous
// file as it was. `denied` tells that the temporary file could not be made
// for lack of permission, where writing in place may still work.
bool replaceAtomically(const std::string& path, const std::string& bytes, mode_t mode,
                       bool& denied) {
  std::string tempPath = path + ".XXXXXX";
  const int fd = mkstemp(tempPath.data());
  denied = fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  int reason = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (ok && rename(tempPath.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (ok) return true;
  unlink(tempPath.c_str());
  errno = reason;
  return false;
}

}  // namespace

bool saveTextFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) {
    errno = ENOENT;
    return false;
  }

  // A symbolic link stays a link: the file it points to is the one replaced.
  std::string path = fileName;
  struct stat linkInfo;
  if (lstat(fileName.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    char* resolved = realpath(fileName.c_str(), nullptr);
    if (resolved == nullptr) return writeInPlace(fileName, bytes);
    path = resolved;
    std::free(resolved);
  }

  // A rename is safe only where it changes nothing but the content: a missing
  // file, or a regular file with no other name (a hard link would keep the old
  // text) that this process owns (the new file would be ours, not its owner's).
  struct stat info;
  mode_t mode = 0;
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    mode = 0666 & ~processUmask();
  } else if (S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid()) {
    // The replacement keeps the report's permission bits, as truncating it would.
    mode = info.st_mode & 07777;
  } else {
    return writeInPlace(path, bytes);
  }
  bool denied = false;
  if (replaceAtomically(path, bytes, mode, denied)) return true;
  // A directory we may not create in (read-only, say): the file itself may
  // still be writable.
  return denied && writeInPlace(path, bytes);
}
