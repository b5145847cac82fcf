#include "app/language/language_switch.h"

#include <imgui.h>

#include <algorithm>

#include "app/control_help.h"
#include "app/language/language.h"
#include "app/language/language_settings.h"

void drawLanguageSwitch() {
  ImGui::SameLine(0, 30);
  ImGui::TextUnformatted(text(Word::kLanguageLabel));
  ImGui::SameLine(0, 6);
  // No vertical padding: the box is as high as the title beside it.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, 0));
  // The names of the languages are written in their own language.
  const char* const names[] = {text(Word::kLanguageItalian), text(Word::kLanguageEnglish)};
  const float widest = std::max(ImGui::CalcTextSize(names[0]).x, ImGui::CalcTextSize(names[1]).x);
  ImGui::PushItemWidth(widest + ImGui::GetFrameHeight() * 2.0f);
  int chosen = currentLanguage() == Language::kEnglish ? 1 : 0;
  if (ImGui::Combo("##lingua", &chosen, names, 2)) {
    chooseLanguage(chosen == 1 ? Language::kEnglish : Language::kItalian);
  }
  ImGui::PopItemWidth();
  ImGui::PopStyleVar();
  controlHelp(text(Word::kLanguageHelp));
}
