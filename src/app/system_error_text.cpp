#include "app/system_error_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/language/language.h"

namespace {

// ENOENT on creating a file means that the folder is missing, unless the
// folder is there: then it is a file system that makes no files on request
// (/proc, /sys), and "the folder does not exist" would send the user looking
// for the wrong fault.
bool folderExists(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::string fileErrorText(int error, const std::string& path) {
  switch (error) {
    case EACCES:
    case EPERM:
      return text(Word::kErrorPermission);
    case ENOENT:
      return text(folderExists(path) ? Word::kErrorCannotCreate : Word::kErrorNoFolder);
    case ENOTDIR:
      return text(Word::kErrorNotFolder);
    case EISDIR:
      return text(Word::kErrorIsFolder);
    case ENOSPC:
    case EDQUOT:
      return text(Word::kErrorDiskFull);
    case EROFS:
      return text(Word::kErrorReadOnly);
    case ENAMETOOLONG:
      return text(Word::kErrorNameTooLong);
    case 0:
      // A failure that left no error number still needs a reason on screen.
      return text(Word::kErrorWrite);
    default:
      return std::strerror(error);
  }
}
