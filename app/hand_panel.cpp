/*
 * Draws the Stage 2 panel: a bordered child that fills the remaining space, showing the starting
 * Num and Den from appState and a scrolling table of appState.radarLog. Each row of the table is
 * one refinement cycle with its numerator, denominator and ratio.
 */
#include "app/app.h"
#include "pipeline/radar.h"

void drawHandPanel() {
  beginFramedChild("PannelloMano", ImVec2(0, 0));
  ImGui::TextColored(kTextBlue, "SNIFFING DECIMALE (RADAR BIGINT BASE 10^9)");
  // numText and denText go through %s, so their content is shown literally.
  ImGui::TextDisabled("Rifinitura progressiva a partire da %s / %s", appState.numText,
                      appState.denText);
  ImGui::Separator();
  constexpr ImGuiTableFlags flags =
      ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY;
  // A table size of (0, 0) fills the child, and ScrollY scrolls the rows under the header inside
  // it.
  if (ImGui::BeginTable("TabellaRadar", 4, flags, ImVec2(0, 0), 0)) {
    ImGui::TableSetupColumn("Ciclo", ImGuiTableColumnFlags_WidthFixed, 55);
    ImGui::TableSetupColumn("Vettore Numeratore");
    ImGui::TableSetupColumn("Vettore Denominatore");
    ImGui::TableSetupColumn("Rapporto (Num / Den)");
    ImGui::TableHeadersRow();
    for (const RadarStep& step : appState.radarLog) {
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::Text("%d", step.cycle);
      ImGui::TableSetColumnIndex(1);
      // Long numerators and denominators wrap within their column instead of widening it.
      ImGui::TextWrapped("%s", step.numerator.c_str());
      ImGui::TableSetColumnIndex(2);
      ImGui::TextWrapped("%s", step.denominator.c_str());
      ImGui::TableSetColumnIndex(3);
      ImGui::TextColored(kTextGreen, "%s", step.ratio.c_str());
    }
    ImGui::EndTable();
  }
  ImGui::EndChild();
}
