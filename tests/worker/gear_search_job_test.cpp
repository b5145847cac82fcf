// The gear search's thread: its result is the search's own, a cancel ends it
// early, a new start replaces a running search, and the object can be
// destroyed while one runs. Also run under ThreadSanitizer.
#include "pipeline/gear_search_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "gears/gear_output.h"

namespace {

GearTarget target(const char* text) {
  GearTarget t;
  std::string error;
  EXPECT_TRUE(gearTargetFromText(text, t, error)) << error;
  return t;
}

GearSearchResult waitFor(GearSearchJob& job) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto result = job.takeResult()) return std::move(*result);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "the search did not end";
  return {};
}

GearQuery query(int32_t stages, int32_t high) {
  GearQuery q;
  q.stages = stages;
  q.box.high = high;
  return q;
}

TEST(GearSearchJob, ResultIsTheSearchItself) {
  GearSearchJob job;
  EXPECT_FALSE(job.busy());
  EXPECT_FALSE(job.takeResult().has_value());
  job.start(target("3.14159"), query(2, 100));
  EXPECT_TRUE(job.busy());
  const GearSearchResult got = waitFor(job);
  EXPECT_FALSE(job.busy());
  EXPECT_FALSE(got.cancelled);
  EXPECT_EQ(
      formatGearResult(got, ExactFormat::kJson),
      formatGearResult(searchGearTrains(target("3.14159"), query(2, 100)), ExactFormat::kJson));
  EXPECT_FALSE(job.takeResult().has_value());  // taken once
}

TEST(GearSearchJob, CancelAndRestart) {
  GearSearchJob job;
  job.start(target("2.718281828"), query(4, 150));
  job.cancel();
  EXPECT_TRUE(waitFor(job).cancelled);

  // A start while another runs: the first is cancelled, the second answers.
  job.start(target("2.718281828"), query(4, 150));
  job.start(target("1.5"), query(1, 40));
  const GearSearchResult second = waitFor(job);
  EXPECT_FALSE(second.cancelled);
  ASSERT_FALSE(second.results.empty());
  EXPECT_EQ(second.results.front().numerator, 3u);
  EXPECT_EQ(second.results.front().denominator, 2u);
}

TEST(GearSearchJob, DestroyedWhileRunning) {
  auto job = std::make_unique<GearSearchJob>();
  job->start(target("2.718281828"), query(4, 150));
  job.reset();  // cancels and joins
  SUCCEED();
}

}  // namespace
