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
    {Word::kWindowTitle, "Velmora // Arms (Integers) + Hand (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Integrated Pipeline: Integer Matrix -> BigInt Decimal Radar"},
    {Word::kCancelled, "Cancelled: the earlier results remain."},

    // The control panel.

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.

    // The gear-train window.

    // The plots.
    {Word::kErrorPlotTitle, "ERROR PLOT"},
    {Word::kConvergencePlotTitle, "MANO CONVERGENCE"},
    {Word::kSavePlot, "Save Plot (.svg)"},
    {Word::kHelpSavePlot, "Saves this plot as it shows to the SVG file %s, in the folder of the export path (without one, the working folder). Asks before it replaces a file that exists."},
    {Word::kPlotAxisCycle, "cycle"},
    {Word::kPlotAxisExactDigits, "exact digits"},
    {Word::kPlotAxisScissor, "scissor"},
    {Word::kPlotLegendStage1, "Stage 1"},
    {Word::kPlotLegendExact, "exact (filled: certain)"},
    {Word::kPlotTipStage1, "Stage 1\nNum: %lld\nDen: %lld\nRatio: %.8Lf\nError: %.2Le"},
    {Word::kPlotTipExact, "Exact Fractions\nNum: %s\nDen: %s\nKind: %s\nSide: %s\nError: %s\nq²·Error: %s\nCertain: %s"},
    {Word::kPlotYes, "yes"},
    {Word::kPlotNo, "no"},
    {Word::kPlotTipCycleStep, "Cycle %d: %d exact digits, scissor 1e%.1f"},
    {Word::kPlotTipCycle, "Cycle %d: %d exact digits"},
    {Word::kPlotSvgStage1Legend, "● Stage 1"},
    {Word::kPlotSvgExactLegend, "● certain exact, ○ not certain; large: convergents"},
    {Word::kPlotSvgFloorNote, "floor: error 0 (exact)"},
    {Word::kPlotSavedIn, "Saved to "},
    {Word::kPlotNotSaved, "Not saved: "},
    {Word::kPlotFileExists, "The file already exists:"},
    {Word::kPlotReplace, "Replace"},
    {Word::kPlotKeep, "No"},
    {Word::kHelpPlotReplace, "Writes the plot over the file that is there."},
    {Word::kHelpPlotKeep, "Leaves the file as it is and does not save the plot."},
    {Word::kPlotWriteError, "write error"},

    // Expression errors.
};

}  // namespace

WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
