#pragma once

#include <cstddef>
#include <string_view>

// How many times `part` occurs in `text`, overlaps included.
inline size_t countOccurrences(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}
