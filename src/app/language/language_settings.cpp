/*
 * Stores the chosen language in imgui.ini through a settings handler of its own. While reading the
 * file, Dear ImGui calls openEntry for each section of this handler's type, then readLine for each
 * line of an entry it accepted. When saving, writeAll writes the one section. chooseLanguage marks
 * the settings dirty, so a change of language is written out.
 */
#include "app/language/language_settings.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

#include "app/language/language.h"

namespace {

constexpr char kEntryName[] = "Impostazioni";
constexpr char kLanguageKey[] = "Lingua=";

void* openEntry(ImGuiContext*, ImGuiSettingsHandler*, const char* name) {
  // Any non-null pointer tells Dear ImGui that the entry is ours.
  static int entry;
  // A section with any other name gets null, so its lines are skipped.
  return std::strcmp(name, kEntryName) == 0 ? &entry : nullptr;
}

void readLine(ImGuiContext*, ImGuiSettingsHandler*, void*, const char* line) {
  const size_t keyLength = sizeof kLanguageKey - 1;
  if (std::strncmp(line, kLanguageKey, keyLength) != 0) return;
  const char* value = line + keyLength;
  // Only these two exact values change the language; any other value leaves the current one.
  if (std::strcmp(value, "English") == 0) setLanguage(Language::kEnglish);
  if (std::strcmp(value, "Italiano") == 0) setLanguage(Language::kItalian);
}

void writeAll(ImGuiContext*, ImGuiSettingsHandler* handler, ImGuiTextBuffer* out) {
  out->appendf("[%s][%s]\n", handler->TypeName, kEntryName);
  out->appendf("%s%s\n\n", kLanguageKey,
               currentLanguage() == Language::kEnglish ? "English" : "Italiano");
}

}  // namespace

void registerLanguageSettings() {
  ImGuiSettingsHandler handler;
  handler.TypeName = "Velmora";
  handler.TypeHash = ImHashStr("Velmora");
  handler.ReadOpenFn = openEntry;
  handler.ReadLineFn = readLine;
  handler.WriteAllFn = writeAll;
  ImGui::GetCurrentContext()->SettingsHandlers.push_back(handler);
}

void chooseLanguage(Language chosen) {
  if (chosen == currentLanguage()) return;
  setLanguage(chosen);
  ImGui::MarkIniSettingsDirty();
}
