#pragma once

#include <string>

// Writes bytes to fileName. A missing file, or a regular file with one link
// that this process owns, is replaced atomically (temporary file in the same
// directory, then rename) when the directory lets us create one; any other
// destination is written in place. True only when every write, the flush and
// the close succeeded; on false, errno holds the reason.
bool saveTextFile(const std::string& fileName, const std::string& bytes);
