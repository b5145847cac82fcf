// The window's words in Italian, the default language: the texts the window
// has always shown. Keep the order of words.h.

#include "app/language/language.h"

namespace {

constexpr WordText kItalian[] = {
    // The language switch and what every area shares.
    {Word::kLanguageLabel, "Lingua"},
    {Word::kLanguageItalian, "Italiano"},
    {Word::kLanguageEnglish, "English"},
    {Word::kLanguageHelp,
     "La lingua della finestra. Il report, gli appunti e velmora-cli restano come sono."},
    {Word::kWindowTitle, "Velmora // Braccia (Interi) + Mano (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Pipeline Integrata: Matrice Interi -> Radar Decimale BigInt"},
    {Word::kCancelled, "Annullato: i risultati di prima restano."},

    // The control panel.

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.

    // The gear-train window.

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
