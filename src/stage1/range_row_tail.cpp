#include "stage1/range_row_tail.h"

void RangeRowTail::push_back(const RangeEntry& row) {
  append(std::span<const RangeEntry>(&row, 1));
}

void RangeRowTail::append(std::span<const RangeEntry> rows) {
  if (rows.size() >= limit_) {
    // Only the last `limit_` of the new rows stay; the kept rows go as well.
    dropped_ += size() + (rows.size() - limit_);
    storage_.assign(rows.end() - static_cast<std::ptrdiff_t>(limit_), rows.end());
    start_ = 0;
    return;
  }
  if (size() + rows.size() > limit_) dropFront(size() + rows.size() - limit_);
  // A list that grows long reaches the limit: take the most the storage can
  // need at once rather than copying it through every doubling.
  const size_t needed = storage_.size() + rows.size();
  if (needed > storage_.capacity() && needed > kLongRowList) storage_.reserve(2 * limit_);
  storage_.insert(storage_.end(), rows.begin(), rows.end());
}

void RangeRowTail::clear() {
  // swap, not clear(): the storage of a long list goes back to the system.
  std::vector<RangeEntry>().swap(storage_);
  start_ = 0;
  dropped_ = 0;
}

void RangeRowTail::dropFront(size_t count) {
  start_ += count;
  dropped_ += count;
  // Cut the dropped prefix once it is as long as the limit: the at most
  // `limit_` rows kept move once per `limit_` rows dropped.
  if (start_ >= limit_) {
    storage_.erase(storage_.begin(), storage_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
}
