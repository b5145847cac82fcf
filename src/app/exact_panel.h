#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/language/words.h"
#include "bigint/big_int.h"
#include "error_unit/error_unit.h"
#include "exact/exact_stage.h"
#include "pipeline/app_state.h"
#include "plot/error_plot.h"

// The exact stage's window, "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)":
// "Frazioni Esatte" at the end of the action row opens it, and it computes
// only when "Calcola" is pressed, never per frame, on the action worker.
inline constexpr char kExactJobName[] = "Frazioni Esatte";

// The window's name in the window's language, as label() makes it.
const char* exactWindowName();

// The choices of "Cifre", in the order of the combo box.
inline constexpr DigitsMeaning kExactMeanings[] = {DigitsMeaning::kTruncated,
                                                   DigitsMeaning::kRounded, DigitsMeaning::kEither,
                                                   DigitsMeaning::kExact};
inline constexpr Word kExactMeaningLabels[] = {Word::kExactMeaningTruncated,
                                               Word::kExactMeaningRounded,
                                               Word::kExactMeaningEither, Word::kExactMeaningExact};

// The source of "Sorgente", the choices of "Lato", in the order of their boxes.
inline constexpr Word kExactSourceLabels[] = {Word::kExactSourceTarget, Word::kExactExpression};
inline constexpr ExactSideChoice kExactSides[] = {ExactSideChoice::kBoth, ExactSideChoice::kBelow,
                                                  ExactSideChoice::kAbove};
inline constexpr Word kExactSideLabels[] = {Word::kExactSideBoth, Word::kExactSideBelow,
                                            Word::kExactSideAbove};

// A number as short as the table shows it, made on the worker without a
// word in it: whole up to 20 characters, else its first 12 digits and its
// digit count, which shownNumber words in the window's language.
struct CutNumber {
  std::string lead;     // the whole number, or its first digits
  uint32_t digits = 0;  // 0 when `lead` is the whole number
};
CutNumber cutNumber(const std::string& digits);
CutNumber cutNumber(const BigInt& value);

// One row of the table as it is shown: short texts only. A list of 100000
// rows of 8000-digit fractions would take gigabytes in full; the whole
// numbers are made again from the continued fraction when a row is hovered,
// copied or clicked (exactRowFraction). The words of a row (its kind, its
// side, "sì"/"no") are made when it is drawn, in the window's language.
struct ExactRowCells {
  CutNumber num, den;
  CutNumber jShown;  // the j of an intermediate row
  std::string error, q2Error;
  ExactRowKind rowKind = ExactRowKind::kConvergent;
  int32_t index = 0;
  BigInt j;  // for kLimit rows: the numerator limit N of the row N / 1
  ExactSide side = ExactSide::kExact;
  bool certain = false;
  bool inside = false;
  bool cut = false;  // num or den leaves digits out
};

// The error plot's axis for errors in `unit`, in the window's language;
// null for absolute errors, whose axis is |p/q - t|.
const char* exactErrorAxisTitle(ErrorUnit unit);

// "convergente k", "intermedia k,j", "limite" or "forma", in the window's
// language.
std::string exactKindText(const ExactRowCells& cells);

// The numbers above the table, made once per "Calcola" on the worker; the
// words around them are added when they are drawn, in the window's language,
// and the interval is labelled with the meaning it was computed for.
struct ExactSummaryTexts {
  Word intervalMeaning = Word::kExactMeaningEither;
  CutNumber low, high;
  std::string simplestNum, simplestDen;  // empty when there is none
  std::vector<CutNumber> terms;          // the first terms of the continued fraction
  bool moreTerms = false;                // terms left out after them
  size_t rows = 0;
  CutNumber rowsOmitted;  // the rows left out before them
  // The unit of the rows' errors, named by the column's header: abs when
  // the target gives no other.
  ErrorUnit errorUnit = ErrorUnit::kAbs;
};

// "[a0; a1, a2, ...]" and the simplest fraction "p/q" (or "nessuna"), as the
// summary shows them.
std::string exactTermsText(const ExactSummaryTexts& texts);
std::string exactSimplestText(const ExactSummaryTexts& texts);

// A row with its whole numbers, made on demand and kept for the last row asked.
struct ExactFullRow {
  int index = -1;
  ExactRow row;
  std::string num, den;
};

