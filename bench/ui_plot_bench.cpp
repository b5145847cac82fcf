// The error plot at 1,000,000 points: a headless frame of the main window
// with the plot shown beside the Stage 1 table, still and while a drag pans
// it, against the same frame with the plot hidden (the reference, in the same
// run); and the plot's own work for a moved view (decimation and placement)
// against one plain pass over the rows, the least that reading every row
// would cost; and a perpetual run's frames, appending rows to a million,
// against the same frames with the plot hidden.
// Goal: the plot adds at most 2 ms to a frame at 1,000,000 points, appending
// frames included.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app.h"
#include "app/plot_panels.h"
#include "headless_context.h"
#include "plot/error_plot.h"

namespace {

// Rows as a scan leaves them: denominators rising, a few numerators each,
// the error of each fraction against pi.
std::vector<RangeEntry> manyRows(size_t count) {
  std::vector<RangeEntry> rows;
  rows.reserve(count);
  constexpr double kPi = 3.14159265358979323846;
  for (int64_t den = 1; rows.size() < count; ++den) {
    const int64_t nearest = std::llround(kPi * static_cast<double>(den));
    for (int64_t num = nearest - 1; num <= nearest + 1 && rows.size() < count; ++num) {
      const double ratio = static_cast<double>(num) / static_cast<double>(den);
      rows.push_back({num, den, ratio, std::fabs(ratio - kPi)});
    }
  }
  return rows;
}

void drawFrame() {
  ImGui::NewFrame();
  drawUserInterface(ImVec2(1380, 860));
  ImGui::Render();
}

// `panning`: every frame moves the view by a pixel's worth, as a drag does,
// so that every frame places its points afresh.
void frames(benchmark::State& state, bool shown, bool panning) {
  ImGuiContext* context = createHeadlessContext();
  appState.rangeRows = manyRows(static_cast<size_t>(state.range(0)));
  plotPanels.main.shown = shown;
  drawFrame();  // creates the windows, fits the view and builds the blocks (passes over the rows)
  double step = 0.002;
  for (auto _ : state) {
    if (panning) {
      PlotView& view = plotPanels.main.plot.view;
      view.x.low += step;
      view.x.high += step;
      step = -step;
      plotPanels.main.plot.userMoved = true;
    }
    drawFrame();
  }
  state.counters["points"] = static_cast<double>(appState.rangeRows.size());
  state.counters["drawn"] = static_cast<double>(plotPanels.main.points.size());
  ImGui::DestroyContext(context);
  appState.rangeRows.clear();
  plotPanels = PlotPanels{};
}

void BM_FrameWithErrorPlot(benchmark::State& state) {
  frames(state, true, false);
}
void BM_FrameWithErrorPlotPanning(benchmark::State& state) {
  frames(state, true, true);
}
void BM_FrameWithoutErrorPlot(benchmark::State& state) {
  frames(state, false, false);
}
BENCHMARK(BM_FrameWithErrorPlot)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithErrorPlotPanning)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutErrorPlot)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A perpetual run's frames: each appends 1,000 rows to a table of 1,000,000
// and draws. Argument 0: the plot hidden (the reference); 1: the plot shown,
// its model extended by the new rows; 2: the plot shown with its model made
// again from every row each frame, the cost the extension saves.
void BM_FrameAppendingRows(benchmark::State& state) {
  constexpr size_t kStart = 1000000;
  constexpr size_t kPerFrame = 1000;
  constexpr size_t kFrames = 300;
  const int mode = static_cast<int>(state.range(0));
  ImGuiContext* context = createHeadlessContext();
  const std::vector<RangeEntry> rows = manyRows(kStart + kPerFrame * kFrames);
  appState.rangeRows.reserve(rows.size());
  appState.rangeRows.assign(rows.begin(), rows.begin() + kStart);
  plotPanels.main.shown = mode != 0;
  drawFrame();
  size_t shown = kStart;
  for (auto _ : state) {
    if (shown == rows.size()) {
      state.PauseTiming();
      appState.rangeRows.resize(kStart);
      shown = kStart;
      drawFrame();
      state.ResumeTiming();
    }
    appState.rangeRows.insert(appState.rangeRows.end(), rows.begin() + shown,
                              rows.begin() + shown + kPerFrame);
    shown += kPerFrame;
    if (mode == 2) {
      plotPanels.stage1Data = 0;
      plotPanels.stage1Model = SeriesModel{};
    }
    drawFrame();
  }
  state.counters["points"] = static_cast<double>(appState.rangeRows.size());
  state.counters["drawn"] = static_cast<double>(plotPanels.main.points.size());
  ImGui::DestroyContext(context);
  appState.rangeRows = {};
  plotPanels = PlotPanels{};
}
BENCHMARK(BM_FrameAppendingRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The plot's work of a frame whose view moved, in a frame of 600 pixel
// columns; argument 1: with the blocks of precomputed extremes (as the
// window has them), 0: reading every row.
void BM_PlaceVisibleErrorPoints(benchmark::State& state) {
  const std::vector<RangeEntry> rows = manyRows(static_cast<size_t>(state.range(0)));
  const SeriesModel model = stage1SeriesModel(rows);
  ErrorPlotData data;
  data.stage1 = &rows;
  if (state.range(1) != 0) data.stage1Model = &model;
  const PlotView view = fittedErrorView(data);
  const PlotFrame frame{0.0, 0.0, 600.0, 400.0};
  std::vector<PlacedPoint> points;
  for (auto _ : state) {
    points.clear();
    placeVisibleErrorPoints(data, view, frame, points);
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["drawn"] = static_cast<double>(points.size());
}
BENCHMARK(BM_PlaceVisibleErrorPoints)
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMicrosecond);

// Reference: the least error over the rows, one read of each.
void BM_OnePassOverTheRows(benchmark::State& state) {
  const std::vector<RangeEntry> rows = manyRows(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    double least = rows.front().error;
    for (const RangeEntry& row : rows) least = std::min(least, row.error);
    benchmark::DoNotOptimize(least);
  }
}
BENCHMARK(BM_OnePassOverTheRows)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
