#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "gears/gear_box.h"

// The gears on the bench: each distinct tooth count once, ascending, with
// how many gears of it there are. In range mode every count is there as
// often as a train of k stages could ever use it (2k), so that one
// description serves both modes.
struct GearStock {
  std::vector<int32_t> counts;
  std::vector<int32_t> available;  // gears of counts[i]
  bool limited = false;            // set mode: a gear serves one place only
};

GearStock gearStock(const GearBox& box, int32_t stages);

// Every distinct product of `stages` gears of the stock (a side of a train:
// its drivers or its drivens), ascending. Empty when cancelled.
std::vector<uint64_t> sideProducts(const GearStock& stock, int32_t stages,
                                   const std::atomic<bool>* cancel);

// The number of products sideProducts would form before removing repeats,
// so that a caller can refuse a search too large to hold.
uint64_t sideProductWork(const GearStock& stock, int32_t stages);
