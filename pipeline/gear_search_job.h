#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "gears/gear_search.h"
#include "gears/gear_target.h"

// One gear search on a thread of its own, so that the window keeps drawing
// while four stages are searched. The user-interface thread starts it,
// polls it once per frame and may cancel it; the thread touches nothing but
// its own inputs, the cancel flag and the result, which it publishes by
// setting `done_` last.
class GearSearchJob {
 public:
  GearSearchJob() = default;
  GearSearchJob(const GearSearchJob&) = delete;
  GearSearchJob& operator=(const GearSearchJob&) = delete;
  // Cancels a running search and waits for its thread.
  ~GearSearchJob();

  // Starts a search; one still running is cancelled and waited for first.
  void start(GearTarget target, GearQuery query);
  // Asks the running search to stop; it ends within a few thousand steps
  // (a sort of the products, when it is in one, runs to its end first).
  void cancel();
  // True from start() until the result has been taken.
  bool busy() const { return thread_.joinable(); }
  // The result once the search has ended (cancelled or not), exactly once;
  // nothing while it runs.
  std::optional<GearSearchResult> takeResult();

 private:
  void join();

  std::thread thread_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  GearSearchResult result_;
};
