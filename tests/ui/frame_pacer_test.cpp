#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/app.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"

namespace {

constexpr double kIdle = FramePacer::kIdleWaitSeconds;

class FramePacerTest : public PanelTestFixture {
 protected:
  // Frames as the window program runs them, each after `input` has set this
  // frame's input; the wait each one asks for.
  std::vector<double> waits(int frames, const std::function<void(ImGuiIO&, int)>& input) {
    std::vector<double> result;
    for (int i = 0; i < frames; ++i) {
      input(ImGui::GetIO(), i);
      ui().frame([&] { result.push_back(pacer_.nextWait(appState)); });
    }
    return result;
  }
  void settle() {
    waits(FramePacer::kSettleFrames, [](ImGuiIO&, int) {});
  }

  FramePacer pacer_;
};

TEST_F(FramePacerTest, DrawsAtOnceOnlyWhileSomethingMoves) {
  const auto nothing = [](ImGuiIO&, int) {};
  // The first frames settle the layout, then the window waits.
  EXPECT_EQ(waits(4, nothing), (std::vector<double>{0, 0, 0, kIdle}));

  // A mouse move: its frame and two more at once.
  EXPECT_EQ(waits(4,
                  [](ImGuiIO& io, int i) {
                    if (i == 0) io.MousePos = ImVec2(40.0f, 40.0f);
                  }),
            (std::vector<double>{0, 0, 0, kIdle}));

  // A held button (Dear ImGui repeats step buttons by itself), then its release.
  EXPECT_EQ(waits(5, [](ImGuiIO& io, int) { io.MouseDown[0] = true; }),
            (std::vector<double>{0, 0, 0, 0, 0}));
  EXPECT_EQ(waits(4, [](ImGuiIO& io, int) { io.MouseDown[0] = false; }),
            (std::vector<double>{0, 0, 0, kIdle}));

  // A key held and released, a typed character, a wheel turn, a new size.
  EXPECT_EQ(waits(4, [](ImGuiIO& io, int i) { io.KeysDown[ImGuiKey_A] = i < 2; }),
            (std::vector<double>{0, 0, 0, 0}));
  settle();
  EXPECT_EQ(waits(1, [](ImGuiIO& io, int) { io.AddInputCharacter('x'); }),
            (std::vector<double>{0}));
  settle();
  EXPECT_EQ(waits(1, [](ImGuiIO& io, int) { io.MouseWheel = -1.0f; }), (std::vector<double>{0}));
  settle();
  EXPECT_EQ(waits(1, [](ImGuiIO& io, int) { io.DisplaySize = ImVec2(900, 860); }),
            (std::vector<double>{0}));
  settle();
  EXPECT_EQ(waits(1, nothing), (std::vector<double>{kIdle}));

  // The perpetual worker's rows are shown live while it scans; once it stops,
  // or sits still after an exact hit, its last rows still reach the table.
  appState.perpetual.running = true;
  EXPECT_EQ(waits(5, nothing), (std::vector<double>{0, 0, 0, 0, 0}));
  appState.perpetual.exactHit = true;
  EXPECT_EQ(waits(4, nothing), (std::vector<double>{0, 0, 0, kIdle}));
  appState.perpetual.exactHit = false;
  EXPECT_EQ(waits(2, nothing), (std::vector<double>{0, 0}));
  appState.perpetual.running = false;
  EXPECT_EQ(waits(4, nothing), (std::vector<double>{0, 0, 0, kIdle}));
}

// While a text box is being edited the wait is short enough for its cursor
// to blink.
TEST_F(FramePacerTest, AnActiveTextBoxKeepsItsCursorBlinking) {
  ui().click(ui().mainId("Num"));
  ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);  // the pointer leaves the window
  waits(FramePacer::kSettleFrames + 1, [](ImGuiIO&, int) {});
  EXPECT_EQ(waits(1, [](ImGuiIO&, int) {}),
            (std::vector<double>{FramePacer::kTextCursorWaitSeconds}));
}

}  // namespace
