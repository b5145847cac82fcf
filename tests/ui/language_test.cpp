// The window's two tables of words: every key has a text in each, in the
// order of the keys, and a text that takes values takes the same values in
// both languages (a printf format read with the other's values would print
// garbage or crash).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/language/language.h"

namespace {

// The conversions of a printf format in order, "%%" left out: "%lld", "%s".
std::vector<std::string> conversions(const char* format) {
  std::vector<std::string> found;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    std::string one = "%";
    // Flags, width and precision do not change what the value must be.
    ++p;
    while (*p != '\0' && std::string("-+ #0123456789.*").find(*p) != std::string::npos) ++p;
    while (*p != '\0' && std::string("hlLqjzt").find(*p) != std::string::npos) one += *p++;
    if (*p != '\0') one += *p;
    found.push_back(one);
    if (*p == '\0') break;
  }
  return found;
}

TEST(LanguageTest, EveryKeyHasOneTextInEachLanguageInTheOrderOfTheKeys) {
  for (const auto& [name, table] :
       {std::pair{"italiano", italianWords()}, std::pair{"english", englishWords()}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(table.count, kWordCount);
    for (int i = 0; i < table.count; ++i) {
      EXPECT_EQ(static_cast<int>(table.entries[i].word), i) << "entry " << i << " out of order";
      ASSERT_NE(table.entries[i].text, nullptr) << "key " << i;
      EXPECT_STRNE(table.entries[i].text, "") << "key " << i;
    }
  }
}

TEST(LanguageTest, BothLanguagesTakeTheSameValues) {
  for (int key = 0; key < kWordCount; ++key) {
    const Word word = static_cast<Word>(key);
    EXPECT_EQ(conversions(textIn(Language::kItalian, word)),
              conversions(textIn(Language::kEnglish, word)))
        << "key " << key << ": \"" << textIn(Language::kItalian, word) << "\" / \""
        << textIn(Language::kEnglish, word) << "\"";
  }
}

TEST(LanguageTest, EnglishLabelsKeepTheItalianIdentity) {
  setLanguage(Language::kEnglish);
  EXPECT_STREQ(label(Word::kMainWindowName),
               "Integrated Pipeline: Integer Matrix -> BigInt Decimal Radar###"
               "Pipeline Integrata: Matrice Interi -> Radar Decimale BigInt");
  EXPECT_STREQ(text(Word::kLanguageLabel), "Language");
  setLanguage(Language::kItalian);
  EXPECT_STREQ(label(Word::kMainWindowName),
               "Pipeline Integrata: Matrice Interi -> Radar Decimale BigInt");
  EXPECT_STREQ(text(Word::kLanguageLabel), "Lingua");
}

}  // namespace
