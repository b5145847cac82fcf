#include "app/action_progress_line.h"

#include <imgui.h>

#include "app/app.h"
#include "app/control_help.h"

std::string actionProgressText(const std::string& name, const ActionProgress& progress,
                               bool cancelling) {
  std::string text = name + ": ";
  if (cancelling) return text + "annullamento...";
  if (progress.steps > 0) {
    text += "ciclo " + std::to_string(progress.step) + " di " + std::to_string(progress.steps) +
            ", righe " + std::to_string(progress.rows);
  } else if (progress.rows > 0) {
    text += "righe " + std::to_string(progress.rows);
  } else {
    text += "in corso...";
  }
  return text;
}

void drawActionProgressLine(ActionWorker& worker) {
  const std::string text =
      actionProgressText(worker.name(), worker.progress(), worker.cancelling());
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(kTextBlue, "%s", text.c_str());
  ImGui::SameLine(0, 10);
  ImGui::BeginDisabled(worker.cancelling());
  if (ImGui::SmallButton("Annulla")) worker.cancel();
  ImGui::EndDisabled();
  controlHelp(kHelpCancel);
}
