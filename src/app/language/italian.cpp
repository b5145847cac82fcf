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
    {Word::kErrorPlotTitle, "GRAFICO ERRORE"},
    {Word::kConvergencePlotTitle, "CONVERGENZA MANO"},
    {Word::kSavePlot, "Salva Grafico (.svg)"},
    {Word::kHelpSavePlot, "Salva questo grafico, come si vede, nel file SVG %s, nella cartella del percorso di esportazione (senza cartella, quella di lavoro). Chiede prima di sostituire un file che c'è già."},
    {Word::kPlotAxisCycle, "ciclo"},
    {Word::kPlotAxisExactDigits, "cifre esatte"},
    {Word::kPlotAxisScissor, "forbice"},
    {Word::kPlotLegendStage1, "Stadio 1"},
    {Word::kPlotLegendExact, "esatte (piene: certe)"},
    {Word::kPlotTipStage1, "Stadio 1\nNum: %lld\nDen: %lld\nRapporto: %.8Lf\nScarto: %.2Le"},
    {Word::kPlotTipExact, "Frazioni Esatte\nNum: %s\nDen: %s\nTipo: %s\nLato: %s\nScarto: %s\nq²·Scarto: %s\nCerta: %s"},
    {Word::kPlotYes, "sì"},
    {Word::kPlotNo, "no"},
    {Word::kPlotTipCycleStep, "Ciclo %d: %d cifre esatte, forbice 1e%.1f"},
    {Word::kPlotTipCycle, "Ciclo %d: %d cifre esatte"},
    {Word::kPlotSvgStage1Legend, "● Stadio 1"},
    {Word::kPlotSvgExactLegend, "● esatte certe, ○ non certe; grandi: convergenti"},
    {Word::kPlotSvgFloorNote, "fondo: errore 0 (esatta)"},
    {Word::kPlotSavedIn, "Salvato in "},
    {Word::kPlotNotSaved, "Non salvato: "},
    {Word::kPlotFileExists, "Il file esiste già:"},
    {Word::kPlotReplace, "Sostituisci"},
    {Word::kPlotKeep, "No"},
    {Word::kHelpPlotReplace, "Scrive il grafico al posto del file che c'è già."},
    {Word::kHelpPlotKeep, "Lascia il file com'è e non salva il grafico."},
    {Word::kPlotWriteError, "errore di scrittura"},

    // Expression errors.
};

}  // namespace

WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
