#pragma once

#include <string>

// Why writing `path` failed, in the window's language: the system's reason
// (`error`, the errno of the step that failed) put into words for the cases a
// user meets most (no permission, a missing folder, a folder where the file
// should be, a full disk, a read-only file system), strerror for the rest.
std::string fileErrorText(int error, const std::string& path);
