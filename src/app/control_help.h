#pragma once

// The helps are words of the window's language: controlHelp(text(Word::kHelp...)).
#include "app/language/language.h"

// Help on hover: every control of the window says, in a short tooltip, what
// it does and its unit and range.

// The tooltip of the item just drawn, wrapped at a readable width. It goes
// above the item, off the line under it, where a click on the item may bring
// a progress line and "Annulla"; below the item only where there is no room
// above, and never past the screen's edges.
void controlHelp(const char* text);

// The header row of the current table, as ImGui::TableHeadersRow draws it,
// with help on the headers whose entry in `helps` is not null.
void tableHeadersWithHelp(const char* const* helps);

