#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "stage1/range_entry.h"

// No Stage 1 list holds more rows than this: the scan, the perpetual worker's
// list and the table keep the last ones, the closest to the target. A target
// like 0.000000001 would otherwise list half a billion rows.
inline constexpr size_t kMaxRangeRows = 1000000;

// Rows beyond which a growing row list (the worker's, or the table that
// follows it) reserves its full storage at once: it is on its way to the
// limit, and copying it through every doubling would cost a frame each time.
inline constexpr size_t kLongRowList = 65536;

// The last `limit` rows of an append-only sequence of Stage 1 rows, and how
// many rows before them were dropped to stay within the limit.
//
// The kept rows sit in one vector behind a moving start, so that dropping a
// row costs nothing; the dropped prefix is cut off in one move once it is as
// long as the limit. Each row therefore moves at most once, and the storage
// never holds more than 2 * limit rows.
class RangeRowTail {
 public:
  explicit RangeRowTail(size_t limit = kMaxRangeRows) : limit_(limit) {}

  void push_back(const RangeEntry& row);
  // Appends the rows in order, as push_back one by one would.
  void append(std::span<const RangeEntry> rows);
  // Empties the list, resets the dropped count and gives the storage back.
  void clear();

  size_t size() const { return storage_.size() - start_; }
  bool empty() const { return size() == 0; }
  size_t limit() const { return limit_; }
  // Rows the storage holds without growing, dropped ones included.
  size_t capacity() const { return storage_.capacity(); }
  // Rows appended and then pushed out at the front.
  uint64_t dropped() const { return dropped_; }
  // Every row ever appended since the last clear: dropped() + size().
  uint64_t appended() const { return dropped_ + size(); }

  std::span<const RangeEntry> rows() const {
    return std::span<const RangeEntry>(storage_).subspan(start_);
  }
  const RangeEntry& operator[](size_t i) const { return storage_[start_ + i]; }
  const RangeEntry& back() const { return storage_.back(); }
  auto begin() const { return rows().begin(); }
  auto end() const { return rows().end(); }
  // A copy of the kept rows in storage of their own size.
  std::vector<RangeEntry> toVector() const { return std::vector<RangeEntry>(begin(), end()); }

 private:
  void dropFront(size_t count);

  size_t limit_;
  std::vector<RangeEntry> storage_;
  size_t start_ = 0;  // storage_[0, start_) are dropped rows not yet cut off
  uint64_t dropped_ = 0;
};
