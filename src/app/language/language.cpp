#include "app/language/language.h"

#include <array>
#include <string>

namespace {

Language language = Language::kItalian;

// Each table by key, with the labels made from it once. A key the table
// lacks reads as an empty text (the language test fails on it first).
struct Lookup {
  std::array<const char*, kWordCount> texts{};
  std::array<std::string, kWordCount> labels;
};

Lookup makeLookup(WordTable table, const Lookup* italian) {
  Lookup lookup;
  lookup.texts.fill("");
  for (int i = 0; i < table.count; ++i) {
    const int key = static_cast<int>(table.entries[i].word);
    if (key >= 0 && key < kWordCount) lookup.texts[key] = table.entries[i].text;
  }
  for (int key = 0; key < kWordCount; ++key) {
    lookup.labels[key] = lookup.texts[key];
    if (italian != nullptr) lookup.labels[key].append("###").append(italian->texts[key]);
  }
  return lookup;
}

const Lookup& lookupOf(Language which) {
  static const Lookup italian = makeLookup(italianWords(), nullptr);
  static const Lookup english = makeLookup(englishWords(), &italian);
  return which == Language::kEnglish ? english : italian;
}

}  // namespace

Language currentLanguage() {
  return language;
}

void setLanguage(Language chosen) {
  language = chosen;
}

const char* text(Word word) {
  return textIn(language, word);
}

const char* textIn(Language which, Word word) {
  return lookupOf(which).texts[static_cast<size_t>(word)];
}

const char* label(Word word) {
  return lookupOf(language).labels[static_cast<size_t>(word)].c_str();
}
