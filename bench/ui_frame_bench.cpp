// One headless frame of the main window with a large Stage 1 table and a long
// Stage 2 log: the per-frame cost of the panels when nothing is clicked.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/exact_panel.h"
#include "constants/constants.h"
#include "headless_context.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"
#include "stage1/perpetual_range.h"
#include "stage1/stage1_scan.h"

namespace {

// A decimal text of `digits` decimals, as Stage 2 prints them.
std::string longDecimal(const char* head, size_t digits) {
  std::string text(head);
  for (size_t i = 0; text.size() < digits + 2; ++i) text.push_back(static_cast<char>('0' + i % 10));
  return text;
}

void fillResults(int logRows, size_t digits) {
  // The target 0.00001 with the default bound gives 50001 rows (1/50000 to 1/100000).
  appState.rangeRows = scanBestApproximations(0.00001, 100000, 0.05);
  appState.selectedRow = static_cast<int32_t>(appState.rangeRows.size() - 1);
  appState.radarLog.clear();
  for (int cycle = 1; cycle <= logRows; ++cycle) {
    appState.radarLog.push_back(RadarStep{cycle, longDecimal("312689.", digits),
                                          longDecimal("99532.", digits),
                                          longDecimal("3.", digits)});
  }
  appState.lock = LockResult{longDecimal("312689.", digits), longDecimal("99532.", digits),
                             longDecimal("3.", digits), longDecimal("3.", digits)};
}

void drawFrame() {
  ImGui::NewFrame();
  syncPerpetualRows(appState);
  drawUserInterface(ImVec2(1380, 860));
  ImGui::Render();
}

// Arguments: log rows, decimals of every log and lock text.
void BM_FrameWithLargeTables(benchmark::State& state) {
  ImGuiContext* context = createHeadlessContext();
  fillResults(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
  drawFrame();  // The first frame creates the windows and tables.
  for (auto _ : state) drawFrame();
  state.counters["stage1_rows"] = static_cast<double>(appState.rangeRows.size());
  state.counters["log_rows"] = static_cast<double>(appState.radarLog.size());
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_FrameWithLargeTables)
    ->Args({40, 120})
    ->Args({45, 1000})
    ->Args({45, 8000})
    ->Unit(benchmark::kMicrosecond);

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Resident memory of this process in KiB, from /proc.
long residentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}

// The perpetual range on 0.00000001 as the window runs it: the worker lists
// every q from 5e7 to 1e8 (1/q; the last is exact) while frames sync and
// draw the table, which stays at the last million rows. Counters: the frames
// per second over the worker's whole run and in its slowest frame, the frames
// slower than 50 ms (under 20 per second; on a busy machine some are the
// scheduler's, not ours), and the
// resident memory when the table first reaches the limit and at the end,
// both above the memory before the start: equal when memory stays flat. The
// slowest frame's own processor time leaves out the time other processes took.
void BM_FramesWhileTheWorkerFillsTheTable(benchmark::State& state) {
  ImGuiContext* context = createHeadlessContext();
  appState.lock = LockResult{};
  appState.radarLog.clear();
  appState.rangeRows.clear();
  appState.rangeRows.shrink_to_fit();
  drawFrame();
  const long before = residentKilobytes();

  using Clock = std::chrono::steady_clock;
  int frames = 0;
  double seconds = 0;
  double slowest = 0;
  double slowestCpu = 0;
  long atLimit = 0;
  long atEnd = 0;
  int framesOver50ms = 0;
  for (auto _ : state) {
    replaceTargetText(appState, "0.00000001");
    startPerpetualRange(appState);
    const auto start = Clock::now();
    for (bool done = false; !done;) {
      // The worker publishes 100000001 after the exact hit at 1e8.
      done = appState.perpetual.currentDen.load() == 100000001;
      const auto frameStart = Clock::now();
      const double frameCpuStart = threadCpuSeconds();
      drawFrame();
      const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
      slowest = std::max(slowest, frameSeconds);
      slowestCpu = std::max(slowestCpu, threadCpuSeconds() - frameCpuStart);
      if (frameSeconds > 0.05) ++framesOver50ms;
      ++frames;
      if (atLimit == 0 && appState.rangeRows.size() == kMaxRangeRows) atLimit = residentKilobytes();
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    atEnd = residentKilobytes();
    state.SetIterationTime(seconds);
    if (appState.rangeRows.back().denominator != 100000000) {
      state.SkipWithError("the table did not reach the exact hit");
    }
    stopPerpetualRange(appState.perpetual);
  }
  state.counters["frames"] = frames;
  state.counters["fps_mean"] = frames / seconds;
  state.counters["fps_slowest"] = 1.0 / slowest;
  state.counters["frames_over_50ms"] = framesOver50ms;
  state.counters["slowest_frame_cpu_ms"] = slowestCpu * 1e3;
  state.counters["rss_at_limit_mb"] = static_cast<double>(atLimit - before) / 1024.0;
  state.counters["rss_at_end_mb"] = static_cast<double>(atEnd - before) / 1024.0;
  state.counters["dropped"] = static_cast<double>(appState.rangeRowsDropped);
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_FramesWhileTheWorkerFillsTheTable)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Frames drawn while a long action runs on the action worker, at 8000
// digits of pi: 0, the full pipeline; 1, "Solo Mano" from "abc" / 99532
// (minutes of work, cancelled after kActionSeconds); 2, the exact window's
// "Calcola" to 10^1000000. Frames are drawn back to back, as fast as they
// go, which is the worst case for the action beside them. Counters: the
// slowest frame (wall and its own processor time), the frames, and, as the
// reference from before the worker, the time the same action takes when it
// runs on the calling thread: the frame it used to freeze (for Solo Mano, the
// kActionSeconds after which it is cut, a lower bound).
constexpr double kActionSeconds = 3.0;

bool startAction(int action) {
  switch (action) {
    case 0:
      return startFullPipelineJob(appState);
    case 1:
      return startHandOnlyJob(appState);
    default:
      exactPanel.open = true;
      return startExactJob(exactPanel, appState);
  }
}

void prepareAction(int action, const std::string& pi) {
  replaceTargetText(appState, pi);
  writeTextBuffer(appState.numText, action == 1 ? "abc" : "1");
  writeTextBuffer(appState.denText, action == 1 ? "99532" : "1");
  writeTextBuffer(exactPanel.maxDenText, "10^1000000");
}

// The same action on this thread: how long a frame that ran it lasted.
double synchronousSeconds(int action) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (!startAction(action)) return 0;
  while (appState.actions.busy()) {
    if (std::chrono::duration<double>(Clock::now() - start).count() > kActionSeconds) {
      appState.actions.cancel();
    }
    appState.actions.collect();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FramesWhileAnActionRuns(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int action = static_cast<int>(state.range(0));
  ImGuiContext* context = createHeadlessContext();
  appState.rangeRows.clear();
  appState.radarLog.clear();
  appState.lock = LockResult{};
  const std::string pi = computePi(8000);
  prepareAction(action, pi);
  const double reference = synchronousSeconds(action);
  drawFrame();

  int frames = 0;
  double slowest = 0;
  double slowestCpu = 0;
  for (auto _ : state) {
    prepareAction(action, pi);
    const auto start = Clock::now();
    if (!startAction(action)) state.SkipWithError("the action did not start");
    while (appState.actions.busy()) {
      if (std::chrono::duration<double>(Clock::now() - start).count() > kActionSeconds) {
        appState.actions.cancel();
      }
      const auto frameStart = Clock::now();
      const double frameCpuStart = threadCpuSeconds();
      drawFrame();
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - frameStart).count());
      slowestCpu = std::max(slowestCpu, threadCpuSeconds() - frameCpuStart);
      ++frames;
    }
    drawFrame();  // the frame after the results came in
  }
  state.counters["frames"] = frames;
  state.counters["slowest_frame_ms"] = slowest * 1e3;
  state.counters["slowest_frame_cpu_ms"] = slowestCpu * 1e3;
  state.counters["action_on_ui_thread_ms"] = reference * 1e3;
  clearExactResults(exactPanel);
  exactPanel.open = false;
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_FramesWhileAnActionRuns)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
