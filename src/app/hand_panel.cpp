/*
 * Draws the hand panel: a title, the start fraction, a toggle for the convergence plot, and a
 * four-column table of the radar log, with the plot under it when shown. Each log row measures its
 * vertical band on screen, so that a right click anywhere across it opens a menu that copies the
 * row as semicolon-separated text. The convergence panel's scrollToRow is consumed here: the
 * matching row is scrolled to the top once, and the request is reset to -1.
 */
#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/language/language.h"
#include "app/plot_panels.h"
#include "stage2/radar.h"

namespace {

// The menu of the row whose cells span [top, bottom) on screen: a right click
// anywhere on its band opens it, on a cell's text or beside it.
void drawRowMenu(const RadarStep& step, float top, float bottom) {
  // Every row uses this same popup name; the PushID around each row makes the popup's ID distinct
  // per row.
  constexpr char kRowMenu[] = "##riga";
  const float padding = ImGui::GetStyle().CellPadding.y;
  const float y = ImGui::GetMousePos().y;
  // The band is widened by the cell padding on both sides, so a click in the padding between rows
  // still opens a menu.
  if (ImGui::IsWindowHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right) &&
      y >= top - padding && y < bottom + padding) {
    ImGui::OpenPopup(kRowMenu);
  }
  if (ImGui::BeginPopup(kRowMenu)) {
    if (ImGui::MenuItem(label(Word::kCopyRow))) {
      // The copied line is cycle;numerator;denominator;ratio, with the cycle as a decimal integer
      // and the other cells as shown.
      const std::string line = std::to_string(step.cycle) + ";" + step.numerator + ";" +
                               step.denominator + ";" + step.ratio;
      ImGui::SetClipboardText(line.c_str());
    }
    ImGui::EndPopup();
  }
}

}  // namespace

void drawHandPanel() {
  beginFramedChild("PannelloMano", ImVec2(0, 0));
  ImGui::TextColored(kTextBlue, "%s", text(Word::kHandTitle));
  ImGui::TextDisabled(text(Word::kHandStart), appState.numText, appState.denText);
  ConvergencePanel& convergence = plotPanels.convergence;
  // The plot takes space only when it is switched on and the log has rows to plot.
  const bool plotShown = convergence.shown && !appState.radarLog.empty();
  drawPlotToggle(label(Word::kConvergencePlotTitle), convergence.shown);
  ImGui::Separator();
  // The plot takes the lower part, at most 260 pixels, under the log.
  const float plotHeight =
      plotShown ? std::min(260.0f, ImGui::GetContentRegionAvail().y * 0.5f) : 0.0f;
  // A negative height tells BeginTable to leave that many pixels below it, and 0 lets it fill the
  // region; with 600 pixels left, the plot gets min(260, 300) = 260 and the table gets 340.
  const float logHeight = plotShown ? -plotHeight : 0.0f;
  if (ImGui::BeginTable("TabellaRadar", 4, kResultTableFlags, ImVec2(0, logHeight), 0)) {
    ImGui::TableSetupColumn(label(Word::kColumnCycle), ImGuiTableColumnFlags_WidthFixed, 55);
    ImGui::TableSetupColumn(label(Word::kColumnNumeratorVector));
    ImGui::TableSetupColumn(label(Word::kColumnDenominatorVector));
    ImGui::TableSetupColumn(label(Word::kColumnRatioNumDen));
    ImGui::TableHeadersRow();
    for (size_t i = 0; i < appState.radarLog.size(); ++i) {
      const RadarStep& step = appState.radarLog[i];
      ImGui::PushID(static_cast<int>(i));
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      if (convergence.scrollToRow == static_cast<int>(i)) {
        // The row is brought to the top of the table once, because the request is cleared straight
        // after.
        ImGui::SetScrollHereY(0.0f);
        convergence.scrollToRow = -1;
      }
      // The row's band on screen, from its first cell to its tallest one.
      const float top = ImGui::GetCursorScreenPos().y;
      float bottom = top;
      // Wrapped text can span several lines, so the band's bottom is the lowest item edge among
      // the four cells.
      const auto extendRow = [&bottom] { bottom = std::max(bottom, ImGui::GetItemRectMax().y); };
      ImGui::Text("%d", step.cycle);
      extendRow();
      ImGui::TableSetColumnIndex(1);
      ImGui::TextWrapped("%s", step.numerator.c_str());
      extendRow();
      ImGui::TableSetColumnIndex(2);
      ImGui::TextWrapped("%s", step.denominator.c_str());
      extendRow();
      ImGui::TableSetColumnIndex(3);
      ImGui::TextColored(kTextGreen, "%s", step.ratio.c_str());
      extendRow();
      drawRowMenu(step, top, bottom);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  // Drawn after the table, in the space its negative height left free.
  if (plotShown) drawConvergencePlot(ImVec2(0, 0));
  ImGui::EndChild();
}
