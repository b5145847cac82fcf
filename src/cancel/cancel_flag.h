#pragma once

#include <atomic>

// Whether the job that owns `flag` has been asked to stop. Every long loop of
// the core reads it so; no flag means the job runs to its end. Relaxed order
// suffices: the flag carries no data, and a loop that sees it one step late
// only does that step.
inline bool isCancelled(const std::atomic<bool>* flag) {
  return flag != nullptr && flag->load(std::memory_order_relaxed);
}
