#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "cancel/cancel_flag.h"
#include "gears/gear_box.h"
#include "gears/gear_stock.h"

// Every train a set can build within a limit, one by one: the drivers as a
// multiset of k gears of the set, then the drivens from the gears left, each
// paired with the driver of its rank in ascending order (the pairing that
// keeps every stage nearest 1, see gear_train.h), so that a driven out of
// the limit cuts its whole branch. Each train comes once, as visit(product
// of drivers, product of drivens). Stops early, returning false, once
// `cancel` is set.
template <typename Visit>
bool forEachSetTrain(const GearStock& stock, int32_t stages,
                     const std::optional<StageRatioLimit>& limit, const std::atomic<bool>* cancel,
                     Visit&& visit);

// At least as many as the steps the walk above takes, before the limit cuts
// any branch: the multisets of j <= k drivers, plus for each multiset of k
// drivers those of j <= k drivens, for G gears at most C(G, j) and
// C(G - k, j); and so at least as many as the trains it visits.
uint64_t setTrainWork(const GearStock& stock, int32_t stages);

// The walk itself.
template <typename Visit>
class SetTrainWalk {
 public:
  SetTrainWalk(const GearStock& stock, int32_t stages, const std::optional<StageRatioLimit>& limit,
               const std::atomic<bool>* cancel, Visit& visit)
      : stock_(stock),
        stages_(stages),
        limit_(limit),
        cancel_(cancel),
        visit_(visit),
        uses_(stock.counts.size(), 0),
        drivers_(static_cast<size_t>(stages), 0) {}

  bool run() {
    chooseDrivers(0, 0, 1);
    return !cancelled_;
  }

 private:
  bool within(uint64_t a, uint64_t b) const {
    return !limit_ || (a * limit_->denominator <= b * limit_->numerator &&
                       b * limit_->denominator <= a * limit_->numerator);
  }

  void chooseDrivers(size_t first, int32_t depth, uint64_t a) {
    if (depth == stages_) {
      if (isCancelled(cancel_)) cancelled_ = true;
      if (!cancelled_) chooseDrivens(0, 0, a, 1);
      return;
    }
    for (size_t i = first; i < stock_.counts.size() && !cancelled_; ++i) {
      if (uses_[i] == stock_.available[i]) continue;
      ++uses_[i];
      drivers_[static_cast<size_t>(depth)] = static_cast<uint64_t>(stock_.counts[i]);
      chooseDrivers(i, depth + 1, a * static_cast<uint64_t>(stock_.counts[i]));
      --uses_[i];
    }
  }

  void chooseDrivens(size_t first, int32_t depth, uint64_t a, uint64_t b) {
    if (depth == stages_) {
      visit_(a, b);
      return;
    }
    const uint64_t driver = drivers_[static_cast<size_t>(depth)];
    for (size_t i = first; i < stock_.counts.size(); ++i) {
      if (uses_[i] == stock_.available[i]) continue;
      const auto c = static_cast<uint64_t>(stock_.counts[i]);
      if (!within(driver, c)) {
        // Counts ascend: once c passes M times the driver, so do the rest.
        if (c > driver) break;
        continue;
      }
      ++uses_[i];
      chooseDrivens(i, depth + 1, a, b * c);
      --uses_[i];
    }
  }

  const GearStock& stock_;
  int32_t stages_;
  const std::optional<StageRatioLimit>& limit_;
  const std::atomic<bool>* cancel_;
  Visit& visit_;
  std::vector<int32_t> uses_;
  std::vector<uint64_t> drivers_;
  bool cancelled_ = false;
};

template <typename Visit>
bool forEachSetTrain(const GearStock& stock, int32_t stages,
                     const std::optional<StageRatioLimit>& limit, const std::atomic<bool>* cancel,
                     Visit&& visit) {
  return SetTrainWalk<Visit>(stock, stages, limit, cancel, visit).run();
}
