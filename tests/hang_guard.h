#pragma once

#include <chrono>
#include <thread>

// Every wait of the tests for another thread, in one place.
//
// A wait guards against a hang only: it never measures. A sanitizer slows a
// test down many times, and a machine doing other work slows it again, so
// the limit is minutes, far beyond what any wait needs on an idle machine,
// and below ctest's --timeout (the guard of last resort), so that a hang
// still fails with the test's own message rather than a killed process.
inline constexpr std::chrono::minutes kHangLimit{5};

// The deadline of one wait, from its construction.
class HangGuard {
 public:
  HangGuard() : until_(std::chrono::steady_clock::now() + kHangLimit) {}
  bool expired() const { return std::chrono::steady_clock::now() > until_; }

 private:
  std::chrono::steady_clock::time_point until_;
};

// Calls `step` and sleeps a moment while `done` is false; true once `done`
// holds, false when the guard expired first (a hang). `step` is what the
// waiting side does meanwhile: a frame of the window, the worker's results
// collected, or nothing.
template <typename Done, typename Step>
bool waitUntil(Done done, Step step) {
  const HangGuard guard;
  while (!done()) {
    if (guard.expired()) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

template <typename Done>
bool waitUntil(Done done) {
  return waitUntil(done, [] {});
}
