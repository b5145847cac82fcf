#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exact/exact_stage.h"
#include "pipeline/app_state.h"

// The exact stage's window, "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)":
// "Frazioni Esatte" at the end of the action row opens it, and it computes
// only when "Calcola" is pressed, never per frame.
inline constexpr char kExactWindowName[] = "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)";
inline constexpr char kExactButtonLabel[] = "Frazioni Esatte";

// The choices of "Cifre", in the order of the combo box.
inline constexpr DigitsMeaning kExactMeanings[] = {DigitsMeaning::kTruncated,
                                                   DigitsMeaning::kRounded, DigitsMeaning::kEither,
                                                   DigitsMeaning::kExact};
inline constexpr const char* kExactMeaningLabels[] = {"troncate", "arrotondate",
                                                      "troncate o arrotondate", "esatte"};

// The source of "Sorgente", the choices of "Lato", in the order of their boxes.
inline constexpr const char* kExactSourceLabels[] = {"target principale", "Espressione"};
inline constexpr ExactSideChoice kExactSides[] = {ExactSideChoice::kBoth, ExactSideChoice::kBelow,
                                                  ExactSideChoice::kAbove};
inline constexpr const char* kExactSideLabels[] = {"entrambi", "per difetto", "per eccesso"};

// The texts of one row of the table, made once per "Calcola".
struct ExactRowCells {
  std::string num, den;            // every digit
  std::string numShown, denShown;  // cut, with the digit count, when long
  std::string kind, side;
  bool cut = false;  // numShown or denShown leaves digits out
};

// The texts above the table, made once per "Calcola", so that a frame only
// draws them and the interval is labelled with the meaning it was computed for.
struct ExactSummaryTexts {
  std::string target, targetShown;
  std::string intervalLabel, interval;
  std::string simplest, simplestShown;
  std::string certainTerms;
  std::string terms;     // the first terms of the continued fraction
  std::string rowCount;  // the rows shown and the rows left out before them
  std::string status;    // an expression's precision and whether every row is certain
};

struct ExactPanel {
  bool open = false;
  char maxDenText[kTargetTextSize] = "10^30";
  int meaning = 2;  // troncate o arrotondate
  int source = 0;   // target principale
  char expression[kTargetTextSize] = {};
  char tolerance[kTargetTextSize] = {};  // empty: the digits' meaning
  char maxNum[kTargetTextSize] = {};     // empty: no limit
  int side = 0;                          // entrambi
  int32_t maxPrecisionDigits = 100000;
  // The last "Calcola": its result (rows included) and their texts.
  std::optional<ExactResult> result;
  std::vector<ExactRowCells> cells;
  ExactSummaryTexts summary;
  std::string note;     // why the last "Calcola" gave nothing
  std::string rowNote;  // why the last clicked row did not reach Num and Den
  int selectedRow = -1;
};
extern ExactPanel exactPanel;

// "Frazioni Esatte", drawn at the end of the action row: opens the window.
void drawExactButton();
// The window, when open; drawn after the main window, which never comes to
// the front over it.
void drawExactWindow();

// "Calcola": the exact stage on the target text with the panel's inputs.
// On a bad target or a bad "Max Den" the result is emptied and `note` says why.
void computeExactPanel(ExactPanel& panel, const char* targetText);

// A click on row `index`: its fraction goes into "Num" and "Den" when both
// fit their 511 bytes, so that "Solo Mano" can refine it.
void selectExactRow(ExactPanel& panel, AppState& state, int index);

// A number as the table shows it: whole up to 20 characters, else its first
// 12 digits, "...", and its digit count ("314159265358... (4001 cifre)").
std::string shownNumber(const std::string& digits);
