// One headless frame of the main window with a large Stage 1 table and a long
// Stage 2 log: the per-frame cost of the panels when nothing is clicked.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "app/app.h"
#include "pipeline/perpetual_range.h"
#include "pipeline/stage1_scan.h"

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
  ImGui::SetNextWindowPos(ImVec2(0, 0), 0, ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(1380, 860), 0);
  ImGui::Begin(kMainWindowName, nullptr, kMainWindowFlags);
  drawControlPanel();
  drawResultsPanels();
  ImGui::End();
  ImGui::Render();
}

// Arguments: log rows, decimals of every log and lock text.
void BM_FrameWithLargeTables(benchmark::State& state) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1380, 860);
  io.DeltaTime = 1.0f / 60.0f;
  io.IniFilename = nullptr;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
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

}  // namespace

BENCHMARK_MAIN();
