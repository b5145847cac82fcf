#pragma once

#include "app/language/language.h"

// The language chosen last, kept in imgui.ini beside Dear ImGui's own
// window places, as a section of its own:
//
//   [Velmora][Impostazioni]
//   Lingua=English
//
// An unknown or missing value leaves Italian.

// Registers the section with the current Dear ImGui context; call it after
// CreateContext and before the first frame, which reads imgui.ini.
void registerLanguageSettings();

// Sets the window's language, and marks imgui.ini to be written again.
void chooseLanguage(Language language);
