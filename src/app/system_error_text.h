#pragma once

#include <string>

// Why writing `path` failed, in the window's language: the system's reason
// (`error`, the errno of the step that failed) put into words for the cases a
// user meets most (no permission, a missing folder, a folder where the file
// should be, a full disk, a read-only file system), strerror for the rest.
// Without a path, ENOENT reads as a missing folder.
std::string fileErrorText(int error, const std::string& path = {});

// The earlier name, kept for callers written against it; the text follows the
// window's language all the same.
inline std::string italianSystemError(int error, const std::string& = {}) {
  return fileErrorText(error);
}
