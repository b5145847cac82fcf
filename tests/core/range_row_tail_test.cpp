#include "stage1/range_row_tail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "oracles/plain_stage1_loop.h"

namespace {

RangeEntry rowNumber(int64_t n) {
  return RangeEntry{n, n + 1, 0.5, 1.0 / static_cast<double>(n)};
}

}  // namespace

// Random runs of single rows and spans of every length against a plain vector
// that keeps everything: the tail is always its last `limit` rows, and the
// dropped count the rest.
TEST(RangeRowTail, KeepsTheLastRowsOfAnyMixOfAppends) {
  // A fixed seed, shown with every failure, so that a failure replays.
  const unsigned seed = 6464;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (size_t limit : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{64}}) {
    RangeRowTail tail(limit);
    std::vector<RangeEntry> everything;
    for (int step = 0; step < 2000; ++step) {
      std::vector<RangeEntry> batch(random() % 3 == 0 ? random() % (3 * limit + 3) : 1);
      for (RangeEntry& row : batch) row = rowNumber(static_cast<int64_t>(everything.size()) + 1);
      for (const RangeEntry& row : batch) everything.push_back(row);
      if (batch.size() == 1 && random() % 2 == 0) {
        tail.push_back(batch[0]);
      } else {
        tail.append(batch);
      }
      const size_t kept = std::min(limit, everything.size());
      ASSERT_TRUE(sameRows(tail.rows(), std::span<const RangeEntry>(everything).last(kept)))
          << "limit " << limit << " step " << step;
      ASSERT_EQ(tail.dropped(), everything.size() - kept);
      ASSERT_EQ(tail.appended(), everything.size());
    }
  }
}

TEST(RangeRowTail, ClearGivesTheStorageBack) {
  RangeRowTail tail(1000);
  for (int64_t n = 1; n <= 5000; ++n) tail.push_back(rowNumber(n));
  EXPECT_EQ(tail.size(), 1000u);
  EXPECT_EQ(tail[0].numerator, 4001);
  EXPECT_EQ(tail.back().numerator, 5000);
  EXPECT_GE(tail.capacity(), 1000u);
  EXPECT_LE(tail.capacity(), 4000u);
  tail.clear();
  EXPECT_TRUE(tail.empty());
  EXPECT_EQ(tail.dropped(), 0u);
  EXPECT_EQ(tail.capacity(), 0u);
}
