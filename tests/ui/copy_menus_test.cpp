#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"

namespace {

class CopyMenusTest : public PanelTestFixture {
 protected:
  // Right clicks down the line x, from the top of `area` to its bottom: each
  // popup met, with the first point that opened it.
  std::vector<std::pair<ImGuiID, ImVec2>> popupsDown(const ImRect& area, float x) {
    std::vector<std::pair<ImGuiID, ImVec2>> popups;
    for (float y = area.Min.y + 2.0f; y < area.Max.y; y += 4.0f) {
      const ImVec2 point(x, y);
      const ImGuiID popup = ui().rightClickAt(point);
      if (popup != 0 && (popups.empty() || popups.back().first != popup)) {
        popups.push_back({popup, point});
      }
    }
    return popups;
  }
  std::string clipboard() { return ImGui::GetClipboardText(); }
};

// The four lines of the summary, met in order, each copy their value alone.
TEST_F(CopyMenusTest, EachLockLineCopiesItsValue) {
  appState.lock = LockResult{"355.000", "113.000", "3.14159292", "3.14159265"};
  ui().frame();
  const ImRect summary = ui().childArea("RiepilogoAggancio");
  ASSERT_GT(summary.GetHeight(), 0.0f);
  const auto lines = popupsDown(summary, summary.Min.x + 30.0f);
  ASSERT_EQ(lines.size(), 4u);
  const char* values[] = {"355.000", "113.000", "3.14159292", "3.14159265"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ui().rightClickAt(lines[i].second), lines[i].first);
    ui().clickMenuItem("Copia valore");
    EXPECT_EQ(clipboard(), values[i]);
  }
}

// Every lock line wraps: thousands of digits in any of them make the region's
// content grow, and it scrolls.
TEST_F(CopyMenusTest, EveryLockLineWraps) {
  std::string LockResult::*fields[] = {&LockResult::numerator, &LockResult::denominator,
                                       &LockResult::ratio, &LockResult::target};
  for (std::string LockResult::*field : fields) {
    appState.lock = LockResult{"355", "113", "3.14", "3.15"};
    ui().frame();
    ui().frame();
    const float shortHeight = ui().childContentHeight("RiepilogoAggancio");
    appState.lock.*field = "3." + std::string(4000, '1');
    ui().frame();
    ui().frame();
    // About 25 more lines at this width.
    EXPECT_GT(ui().childContentHeight("RiepilogoAggancio"), shortHeight * 4.0f);
  }
}

// On hover a Stage 1 row shows its ratio and error with every digit of the
// doubles (the shortest texts that read back the same, from Python's repr of
// 355/113 and of its distance to math.pi); its menu copies the row so. A
// right click neither selects the row nor runs Stage 2.
TEST_F(CopyMenusTest, AStageOneRowShowsAndCopiesItsDoublesInFull) {
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  const std::string lockRatio = appState.lock.ratio;
  const auto row = ui().find(ui().rangeRowId("355##r10"), ui().rangeTableArea());
  ASSERT_TRUE(row.has_value());
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Rapporto: 3.1415929203539825\nScarto: 2.667641894049666e-07"),
            std::string::npos)
      << shown;

  EXPECT_NE(ui().rightClickAt(*row), 0u);
  ui().clickMenuItem("Copia riga");
  EXPECT_EQ(clipboard(), "355;113;3.1415929203539825;2.667641894049666e-07");
  EXPECT_EQ(appState.selectedRow, 160);
  EXPECT_EQ(appState.lock.ratio, lockRatio);
}

// Any cell of a Stage 2 row opens the row's menu, which copies its four cells.
TEST_F(CopyMenusTest, AStageTwoRowCopiesItsFourCells) {
  appState.lock = LockResult{"1", "2", "0.5", "0.5"};
  appState.radarLog = {{7, "1.5", "2.5", "0.6"}, {8, "11.5", "22.5", "0.51"}};
  ui().frame();
  const ImRect table = ui().childArea("PannelloMano", "TabellaRadar");
  ASSERT_GT(table.GetHeight(), 0.0f);
  const auto rows = popupsDown(table, table.Min.x + 10.0f);
  ASSERT_EQ(rows.size(), 2u);
  const ImVec2 numeratorCell(table.Min.x + 100.0f, rows[1].second.y);
  EXPECT_EQ(ui().rightClickAt(numeratorCell), rows[1].first);
  ui().clickMenuItem("Copia riga");
  EXPECT_EQ(clipboard(), "8;11.5;22.5;0.51");
  ui().rightClickAt(rows[0].second);
  ui().clickMenuItem("Copia riga");
  EXPECT_EQ(clipboard(), "7;1.5;2.5;0.6");
}

}  // namespace
