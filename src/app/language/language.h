#pragma once

#include "app/language/words.h"

// The window's language: Italian unless the user chose otherwise, which
// imgui.ini remembers between runs (see language_settings.h).
enum class Language : int { kItalian, kEnglish };

Language currentLanguage();
void setLanguage(Language language);

// The text of `word` in the window's language.
const char* text(Word word);

// The text of `word` as a widget or window label. Dear ImGui derives a
// widget's identity from its label, so the English label carries the Italian
// one after "###": a widget keeps one identity per language, and the
// Italian labels stay as they always were.
const char* label(Word word);

// The text of `word` in `language`, whatever the window's language is.
const char* textIn(Language language, Word word);

// One entry of a language's table.
struct WordText {
  Word word;
  const char* text;
};

// The two tables, each a list of (key, text) in the order of words.h.
struct WordTable {
  const WordText* entries;
  int count;
};
WordTable italianWords();
WordTable englishWords();
