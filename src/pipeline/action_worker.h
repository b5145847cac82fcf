#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

// Long work of the window (Stage 2, the exact stage, and whatever a later
// window adds) runs here, off the user-interface thread, so that the window
// keeps drawing, shows how far the work has gone and can stop it.
//
// One job at a time. A job is two functions:
//   - `run`, on the worker thread: it computes into storage of its own (the
//     inputs it needs are copied when the job is made), reports its progress
//     and looks at the cancel flag often enough to stop within a tenth of a
//     second or so;
//   - `finish`, on the owner's thread, from collect(): it moves the results
//     into place. It runs only when `run` ended without a cancel, so a
//     cancelled job leaves the previous results as they were.
// The owner calls collect() once a frame; nothing else crosses threads but
// the progress counters and the cancel flag.

// What the progress line shows: step J of `steps` (0 when not known) and the
// rows made so far.
struct ActionProgress {
  int64_t step = 0;
  int64_t steps = 0;
  int64_t rows = 0;
};

// The job's view of its worker: the cancel flag and the progress counters.
class ActionControl {
 public:
  bool cancelled() const { return cancel_.load(std::memory_order_relaxed); }
  // For stages that poll a flag themselves.
  const std::atomic<bool>& cancelFlag() const { return cancel_; }
  void report(int64_t step, int64_t steps, int64_t rows) {
    step_.store(step, std::memory_order_relaxed);
    steps_.store(steps, std::memory_order_relaxed);
    rows_.store(rows, std::memory_order_relaxed);
  }

 private:
  friend class ActionWorker;
  std::atomic<bool> cancel_{false};
  std::atomic<int64_t> step_{0}, steps_{0}, rows_{0};
};

// The job that ended last, as collect() found it: its name, whether it was
// cancelled, and the number of its start (1 for the first job of the worker).
struct EndedAction {
  std::string name;
  bool cancelled = false;
  uint64_t start = 0;
};

struct ActionJob {
  std::string name;  // what the progress line calls the work, e.g. "Mano"
  std::function<void(ActionControl&)> run;
  std::function<void()> finish;
};

class ActionWorker {
 public:
  ActionWorker() = default;
  ActionWorker(const ActionWorker&) = delete;
  ActionWorker& operator=(const ActionWorker&) = delete;
  // Cancels and joins a job still running.
  ~ActionWorker();

  // Starts `job` on a thread of its own; false, and nothing started, while
  // another job is running or waits to be collected.
  bool start(ActionJob job);
  // A job is running, or has ended and waits for collect().
  bool busy() const { return thread_.joinable(); }
  // Asks the running job to stop; its finish will not run.
  void cancel();
  bool cancelling() const { return busy() && control_.cancelled(); }
  // Once a frame, on the owner's thread: when the job has ended, joins it and
  // runs its finish (unless it was cancelled). True when a job ended here.
  bool collect();
  // For shutdown: cancels the job and waits for its thread.
  void cancelAndWait();

  // The running job's name and progress (empty and zero when idle).
  const std::string& name() const { return job_.name; }
  ActionProgress progress() const;
  // How many jobs were started, and the last one collect() joined: an area
  // that started a job tells by them whether its last job was cancelled and
  // whether another one started since.
  uint64_t starts() const { return starts_; }
  const EndedAction& lastEnded() const { return lastEnded_; }

 private:
  ActionJob job_;
  ActionControl control_;
  std::atomic<bool> ended_{false};
  std::thread thread_;
  uint64_t starts_ = 0;
  EndedAction lastEnded_;
};
