// The action worker as the window drives it: one job at a time, progress
// from the job, results only through an uncancelled job's finish, and a
// cancel that stops Stage 2, Stage 1's bounded scan and the exact stage
// quickly, leaving the state as it was; the gear search runs on it the same way.
#include "pipeline/action_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "constants/constants.h"
#include "exact/denominator_bound.h"
#include "exact/exact_stage.h"
#include "expr/precision_loop.h"
#include "gears/gear_output.h"
#include "gears/gear_search.h"
#include "gears/gear_target.h"
#include "hang_guard.h"
#include "pipeline/app_state.h"
#include "pipeline/expression_target.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"
#include "real_interval/expression_stage.h"
#include "stage1/stage1_scan.h"
#include "stage2/radar.h"

namespace {

// Collects until the worker is idle, as the frame loop does; false on a hang.
bool collectUntilIdle(ActionWorker& worker) {
  return waitUntil([&worker] { return !worker.busy(); }, [&worker] { worker.collect(); });
}

TEST(ActionWorkerTest, RunsOneJobAtATimeAndFinishesOnTheOwnersThread) {
  ActionWorker worker;
  std::atomic<bool> release{false};
  auto finishedOn = std::make_shared<std::thread::id>();
  ActionJob job;
  job.name = "prova";
  job.run = [&release](ActionControl& control) {
    control.report(3, 7, 11);
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  job.finish = [finishedOn] { *finishedOn = std::this_thread::get_id(); };
  ASSERT_TRUE(worker.start(job));
  EXPECT_TRUE(worker.busy());
  EXPECT_EQ(worker.name(), "prova");
  EXPECT_FALSE(worker.start(ActionJob{"altro", [](ActionControl&) {}, nullptr}));
  while (worker.progress().steps == 0) std::this_thread::yield();
  const ActionProgress progress = worker.progress();
  EXPECT_EQ(progress.step, 3);
  EXPECT_EQ(progress.steps, 7);
  EXPECT_EQ(progress.rows, 11);
  EXPECT_FALSE(worker.collect());  // still running
  release = true;
  ASSERT_TRUE(collectUntilIdle(worker));
  EXPECT_EQ(*finishedOn, std::this_thread::get_id());
  EXPECT_TRUE(worker.start(ActionJob{"dopo", [](ActionControl&) {}, nullptr}));
  EXPECT_TRUE(collectUntilIdle(worker));
}

TEST(ActionWorkerTest, ACancelledJobNeverFinishes) {
  ActionWorker worker;
  bool finished = false;
  ActionJob job;
  job.name = "lungo";
  job.run = [](ActionControl& control) {
    while (!control.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  job.finish = [&finished] { finished = true; };
  ASSERT_TRUE(worker.start(job));
  worker.cancel();
  EXPECT_TRUE(worker.cancelling());
  ASSERT_TRUE(collectUntilIdle(worker));
  EXPECT_FALSE(finished);

  // Shutdown: cancel and wait in one call.
  ASSERT_TRUE(worker.start(job));
  worker.cancelAndWait();
  EXPECT_FALSE(worker.busy());
  EXPECT_FALSE(finished);
}

// The stages stop once the flag is set, at their largest inputs (how soon
// is measured by the window session and the frame benchmark).
TEST(ActionWorkerTest, StagesStopSoonAfterACancel) {
  std::atomic<bool> cancel{false};
  const std::string pi = computePi(8000);

  // Stage 2 from "abc"/99532 on 8000 digits: minutes uncancelled.
  std::thread stopper([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  RadarProgress progress;
  progress.cancel = &cancel;
  LockResult lock{"n", "d", "r", "t"};
  std::vector<RadarStep> log;
  EXPECT_FALSE(runRadar(pi, "abc", "99532", 80, 10, lock.numerator, lock.denominator, lock.ratio,
                        lock.target, log, progress));
  stopper.join();
  EXPECT_EQ(lock.numerator, "n");  // untouched
  EXPECT_EQ(lock.target, "t");

  // Stage 1 to 2^31 - 1 and the exact stage to 10^1000000, cancelled
  // before they start: nothing is scanned or made.
  Stage1ScanPlan plan;
  plan.cancel = &cancel;
  EXPECT_TRUE(scanBestApproximations(3.14159, 2147483647, 0.05, nullptr, plan).empty());
  ExactOptions options;
  ASSERT_TRUE(parseDenominatorBound("10^1000000", options.maxDen));
  options.cancel = &cancel;
  size_t rows = 0;
  EXPECT_TRUE(streamExactApproximations(
      pi, options, [](const ExactResult&) {},
      [&rows](const ExactRow&) {
        ++rows;
        return true;
      }));
  EXPECT_EQ(rows, 0u);
}

// Stage 2 as a job gives what the synchronous action gives; a cancelled one
// leaves the earlier lock, log and export state in place.
TEST(ActionWorkerTest, JobsMatchTheActionsAndACancelChangesNothing) {
  auto expected = std::make_unique<AppState>();
  runFullPipeline(*expected);

  auto state = std::make_unique<AppState>();
  ASSERT_TRUE(startFullPipelineJob(*state));
  EXPECT_FALSE(startHandOnlyJob(*state));  // one at a time
  ASSERT_TRUE(collectUntilIdle(state->actions));
  EXPECT_EQ(state->rangeRows.size(), expected->rangeRows.size());
  EXPECT_EQ(state->selectedRow, expected->selectedRow);
  EXPECT_STREQ(state->numText, expected->numText);
  EXPECT_EQ(state->lock.numerator, expected->lock.numerator);
  EXPECT_EQ(state->lock.ratio, expected->lock.ratio);
  EXPECT_EQ(state->radarLog.size(), expected->radarLog.size());
  EXPECT_EQ(state->lockTargetText, kInitialTargetText);
  state->reportSaved = true;

  const LockResult before = state->lock;
  const size_t logRows = state->radarLog.size();
  writeTextBuffer(state->targetText, computePi(8000));
  writeTextBuffer(state->numText, "abc");
  ASSERT_TRUE(startHandOnlyJob(*state));
  while (state->actions.progress().step < 2) std::this_thread::yield();
  state->actions.cancel();
  ASSERT_TRUE(collectUntilIdle(state->actions));
  EXPECT_EQ(state->lock.numerator, before.numerator);
  EXPECT_EQ(state->lock.target, before.target);
  EXPECT_EQ(state->radarLog.size(), logRows);
  EXPECT_TRUE(state->reportSaved);
  EXPECT_EQ(state->lockTargetText, kInitialTargetText);
}

// The gear search as the gear window runs it: through the cancel flag of the
// job's control. Uncancelled it gives the search itself; four stages of
// 12..150 (seconds uncancelled) stop soon after a cancel, with no finish.
TEST(ActionWorkerTest, GearSearchRunsAsAJob) {
  GearTarget target;
  std::string error;
  ASSERT_TRUE(gearTargetFromText("2.718281828", target, error)) << error;
  const auto gearJob = [&target](int32_t stages, int32_t high, GearSearchResult& out,
                                 bool& finished) {
    GearQuery query;
    query.stages = stages;
    query.box.high = high;
    auto run = std::make_shared<GearSearchResult>();
    return ActionJob{"Ingranaggi",
                     [target, query, run](ActionControl& control) {
                       *run = searchGearTrains(target, query, &control.cancelFlag());
                     },
                     [run, &out, &finished] {
                       out = std::move(*run);
                       finished = true;
                     }};
  };
  ActionWorker worker;
  GearSearchResult got;
  bool finished = false;
  ASSERT_TRUE(worker.start(gearJob(2, 100, got, finished)));
  ASSERT_TRUE(collectUntilIdle(worker));
  ASSERT_TRUE(finished);
  GearQuery query;
  query.stages = 2;
  query.box.high = 100;
  EXPECT_EQ(formatGearResult(got, ExactFormat::kJson),
            formatGearResult(searchGearTrains(target, query), ExactFormat::kJson));

  finished = false;
  ASSERT_TRUE(worker.start(gearJob(4, 150, got, finished)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  worker.cancel();
  ASSERT_TRUE(collectUntilIdle(worker));
  EXPECT_FALSE(finished);

  // Destroyed while a search runs: cancelled and joined.
  auto running = std::make_unique<ActionWorker>();
  ASSERT_TRUE(running->start(gearJob(4, 150, got, finished)));
  running.reset();
  EXPECT_FALSE(finished);
}

// An expression on the worker, as "Genera Espressione" and the exact
// window's "Calcola" run it, stops at the next evaluation after a cancel.
// gamma(1/3) - gamma(1/3) + 1/2 holds 1/2 in every ball, so neither its
// decimals nor its rows are ever decided: uncancelled, each job would climb
// to a million digits, for hours.
TEST(ActionWorkerTest, ExpressionJobsStopAtTheNextEvaluation) {
  const std::string expression = "gamma(1/3)-gamma(1/3)+1/2";
  struct Outcome {
    std::atomic<bool> started{false};
    bool ok = true;
    std::string text, error = "unset";
    ExpressionStageOutcome stage;
  };
  const auto runUntilCancelled = [](ActionWorker& worker, ActionJob job, Outcome& outcome) {
    bool finished = false;
    job.finish = [&finished] { finished = true; };
    ASSERT_TRUE(worker.start(std::move(job)));
    while (!outcome.started.load()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the loop
    worker.cancel();
    ASSERT_TRUE(collectUntilIdle(worker));
    EXPECT_FALSE(finished);
  };

  ActionWorker worker;
  auto digits = std::make_shared<Outcome>();
  runUntilCancelled(worker,
                    ActionJob{"Espressione",
                              [digits, expression](ActionControl& control) {
                                digits->started = true;
                                digits->ok = expressionTargetText(
                                    expression, 8000, kMaxMaxPrecisionDigits, digits->text,
                                    digits->error, &control.cancelFlag());
                              },
                              nullptr},
                    *digits);
  EXPECT_FALSE(digits->ok);
  EXPECT_EQ(digits->text, "");
  EXPECT_EQ(digits->error, "");  // a stop, not a failure

  auto rows = std::make_shared<Outcome>();
  runUntilCancelled(worker,
                    ActionJob{"Esatto",
                              [rows, expression](ActionControl& control) {
                                rows->started = true;
                                ExactOptions options;
                                options.cancel = &control.cancelFlag();
                                rows->stage = computeExpressionApproximations(
                                    expression, options, kMaxMaxPrecisionDigits);
                              },
                              nullptr},
                    *rows);
  EXPECT_TRUE(rows->stage.cancelled);
  EXPECT_FALSE(rows->stage.result.has_value());
  EXPECT_EQ(rows->stage.error, "");
}

}  // namespace
