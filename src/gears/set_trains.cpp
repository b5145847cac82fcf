/*
 * Bounds the set-train walk's steps: it counts the set's gears G, then adds the driver multisets
 * of up to k gears and, for each full choice of k drivers, the driven multisets of up to k from
 * the G - k left.
 */
#include "gears/set_trains.h"

namespace {

// C(n, j), exact at each step.
uint64_t choose(uint64_t n, int32_t j) {
  uint64_t c = 1;
  for (int32_t i = 1; i <= j; ++i) {
    if (n + 1 < static_cast<uint64_t>(i)) return 0;
    // Each step stays exact because C(n, i-1) * (n + 1 - i) is divisible by i: C(5, 2) runs 1 * 5
    // / 1 = 5, then 5 * 4 / 2 = 10.
    c = c * (n + 1 - static_cast<uint64_t>(i)) / static_cast<uint64_t>(i);
  }
  return c;
}

}  // namespace

uint64_t setTrainWork(const GearStock& stock, int32_t stages) {
  uint64_t gears = 0;
  for (int32_t n : stock.available) gears += static_cast<uint64_t>(n);
  const auto k = static_cast<uint64_t>(stages);
  // Clamped to 0 so that k above G does not wrap the unsigned difference.
  const uint64_t left = gears >= k ? gears - k : 0;
  uint64_t drivers = 0, drivens = 0;
  for (int32_t j = 0; j <= stages; ++j) {
    drivers += choose(gears, j);
    drivens += choose(left, j);
  }
  return drivers + choose(gears, stages) * drivens;
}
