#include "report/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  abandon();
}

bool SafeFileWriter::open(const std::string& fileName) {
  abandon();
  if (fileName.empty()) {
    errno = ENOENT;
    return false;
  }

  // A symbolic link stays a link: the file it points to is the one replaced.
  std::string path = fileName;
  struct stat linkInfo;
  if (lstat(fileName.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    char* resolved = realpath(fileName.c_str(), nullptr);
    if (resolved == nullptr) return openInPlace(fileName);
    path = resolved;
    std::free(resolved);
  }

  // A rename is safe only where it changes nothing but the content: a missing
  // file, or a regular file with no other name (a hard link would keep the old
  // text) that this process owns (the new file would be ours, not its owner's)
  // and may write (a protected file must refuse the report, as ">" does).
  struct stat info {};
  mode_t mode = 0;
  bool keepGroup = false;
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    mode = 0666 & ~processUmask();
  } else if (S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid() &&
             access(path.c_str(), W_OK) == 0) {
    // The replacement keeps the report's permission bits and group, as
    // truncating it would.
    mode = info.st_mode & 07777;
    keepGroup = true;
  } else {
    return openInPlace(path);
  }
  path_ = path;
  bool denied = false;
  if (openTemporary(mode, info.st_gid, keepGroup, denied)) return true;
  // A directory we may not create in (read-only, say), or a group we may not
  // give the new file: the file itself may still be writable.
  return denied && openInPlace(path);
}

bool SafeFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  if (writeAll(fd_, bytes)) return true;
  abandon();
  return false;
}

bool SafeFileWriter::commit() {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  if (!tempPath_.empty() && fsync(fd_) != 0) {
    abandon();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || (!tempPath_.empty() && rename(tempPath_.c_str(), path_.c_str()) != 0)) {
    abandon();
    return false;
  }
  if (tempPath_.empty()) return true;
  tempPath_.clear();
  // The rename lives in the directory: until the directory is on disk too, a
  // crash can bring the old file back.
  const size_t slash = path_.rfind('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory we may not read cannot be synced; the file is in place all
  // the same. A file system that cannot sync a directory says EINVAL.
  if (directoryFd < 0) return true;
  const bool synced = fsync(directoryFd) == 0 || errno == EINVAL;
  const int reason = errno;
  close(directoryFd);
  errno = reason;
  return synced;
}

bool SafeFileWriter::openTemporary(mode_t mode, gid_t group, bool keepGroup, bool& denied) {
  tempPath_ = path_ + ".XXXXXX";
  fd_ = mkstemp(tempPath_.data());
  if (fd_ < 0) {
    denied = errno == EACCES || errno == EPERM || errno == EROFS;
    tempPath_.clear();
    return false;
  }
  struct stat info;
  if (keepGroup && (fstat(fd_, &info) != 0 || info.st_gid != group) &&
      fchown(fd_, static_cast<uid_t>(-1), group) != 0) {
    // Not a member of the file's group: only writing in place keeps it.
    denied = true;
    abandon();
    return false;
  }
  if (fchmod(fd_, mode) != 0) {
    abandon();
    return false;
  }
  return true;
}

// Written where it stands, as a text stream opened for writing would be:
// devices, FIFOs, protected files, and files that a rename would change in
// more than their content (see open).
bool SafeFileWriter::openInPlace(const std::string& path) {
  path_ = path;
  tempPath_.clear();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

void SafeFileWriter::abandon() {
  const int reason = errno;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) unlink(tempPath_.c_str());
  tempPath_.clear();
  errno = reason;
}

bool saveTextFile(const std::string& fileName, std::string_view bytes) {
  SafeFileWriter file;
  return file.open(fileName) && file.write(bytes) && file.commit();
}
