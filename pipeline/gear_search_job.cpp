/*
 * Runs searchGearTrains off the calling thread. start joins any earlier thread before resetting
 * the flags. The worker stores result_ and then sets done_ with release, and the acquire load in
 * takeResult makes result_ visible before it is moved out.
 */
#include "pipeline/gear_search_job.h"

#include <utility>

GearSearchJob::~GearSearchJob() {
  cancel();
  join();
}

void GearSearchJob::join() {
  if (thread_.joinable()) thread_.join();
}

void GearSearchJob::start(GearTarget target, GearQuery query) {
  cancel();
  join();
  cancel_.store(false);
  done_.store(false);
  thread_ = std::thread([this, target = std::move(target), query = std::move(query)] {
    result_ = searchGearTrains(target, query, &cancel_);
    done_.store(true, std::memory_order_release);
  });
}

void GearSearchJob::cancel() {
  cancel_.store(true, std::memory_order_relaxed);
}

std::optional<GearSearchResult> GearSearchJob::takeResult() {
  if (!thread_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
  join();
  return std::move(result_);
}