// A message of the window: a text of the table with at most one value (an
// expression's error, a number), worded when it is drawn.
struct ExactNote {
  ExactNote() = default;
  ExactNote(Word word_, std::string value_ = std::string(), std::string other_ = std::string())
      : word(word_), value(std::move(value_)), other(std::move(other_)) {}
  Word word = Word::kCount;  // kCount: none
  std::string value;
  std::string other;  // a second value, for a text that names two
  bool empty() const { return word == Word::kCount; }
};
std::string exactNoteText(const ExactNote& note);

// The choices of "Unità errore", in the order of the combo box.
inline constexpr ErrorUnit kExactErrorUnits[] = {ErrorUnit::kAbs, ErrorUnit::kRel, ErrorUnit::kPpm,
                                                 ErrorUnit::kCents};
inline constexpr Word kExactErrorUnitLabels[] = {Word::kExactUnitAbs, Word::kExactUnitRel,
                                                 Word::kExactUnitPpm, Word::kExactUnitCents};

// The hidden identities of the fields drawn after a label of their own
// ("Den da [..] a [..]"), the same in every language.
inline constexpr char kExactDenFromId[] = "##DenDa";
inline constexpr char kExactDenToId[] = "##DenA";
inline constexpr char kExactNumFromId[] = "##NumDa";
inline constexpr char kExactNumToId[] = "##NumA";

struct ExactPanel {
  bool open = false;
  // "Den da ... a ...": from 1 the rows are those of max-den itself.
  char denFromText[kTargetTextSize] = "1";
  char maxDenText[kTargetTextSize] = "10^30";
  int meaning = 2;  // troncate o arrotondate
  int source = 0;   // target principale
  char expression[kTargetTextSize] = {};
  char tolerance[kTargetTextSize] = {};  // empty: the digits' meaning
  // "Num da ... a ...", signed; an empty end is no limit on its side.
  char numFrom[kTargetTextSize] = {};
  char numTo[kTargetTextSize] = {};
  bool openInterval = false;            // "Aperto": the tolerance's ends left out
  char denSet[kTargetTextSize] = {};    // "Denominatori": when set, replaces Den da ... a ...
  int errorUnit = 0;                    // assoluto
  int side = 0;                         // entrambi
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
  // The window's one message line holds the message of its last action, and
  // the next edit or action of the window ends it.
  ExactNote note;              // why the last "Calcola" gave nothing
  ExactNote rowNote;           // why the last clicked row did not reach Num and Den
  Word copied = Word::kCount;  // the last copy of a row, kCount: none
  uint64_t jobStart = 0;       // the worker's number of the last "Calcola" started
  bool cancelled = false;      // that "Calcola" was cancelled ("Annulla")
  int selectedRow = -1;
  // Where the main window's results began in the last frame: the window
  // first opens under the lock area's buttons, wherever the controls end.
  float resultsTop = 0.0f;
};
extern ExactPanel exactPanel;

// Ends the window's message, at an edit or an action of the window.
void endExactMessages(ExactPanel& panel);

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

// "per difetto", "per eccesso" or "esatta", as the column "Lato" reads, in
// the window's language.
const char* exactSideText(ExactSide side);

// What "Copia riga" copies: row `index` as the table shows it, in the
// window's language, with its whole numbers, the cells separated by tabs.
std::string exactRowText(ExactPanel& panel, int index);

// A click on row `index`: its fraction goes into "Num" and "Den" when both
// fit their 511 bytes, so that "Solo Mano" can refine it.
void selectExactRow(ExactPanel& panel, AppState& state, int index);

// Where the window first opens (before imgui.ini knows it): under the lock
// area's row of buttons and its message line, so that it covers neither them
// nor the action row above, and wholly inside a display of `display` pixels,
// down to 900x700. `resultsTop` is where the main window's results begin,
// under its control panel.
struct WindowPlace {
  ImVec2 pos, size;
};
WindowPlace exactWindowFirstPlace(const ImVec2& display, float resultsTop);

// A number as the table shows it, in the window's language: whole up to 20
// characters, else its first 12 digits, "...", and its digit count
// ("314159265358... (4001 cifre)").
std::string shownNumber(const CutNumber& number);
std::string shownNumber(const std::string& digits);
