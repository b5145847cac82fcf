// The window's words in English. Keep the order of words.h.

#include "app/language/language.h"

namespace {

constexpr WordText kEnglish[] = {
    // The language switch and what every area shares.
    {Word::kLanguageLabel, "Language"},
    {Word::kLanguageItalian, "Italiano"},
    {Word::kLanguageEnglish, "English"},
    {Word::kLanguageHelp,
     "The window's language. The report, the clipboard and velmora-cli stay as they are."},
    {Word::kWindowTitle, "Velmora // Braccia (Integers) + Mano (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Integrated Pipeline: Integer Matrix -> BigInt Decimal Radar"},
    {Word::kCancelled, "Cancelled: the earlier results remain."},

    // The control panel.

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.

    // The gear-train window.

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
