/*
 * Loops write() until every byte is out, moving past partial writes and retrying calls interrupted
 * by a signal.
 */
#include "report/write_all.h"

#include <unistd.h>

#include <cerrno>

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}
