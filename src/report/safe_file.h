#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// A file written piece by piece in the place of fileName, so that a long
// output never has to be held whole. A missing file, or a regular file with
// one link that this process owns and may write, is replaced atomically: a
// temporary file in the same directory, with the old file's permission bits
// and group, takes its name once commit() has every byte on disk, and the
// directory is synced after the rename; a failed write leaves the previous
// file as it was. Any other destination is written in place, as the shell's
// ">" would write it, so that a file we may not write is refused with the
// system's reason. Every call is true only when it succeeded; on false, errno
// holds the reason and the writer is done with.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  // A file not committed is dropped: its temporary file is removed.
  ~SafeFileWriter();

  bool open(const std::string& fileName);
  bool write(std::string_view bytes);
  bool commit();

 private:
  bool openTemporary(mode_t mode, gid_t group, bool keepGroup, bool& denied);
  bool openInPlace(const std::string& path);
  // Closes and removes what was opened, keeping errno.
  void abandon();

  int fd_ = -1;
  std::string path_;      // the destination, a symbolic link resolved
  std::string tempPath_;  // empty when writing in place
};

// Writes bytes to fileName through a SafeFileWriter.
bool saveTextFile(const std::string& fileName, std::string_view bytes);
