// Where the window first opens: cut to the monitor's work area, frame
// included, so that a 900x700 screen still reaches every control.

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "app/app.h"
#include "app/first_window_rect.h"
#include "panel_test_fixture.h"

namespace {

TEST(FirstWindowRectTest, CutToTheWorkAreaOnlyWhenItDoesNotFit) {
  struct Case {
    ScreenRect workArea;
    FrameEdges frame;
    ScreenRect client;
    bool moved;
  };
  const Case cases[] = {
      // A large monitor: the layout's own size, left where the desktop puts it.
      {{0, 0, 1920, 1080}, {4, 28, 4, 4}, {4, 28, 1380, 860}, false},
      // Exactly the layout's size with no frame (Xvfb without a window manager).
      {{0, 0, 1380, 860}, {}, {0, 0, 1380, 860}, false},
      // 900x700 with a panel at the top and a frame: both sides cut.
      {{0, 32, 900, 668}, {5, 30, 5, 5}, {5, 62, 890, 633}, true},
      // Wide but short: only the height is cut.
      {{100, 0, 1600, 720}, {0, 24, 0, 0}, {100, 24, 1380, 696}, true},
      // Absurdly small: still a window.
      {{0, 0, 120, 90}, {}, {0, 0, 200, 200}, true},
  };
  for (const Case& c : cases) {
    const FirstWindowRect place = firstWindowRect(c.workArea, c.frame, 1380, 860);
    SCOPED_TRACE(::testing::Message() << c.workArea.width << "x" << c.workArea.height);
    EXPECT_EQ(place.client.width, c.client.width);
    EXPECT_EQ(place.client.height, c.client.height);
    EXPECT_EQ(place.moved, c.moved);
    if (c.moved) {
      EXPECT_EQ(place.client.x, c.client.x);
      EXPECT_EQ(place.client.y, c.client.y);
    }
  }
}

class SmallScreenTest : public PanelTestFixture {
 protected:
  void TearDown() override {
    ui().setDisplaySize(ImVec2(HeadlessUi::kWidth, HeadlessUi::kHeight));
    PanelTestFixture::TearDown();
  }
};

// At 900x700 the action row is wider than the window: its last buttons come
// into reach with the main window's horizontal scroll bar, and a click there
// opens their windows inside the display.
TEST_F(SmallScreenTest, At900x700TheEndOfTheActionRowIsReachable) {
  const ImVec2 small(900, 700);
  ui().setDisplaySize(small);
  ui().frame();
  ImGuiWindow* main = ImGui::FindWindowByName(mainWindowName());
  ASSERT_NE(main, nullptr);
  EXPECT_GT(main->ScrollMax.x, 0.0f);
  ImGui::SetScrollX(main, main->ScrollMax.x);
  ui().frame();
  for (const auto& [button, window] :
       {std::pair{"Frazioni Esatte", "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)"},
        std::pair{"Ingranaggi", "TRENI DI INGRANAGGI"}}) {
    SCOPED_TRACE(window);
    ui().click(ui().mainId(button));
    ui().frame();
    ImGuiWindow* opened = ImGui::FindWindowByName(window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->Active);
    EXPECT_GE(opened->Pos.x, 0.0f);
    EXPECT_GE(opened->Pos.y, 0.0f);
    EXPECT_LE(opened->Pos.x + opened->Size.x, small.x);
    EXPECT_LE(opened->Pos.y + opened->Size.y, small.y);
  }
}

}  // namespace
