#pragma once

#include <string>

// A system error in the window's language: Italian for the cases a user
// meets most (no permission, a missing folder, a folder where the file should
// be, a full disk, a read-only file system), the system's own text for the
// rest (`systemText`, or strerror when it is empty).
std::string italianSystemError(int error, const std::string& systemText = {});
