#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "bigint/big_int.h"
#include "exact/exact_stage.h"
#include "pipeline/app_state.h"
#include "plot/error_plot.h"

// The exact stage's window, "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)":
// "Frazioni Esatte" at the end of the action row opens it, and it computes
// only when "Calcola" is pressed, never per frame, on the action worker.
inline constexpr char kExactWindowName[] = "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)";
inline constexpr char kExactButtonLabel[] = "Frazioni Esatte";
inline constexpr char kExactJobName[] = "Frazioni Esatte";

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

// One row of the table as it is shown: short texts only. A list of 100000
// rows of 8000-digit fractions would take gigabytes in full; the whole
// numbers are made again from the continued fraction when a row is hovered,
// copied or clicked (exactRowFraction).
struct ExactRowCells {
  std::string numShown, denShown;  // cut, with the digit count, when long
  std::string kind;                // "convergente k" or "intermedia k,j"
  std::string error, q2Error;
  ExactRowKind rowKind = ExactRowKind::kConvergent;
  int32_t index = 0;
  BigInt j;  // for kLimit rows: the numerator limit N of the row N / 1
  ExactSide side = ExactSide::kExact;
  bool certain = false;
  bool inside = false;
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

// A row with its whole numbers, made on demand and kept for the last row asked.
struct ExactFullRow {
  int index = -1;
  ExactRow row;
  std::string num, den;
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
  // The last "Calcola": its summary (terms included, rows left out), the
  // texts of its rows, and the target text as it stood then. An expression's
  // stage makes its rows whole and keeps only the certain terms, so its rows
  // stay in `rows`, the rows the table's texts come from.
  std::optional<ExactResult> result;
  std::vector<ExactRow> rows;
  std::vector<ExactRowCells> cells;
  // Each row's point of "GRAFICO ERRORE", made beside its cells on the
  // worker: a few numbers a row, where the rows themselves are not kept.
  ExactPlotPoints plotPoints;
  uint64_t generation = 0;  // changes whenever the rows above change
  ExactSummaryTexts summary;
  std::string computedTarget;
  ExactFullRow full;
  std::string note;     // why the last "Calcola" gave nothing
  std::string rowNote;  // why the last clicked row did not reach Num and Den
  int selectedRow = -1;
};
extern ExactPanel exactPanel;

// "Frazioni Esatte", drawn at the end of the action row: opens the window.
void drawExactButton();
// The window, when open; drawn after the main window, which never comes to
// the front over it. Closing it lets its rows' memory go.
void drawExactWindow();

// "Calcola": checks the panel's inputs, then starts the exact stage on the
// target text as a job of `state.actions`; its rows replace the table when
// it ends uncancelled. On a bad "Max Den" the table is emptied at once and
// `note` says why. False when nothing was started.
bool startExactJob(ExactPanel& panel, AppState& state);

// Forgets the last "Calcola" and gives its memory back.
void clearExactResults(ExactPanel& panel);

// Row `index` with its whole numbers (kept in panel.full until another row is asked).
const ExactFullRow& exactFullRow(ExactPanel& panel, int index);

// "sotto", "sopra" or "esatta", as the column "Lato" reads.
const char* exactSideText(ExactSide side);

// A click on row `index`: its fraction goes into "Num" and "Den" when both
// fit their 511 bytes, so that "Solo Mano" can refine it.
void selectExactRow(ExactPanel& panel, AppState& state, int index);

// Where the window first opens (before imgui.ini knows it): below the action
// row, and wholly inside a display of `display` pixels, down to 900x700.
struct WindowPlace {
  ImVec2 pos, size;
};
WindowPlace exactWindowFirstPlace(const ImVec2& display);

// A number as the table shows it: whole up to 20 characters, else its first
// 12 digits, "...", and its digit count ("314159265358... (4001 cifre)").
std::string shownNumber(const std::string& digits);
// The same straight from the number, without writing all its digits.
std::string shownNumber(const BigInt& value);
