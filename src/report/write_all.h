#pragma once

#include <string_view>

// Writes every byte to the descriptor, retrying short writes and EINTR.
// False on the first other failure, with errno set by write().
bool writeAll(int fd, std::string_view bytes);
