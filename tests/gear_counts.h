#pragma once

#include <string>

// "low,low+1,...,high": a --teeth-set of every count in a range, as a user
// would type it with seq -s, low high.
inline std::string countsFrom(int low, int high) {
  std::string text;
  for (int c = low; c <= high; ++c) {
    if (c > low) text += ',';
    text += std::to_string(c);
  }
  return text;
}
