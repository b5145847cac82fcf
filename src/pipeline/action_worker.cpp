#include "pipeline/action_worker.h"

#include <utility>

#include "flint/thread_caches.h"

ActionWorker::~ActionWorker() {
  cancelAndWait();
}

bool ActionWorker::start(ActionJob job) {
  if (busy()) return false;
  job_ = std::move(job);
  ++starts_;
  control_.cancel_.store(false);
  control_.report(0, 0, 0);
  ended_.store(false);
  thread_ = std::thread([this] {
    job_.run(control_);
    // A job may have evaluated an expression: its arithmetic caches go with
    // the thread.
    releaseThreadArithmeticCaches();
    ended_.store(true, std::memory_order_release);
  });
  return true;
}

void ActionWorker::cancel() {
  if (busy()) control_.cancel_.store(true);
}

bool ActionWorker::collect() {
  if (!busy() || !ended_.load(std::memory_order_acquire)) return false;
  thread_.join();
  ActionJob job = std::move(job_);
  job_ = ActionJob{};
  lastEnded_ = EndedAction{job.name, control_.cancelled(), starts_};
  // The job's finish may start the next job, so the worker is idle first.
  if (!control_.cancelled() && job.finish) job.finish();
  return true;
}

void ActionWorker::cancelAndWait() {
  if (!busy()) return;
  control_.cancel_.store(true);
  thread_.join();
  job_ = ActionJob{};
}

ActionProgress ActionWorker::progress() const {
  return ActionProgress{control_.step_.load(std::memory_order_relaxed),
                        control_.steps_.load(std::memory_order_relaxed),
                        control_.rows_.load(std::memory_order_relaxed)};
}
