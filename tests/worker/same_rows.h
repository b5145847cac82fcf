#pragma once

#include <span>

#include "pipeline/range_entry.h"

// Two row lists are the same when every field of every row is identical.
inline bool sameRows(std::span<const RangeEntry> a, std::span<const RangeEntry> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].numerator != b[i].numerator || a[i].denominator != b[i].denominator ||
        a[i].ratio != b[i].ratio || a[i].error != b[i].error) {
      return false;
    }
  }
  return true;
}
