/*
 * Draws the exact-approximations window with ImGui and runs its "Calcola" job. startExactJob reads
 * and checks the inputs on the calling thread and refuses bad ones with a note. Otherwise it
 * starts a job whose run fills a shared ExactRun on the worker, and whose finish moves that run
 * into the panel. Rows are kept as short cut texts (ExactRowCells) for the table and the plot.
 * exactFullRow rebuilds a row's whole fraction on demand and caches one row in panel.full, for
 * hover, copy and select. Closing the window cancels a running exact job and frees the results.
 */
#include "app/exact_panel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/action_progress_line.h"
#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/control_help.h"
#include "app/full_text_tooltip.h"
#include "app/language/language.h"
#include "app/message_line.h"
#include "app/plot_panels.h"
#include "exact/denominator_bound.h"
#include "exact/exact_row_fraction.h"
#include "exact_output/exact_output.h"
#include "expr/precision_loop.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/release_memory.h"
#include "plot/log10_estimate.h"
#include "real_interval/expression_stage.h"
#include "real_interval/interval_target.h"
#include "real_interval/real_interval_stage.h"
#include "shapes/denominator_set_error.h"
#include "shapes/shape_choice.h"
#include "target_text/target_text.h"

// The single panel that every draw function here reads and writes. Its char buffers are the
// inputs' text, and its results are those of the last finished job.
ExactPanel exactPanel;

namespace {

// A number of up to 20 characters, sign included, is shown whole. A longer one shows its first
// kShownDigits digits and its digit count.
constexpr size_t kShownWhole = 20;
constexpr size_t kShownDigits = 12;
// summaryOf keeps at most this many terms and sets moreTerms when the fraction has more.
constexpr size_t kShownTerms = 120;  // terms of the continued fraction on screen

// The text of `word`, a printf format, with `values` put in.
std::string worded(Word word, ...) {
  // Formats into a fixed 512-byte buffer, so the formatted text is cut to 511 characters;
  // withValue is the way to put in values of any length.
  va_list values;
  va_start(values, word);
  char buffer[512];
  const int length = std::vsnprintf(buffer, sizeof buffer, text(word), values);
  va_end(values);
  // vsnprintf returns the length it wanted to write, so the min keeps the string inside the
  // buffer. A negative result (a formatting failure) gives an empty text.
  return length < 0 ? std::string()
                    : std::string(buffer, std::min<size_t>(length, sizeof buffer - 1));
}

// Splices `value` into the first %s and `other` into the second, with no length limit. A format
// with no %s is returned as it stands. A second %s with no `other` becomes empty. Only %s is
// replaced, and the inserted texts are never searched again. Example: "a %s b %s" with "x" and "y"
// gives "a x b y".
std::string withValue(Word word, const std::string& value,
                      const std::string& other = std::string()) {
  // A value may be longer than any buffer (an expression's error quotes it).
  const std::string format = text(word);
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  std::string rest = format.substr(at + 2);
  if (const size_t second = rest.find("%s"); second != std::string::npos) {
    // The second %s is replaced in `rest` before `value` is joined on, so a %s inside `value`
    // stays literal.
    rest = rest.substr(0, second) + other + rest.substr(second + 2);
  }
  return format.substr(0, at) + value + rest;
}

// A field that holds only blanks is empty.
bool blank(const char* text) {
  // Only spaces and tabs count as blank, and an empty field is blank too.
  return std::string_view(text).find_first_not_of(" \t") == std::string_view::npos;
}

const char* yesNo(bool yes) {
  return text(yes ? Word::kExactYes : Word::kExactNo);
}

}  // namespace

const char* exactWindowName() {
  return label(Word::kExactWindowTitle);
}

// The axis title for each relative unit. kAbs, and any value outside the enum, gives nullptr.
const char* exactErrorAxisTitle(ErrorUnit unit) {
  switch (unit) {
    case ErrorUnit::kRel:
      return text(Word::kExactPlotAxisRel);
    case ErrorUnit::kPpm:
      return text(Word::kExactPlotAxisPpm);
    case ErrorUnit::kCents:
      return text(Word::kExactPlotAxisCents);
    case ErrorUnit::kAbs:
      break;
  }
  return nullptr;
}

// A convergent shows its index, and an intermediate shows its index and its cut j. Limit and
// shaped rows have fixed words.
std::string exactKindText(const ExactRowCells& cells) {
  const std::string index = std::to_string(cells.index);
  if (cells.rowKind == ExactRowKind::kConvergent) {
    return worded(Word::kExactKindConvergent, index.c_str());
  }
  if (cells.rowKind == ExactRowKind::kLimit) return text(Word::kExactKindLimit);
  if (cells.rowKind == ExactRowKind::kShaped) return text(Word::kExactKindShaped);
  return worded(Word::kExactKindIntermediate, index.c_str(), shownNumber(cells.jShown).c_str());
}

// kExact, and any value the switch does not list, takes the "exact" word.
const char* exactSideText(ExactSide side) {
  switch (side) {
    case ExactSide::kBelow:
      return text(Word::kExactSideBelow);
    case ExactSide::kAbove:
      return text(Word::kExactSideAbove);
    case ExactSide::kUndecided:
      return text(Word::kExactSideUndecided);
    case ExactSide::kExact:
      break;
  }
  return text(Word::kExactSideExact);
}

std::string exactNoteText(const ExactNote& note) {
  // An empty note gives an empty text, so callers can test the string.
  if (note.empty()) return std::string();
  return withValue(note.word, note.value, note.other);
}

// Clears every message of the window; the results stay. kCount stands for "nothing copied", which
// drawMessageLine tests for.
void endExactMessages(ExactPanel& panel) {
  panel.note = ExactNote{};
  panel.rowNote = ExactNote{};
  panel.copied = Word::kCount;
  panel.cancelled = false;
}

// Continued-fraction notation: a semicolon after the first term, commas after that. Example: terms
// 1, 1, 2 give "[1; 1, 2]", or "[1; 1, 2, ...]" when moreTerms is set. No terms give "[]".
std::string exactTermsText(const ExactSummaryTexts& texts) {
  std::string terms = "[";
  for (size_t i = 0; i < texts.terms.size(); ++i) {
    if (i > 0) terms += i == 1 ? "; " : ", ";
    terms += shownNumber(texts.terms[i]);
  }
  terms += texts.moreTerms ? ", ...]" : "]";
  return terms;
}

std::string exactSimplestText(const ExactSummaryTexts& texts) {
  // simplestNum is filled only when the result has a simplest fraction, so an empty one means
  // there is none.
  if (texts.simplestNum.empty()) return text(Word::kExactSimplestNone);
  return shownNumber(texts.simplestNum) + "/" + shownNumber(texts.simplestDen);
}

namespace {

// Why `unit` cannot measure errors from `target`; empty when it can.
ExactNote unitRefusal(ErrorUnit unit, const UnitTarget& target) {
  // The kind of refusal follows the target: a zero numerator has its own word, and every other
  // refusal asks for a positive target.
  if (errorUnitProblem(unit, target).empty()) return ExactNote{};
  return ExactNote{BigInt::isZero(target.numerator) ? Word::kExactUnitTargetZero
                                                    : Word::kExactUnitNeedsPositive,
                   std::string()};
}

// The words of the core's refusal of a denominator set.
ExactNote denominatorSetNote(const DenominatorSetError& error) {
  using Kind = DenominatorSetError::Kind;
  struct Entry {
    Kind kind;
    Word word;
  };
  static constexpr Entry kWords[] = {
      {Kind::kEmptyItem, Word::kExactSetEmptyItem},
      {Kind::kNotPowers, Word::kExactSetNotPowers},
      {Kind::kBaseBelowTwo, Word::kExactSetBaseBelowTwo},
      {Kind::kExponentsDownward, Word::kExactSetExponentsDownward},
      {Kind::kTooManyPowers, Word::kExactSetTooManyPowers},
      {Kind::kNotRange, Word::kExactSetNotRange},
      {Kind::kStartsAtZero, Word::kExactSetStartsAtZero},
      {Kind::kZeroStep, Word::kExactSetZeroStep},
      {Kind::kRangeEmpty, Word::kExactSetRangeEmpty},
      {Kind::kNotDenominator, Word::kExactSetNotDenominator},
      {Kind::kListTooLong, Word::kExactSetListTooLong},
      {Kind::kItemsShare, Word::kExactSetItemsShare},
      {Kind::kListedTwice, Word::kExactSetListedTwice},
  };
  // kExactSetNotDenominator is kept for any kind the table does not list. The loop overwrites it
  // with the word of the matching kind.
  ExactNote note{Word::kExactSetNotDenominator, error.item, error.other};
  for (const Entry& entry : kWords) {
    if (entry.kind == error.kind) note.word = entry.word;
  }
  // For a list that is too long, the note's value becomes the limit on listed denominators instead
  // of the offending item.
  if (error.kind == Kind::kListTooLong) note.value = std::to_string(kMaxListedDenominators);
  return note;
}

// A row's error in the unit when there is one; the plot follows it, with
// the magnitude of signed cents on its log axis.
ExactRowCells cellsOf(const ExactRow& row, const std::optional<ExactErrorUnit>& unit,
                      ExactPlotPoints& points) {
  // Numerator and denominator are cut for the table. `cut` records that either one was shortened,
  // which turns on the full-number tooltip in drawRow.
  ExactRowCells cells;
  cells.num = cutNumber(row.numerator);
  cells.den = cutNumber(row.denominator);
  cells.cut = cells.num.digits != 0 || cells.den.digits != 0;
  if (row.kind == ExactRowKind::kIntermediate) cells.jShown = cutNumber(row.j);
  // Without a unit the row's own error text is used as it comes.
  cells.error = unit ? exactErrorInUnit(*unit, row) : row.error;
  cells.q2Error = row.q2Error;
  appendExactPlotPoint(points, row);
  double y = 0.0;
  // The magnitude drops a leading '-'. Signed cents such as "-3.5" plot log10(3.5), about 0.544. A
  // text that log10OfDecimalText cannot read keeps the last y.
  const std::string_view magnitude =
      std::string_view(cells.error).substr(cells.error.rfind('-', 0) == 0 ? 1 : 0);
  // "inf" cents (a fraction not above 0) keep the absolute error's point.
  if (unit && log10OfDecimalText(magnitude, y)) points.y.back() = y;
  cells.rowKind = row.kind;
  cells.index = row.index;
  if (row.kind == ExactRowKind::kIntermediate) cells.j = row.j;
  // A limit row keeps its numerator's magnitude in j. exactFullRow rebuilds it as j/1 and takes
  // the sign back from the target's text.
  if (row.kind == ExactRowKind::kLimit) {
    cells.j = row.numerator;
    cells.j.sign = 1;
  }
  cells.side = row.side;
  cells.certain = row.certain;
  cells.inside = row.inside;
  return cells;
}

// A label and a number shown cut; in full on hover, and a right click copies it.
void numberLine(const char* id, std::string_view label, const std::string& shown,
                const std::string& digits) {
  // The tooltip appears only when the shown text differs from the full digits; the copy menu
  // always copies the full digits.
  textWrappedLine(label, shown);
  if (shown != digits && ImGui::IsItemHovered()) fullTextTooltip(digits);
  copyTextMenu(id, digits);
}

// `meaning` indexes kExactMeaningLabels; startExactJob clamps it to 0..3. A "tolerance" or "ball"
// interval label overrides it. An expression with no label is labelled exact.
ExactSummaryTexts summaryOf(const ExactResult& r, int meaning, size_t rows) {
  ExactSummaryTexts texts;
  texts.intervalMeaning = kExactMeaningLabels[meaning];
  if (r.intervalLabel == "tolerance") texts.intervalMeaning = Word::kExactIntervalTolerance;
  if (r.intervalLabel == "ball") texts.intervalMeaning = Word::kExactIntervalBall;
  if (r.expression && r.intervalLabel.empty()) texts.intervalMeaning = Word::kExactMeaningExact;
  texts.low = cutNumber(r.low);
  texts.high = cutNumber(r.high);
  if (r.hasSimplest) {
    texts.simplestNum = BigInt::toIntegerText(r.simplestNumerator);
    texts.simplestDen = BigInt::toIntegerText(r.simplestDenominator);
  }
  // Only the first kShownTerms terms are kept, each one cut, and moreTerms records the rest.
  // drawSummary still counts every term from the result.
  for (size_t i = 0; i < r.terms.size() && i < kShownTerms; ++i) {
    texts.terms.push_back(cutNumber(r.terms[i]));
  }
  texts.moreTerms = r.terms.size() > kShownTerms;
  texts.rows = rows;
  texts.rowsOmitted = cutNumber(r.rowsOmitted);
  return texts;
}

// The line under the results' numbers: an expression's precision and what
// its rows prove.
std::string statusText(const ExactResult& r) {
  // Only an expression has a status line. A precision of 0 digits means its value was rational.
  if (!r.expression) return std::string();
  std::string status =
      r.expression->precisionDigits == 0
          ? std::string(text(Word::kExactPrecisionRational))
          : withValue(Word::kExactPrecisionDigits, std::to_string(r.expression->precisionDigits));
  // reportInside chooses the wording: without own intervals the line tells certainty, with them it
  // tells proof.
  if (!r.reportInside) {
    status +=
        text(r.expression->certified ? Word::kExactEveryRowCertain : Word::kExactLimitRowsDimmed);
  } else {
    // With an interval of its own a row need not be certain: what is
    // proven is what each row says.
    status +=
        text(r.expression->certified ? Word::kExactProvenEveryRow : Word::kExactLimitUnproven);
  }
  return status;
}

// What a "Calcola" job makes on the worker: the summary without rows, and
// the rows' short texts.
struct ExactRun {
  bool isTarget = false;
  std::string error;  // an expression's, for the note
  ExactNote unitRefused;  // the error unit cannot measure from the expression's value
  ExactResult result;
  // An expression's, and shaped rows, whole: neither comes back from the
  // continued fraction.
  std::vector<ExactRow> rows;
  std::vector<ExactRowCells> cells;
  ExactPlotPoints plotPoints;
  ExactSummaryTexts summary;
};

// A combo box of the words `items`; true when the choice changed.
template <size_t N>
bool wordCombo(Word name, int& choice, const Word (&items)[N]) {
  // Each item's text is looked up in the current language on every draw. `choice` is the index
  // into `items`.
  const char* texts[N];
  for (size_t i = 0; i < N; ++i) texts[i] = text(items[i]);
  return ImGui::Combo(label(name), &choice, texts, static_cast<int>(N));
}

// A text field after a label of its own, as in "Den da [1] a [10^30]": the
// label is drawn before the field, whose identity is hidden and the same in
// every language.
bool labelledField(Word name, const char* id, char* buffer, size_t size, float width) {
  // The label is drawn as plain text on the field's line. `id` is what ImGui keys the field by, so
  // a language change keeps its state.
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(text(name));
  ImGui::SameLine();
  ImGui::PushItemWidth(width);
  const bool edited = ImGui::InputText(id, buffer, size);
  ImGui::PopItemWidth();
  return edited;
}

void drawInputs() {
  // Every input, the "Calcola" button included, is disabled while any action runs. startExactJob
  // makes the same check.
  const bool busy = appState.actions.busy();
  // Any edit of an input ends the window's message.
  bool edited = false;
  ImGui::BeginDisabled(busy);
  const std::string largestExponent = std::to_string(kMaxBoundExponent);
  // A set of denominators replaces their range.
  ImGui::BeginDisabled(!blank(exactPanel.denSet));
  edited |= labelledField(Word::kExactDenFrom, kExactDenFromId, exactPanel.denFromText,
                          sizeof(exactPanel.denFromText), 90);
  controlHelp(text(Word::kHelpExactDenFrom));
  ImGui::SameLine();
  edited |= labelledField(Word::kExactRangeTo, kExactDenToId, exactPanel.maxDenText,
                          sizeof(exactPanel.maxDenText), 150);
  controlHelp(text(Word::kHelpExactMaxDen));
  ImGui::EndDisabled();
  ImGui::SameLine(0, 20);
  ImGui::PushItemWidth(200);
  edited |= wordCombo(Word::kExactDigits, exactPanel.meaning, kExactMeaningLabels);
  ImGui::PopItemWidth();
  controlHelp(text(Word::kHelpExactMeaning));
  ImGui::SameLine(0, 20);
  if (ImGui::Button(label(Word::kExactCompute), ImVec2(110, 0))) {
    startExactJob(exactPanel, appState);
  }
  controlHelp(text(Word::kHelpExactCompute));

  ImGui::PushItemWidth(160);
  edited |= wordCombo(Word::kExactSource, exactPanel.source, kExactSourceLabels);
  ImGui::PopItemWidth();
  controlHelp(text(Word::kHelpExactSource));
  // Source 1 is an expression, as startExactJob reads it. Only then are its text and its maximum
  // precision shown.
  if (exactPanel.source == 1) {
    ImGui::SameLine(0, 20);
    ImGui::PushItemWidth(220);
    edited |= ImGui::InputTextWithHint(label(Word::kExactExpression), "log(3)/log(2)",
                                       exactPanel.expression, sizeof(exactPanel.expression));
    ImGui::PopItemWidth();
    controlHelp(text(Word::kHelpExactExpression));
    ImGui::SameLine(0, 20);
    ImGui::PushItemWidth(90);
    edited |= inputBoundedInt(label(Word::kExactMaxPrecision), exactPanel.maxPrecisionDigits,
                              static_cast<int32_t>(kMinMaxPrecisionDigits),
                              static_cast<int32_t>(kMaxMaxPrecisionDigits));
    ImGui::PopItemWidth();
    const std::string precisionHelp =
        worded(Word::kHelpExactMaxPrecision, std::to_string(kMinMaxPrecisionDigits).c_str(),
               std::to_string(kMaxMaxPrecisionDigits).c_str());
    controlHelp(precisionHelp.c_str());
  }
  // This width holds for the tolerance field and both combos that follow, up to the PopItemWidth
  // after the error unit.
  ImGui::PushItemWidth(120);
  edited |= ImGui::InputText(label(Word::kExactTolerance), exactPanel.tolerance,
                             sizeof(exactPanel.tolerance));
  controlHelp(text(Word::kHelpExactTolerance));
  ImGui::SameLine(0, 12);
  // Only a tolerance has ends to leave out.
  ImGui::BeginDisabled(blank(exactPanel.tolerance));
  edited |= ImGui::Checkbox(label(Word::kExactOpenInterval), &exactPanel.openInterval);
  ImGui::EndDisabled();
  controlHelp(text(Word::kHelpExactOpenInterval));
  ImGui::SameLine(0, 20);
  edited |= wordCombo(Word::kExactSide, exactPanel.side, kExactSideLabels);
  controlHelp(text(Word::kHelpExactSideChoice));
  ImGui::SameLine(0, 20);
  edited |= wordCombo(Word::kExactErrorUnit, exactPanel.errorUnit, kExactErrorUnitLabels);
  controlHelp(text(Word::kHelpExactErrorUnit));
  ImGui::PopItemWidth();

  edited |= labelledField(Word::kExactNumFrom, kExactNumFromId, exactPanel.numFrom,
                          sizeof(exactPanel.numFrom), 90);
  const std::string numFromHelp = worded(Word::kHelpExactNumFrom, largestExponent.c_str());
  controlHelp(numFromHelp.c_str());
  ImGui::SameLine();
  edited |= labelledField(Word::kExactRangeTo, kExactNumToId, exactPanel.numTo,
                          sizeof(exactPanel.numTo), 90);
  const std::string numToHelp = worded(Word::kHelpExactNumTo, largestExponent.c_str());
  controlHelp(numToHelp.c_str());
  ImGui::SameLine(0, 20);
  ImGui::PushItemWidth(220);
  edited |=
      ImGui::InputTextWithHint(label(Word::kExactDenSet), "2^0..15",
                               exactPanel.denSet, sizeof(exactPanel.denSet));
  ImGui::PopItemWidth();
  controlHelp(text(Word::kHelpExactDenSet));
  ImGui::EndDisabled();
  // Pressing "Calcola" is not an edit, so its messages are ended by startExactJob instead.
  if (edited) endExactMessages(exactPanel);
}

// The window's one message line, under its inputs: the running action with
// its "Annulla", or the message of the window's last action, and what came
// of its plot's "Salva Grafico (.svg)".
void drawMessageLine() {
  // Shows one message, first match wins: progress while busy, then a cancel, the panel's note, the
  // row note, and last a copy confirmation.
  MessageLine line;
  if (appState.actions.busy()) {
    line.next();
    drawActionProgressLine(appState.actions);
  } else if (exactPanel.cancelled) {
    line.text(kTextAmber, text(Word::kCancelled));
  } else if (!exactPanel.note.empty()) {
    line.text(kTextAmber, exactNoteText(exactPanel.note));
  } else if (!exactPanel.rowNote.empty()) {
    line.text(kTextAmber, exactNoteText(exactPanel.rowNote));
  } else if (exactPanel.copied != Word::kCount) {
    line.text(kTextGreen, text(exactPanel.copied));
  }
  drawPlotSaveMessage(line, PlotSaveArea::kExact);
}

// Called only with a result present. computedTarget is the target at the job's start, so a later
// change of the app's target shows the earlier-target warning.
void drawSummary(const ExactSummaryTexts& texts) {
  const ExactResult& result = *exactPanel.result;
  if (exactPanel.computedTarget != appState.targetText) {
    ImGui::TextColored(kTextAmber, "%s", text(Word::kEarlierTargetNote));
  }
  numberLine("##esatto_target", text(Word::kExactTargetLine), shownNumber(result.target),
             result.target);
  textWrappedLine(worded(Word::kExactIntervalLine, text(texts.intervalMeaning)),
                  "[" + shownNumber(texts.low) + ", " + shownNumber(texts.high) + "]");
  ImGui::PushStyleColor(ImGuiCol_Text, kTextGreen);
  const std::string simplest = exactSimplestText(texts);
  numberLine("##esatto_semplice", text(Word::kExactSimplestLine), simplest,
             texts.simplestNum.empty() ? simplest : texts.simplestNum + "/" + texts.simplestDen);
  ImGui::PopStyleColor();
  textColoredLine(kTextAmber, "",
                  worded(Word::kExactCertainTermsLine, std::to_string(result.certainTerms).c_str(),
                         std::to_string(result.terms.size()).c_str()));
  controlHelp(text(Word::kHelpCertainTerms));
  textWrappedLine(text(Word::kExactTermsLine), exactTermsText(texts));
  const std::string status = statusText(result);
  if (!status.empty()) {
    // status is non-empty only for an expression, so result.expression is set here.
    textColoredLine(result.expression->certified ? kTextGreen : kTextAmber, "", status);
  }
  const std::string rowCount = worded(Word::kExactRowCount, std::to_string(texts.rows).c_str(),
                                      shownNumber(texts.rowsOmitted).c_str());
  ImGui::TextDisabled("%s", rowCount.c_str());
}

// The texts of a row's cells after the numbers, as the table shows them.
struct RowWords {
  std::string kind, error, q2Error;
  const char* side;
  const char* certain;
  const char* inside;
};

RowWords rowWords(const ExactRowCells& cells) {
  RowWords words{exactKindText(cells),      cells.error,          cells.q2Error,
                 exactSideText(cells.side), yesNo(cells.certain), yesNo(cells.inside)};
  // An undecided side makes the errors bounds.
  if (cells.side == ExactSide::kUndecided) {
    words.error.insert(0, "<=");
    words.q2Error.insert(0, "<=");
  }
  return words;
}

void drawRow(int index) {
  // `index` comes from the list clipper, so it is within cells.
  const ExactRowCells& cells = exactPanel.cells[static_cast<size_t>(index)];
  ImGui::TableNextRow();
  // Rows that the digits do not fix are dimmed.
  if (!cells.certain)
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  ImGui::TableSetColumnIndex(0);
  // The row's identity is its index, the same in every language.
  const std::string rowLabel = shownNumber(cells.num) + "###e" + std::to_string(index);
  // A click writes Num and Den, which a running Stage 2 has already read:
  // no click while an action runs.
  if (ImGui::Selectable(rowLabel.c_str(), index == exactPanel.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns) &&
      !appState.actions.busy()) {
    selectExactRow(exactPanel, appState, index);
  }
  // Hovering a cut row builds its full fraction through exactFullRow's one-row cache.
  if (cells.cut && ImGui::IsItemHovered()) {
    const ExactFullRow& full = exactFullRow(exactPanel, index);
    fullTextTooltip(std::string(text(Word::kExactHeaderNum)) + ": " + full.num,
                    std::string(text(Word::kExactHeaderDen)) + ": " + full.den);
  }
  if (ImGui::BeginPopupContextItem()) {
    if (ImGui::MenuItem(label(Word::kExactCopyRow))) {
      ImGui::SetClipboardText(exactRowText(exactPanel, index).c_str());
      endExactMessages(exactPanel);
      exactPanel.copied = Word::kExactRowCopied;
    }
    controlHelp(text(Word::kHelpExactCopyRow));
    if (ImGui::MenuItem(label(Word::kExactCopyRowCsv))) {
      ImGui::SetClipboardText(
          exactCsvLine(exactFullRow(exactPanel, index).row, exactPanel.result->reportInside)
              .c_str());
      endExactMessages(exactPanel);
      exactPanel.copied = Word::kExactRowCopiedCsv;
    }
    controlHelp(text(Word::kHelpExactCopyRowCsv));
    ImGui::EndPopup();
  }
  const RowWords words = rowWords(cells);
  const std::string den = shownNumber(cells.den);
  const char* texts[] = {den.c_str(),         words.kind.c_str(),    words.side,
                         words.error.c_str(), words.q2Error.c_str(), words.certain,
                         words.inside};
  // Must match drawTable's column count. texts holds seven cells for columns 1..7; with 7 columns
  // the inside cell is left out.
  const int columns = exactPanel.result->reportInside ? 8 : 7;
  for (int column = 1; column < columns; ++column) {
    ImGui::TableSetColumnIndex(column);
    ImGui::TextUnformatted(texts[column - 1]);
  }
  // Pops only when the push above ran; cells.certain does not change in between.
  if (!cells.certain) ImGui::PopStyleColor();
}

// `width` 0 fills the window's width.
void drawTable(float width = 0.0f) {
  constexpr ImGuiTableFlags kFlags =
      kResultTableFlags | ImGuiTableFlags_ScrollX | ImGuiTableFlags_SizingFixedFit;
  // The eighth column, inside, exists only when the result reports an interval of its own, as in
  // drawRow and exactRowText.
  const int columns = exactPanel.result->reportInside ? 8 : 7;
  // When BeginTable returns false, EndTable must not be called, so the function returns at once.
  if (!ImGui::BeginTable("TabellaEsatta", columns, kFlags, ImVec2(width, 0), 0)) return;
  // Freezes the header row so it stays visible while the rows scroll.
  ImGui::TableSetupScrollFreeze(0, 1);
  const Word headers[] = {Word::kExactHeaderNum,     Word::kExactHeaderDen,
                          Word::kExactHeaderKind,    Word::kExactSide,
                          Word::kExactHeaderError,   Word::kExactHeaderQ2Error,
                          Word::kExactHeaderCertain, Word::kExactHeaderInside};
  // The error's header names its unit, as the command line's does.
  Word errorHeader = Word::kExactHeaderError;
  if (exactPanel.summary.errorUnit == ErrorUnit::kRel) errorHeader = Word::kExactHeaderErrorRel;
  if (exactPanel.summary.errorUnit == ErrorUnit::kPpm) errorHeader = Word::kExactHeaderErrorPpm;
  if (exactPanel.summary.errorUnit == ErrorUnit::kCents) {
    errorHeader = Word::kExactHeaderErrorCents;
  }
  for (int c = 0; c < columns; ++c) {
    // Column 4 is the error column, whose header is swapped for the unit's.
    ImGui::TableSetupColumn(text(c == 4 ? errorHeader : headers[c]));
  }
  const char* helps[] = {nullptr,
                         nullptr,
                         text(Word::kHelpExactKind),
                         text(Word::kHelpExactSide),
                         text(Word::kHelpExactError),
                         text(Word::kHelpExactQ2Error),
                         text(Word::kHelpCertain),
                         text(Word::kHelpExactInside)};
  tableHeadersWithHelp(helps);
  // Up to max-rows rows: only those in view are submitted.
  ImGuiListClipper clipper;
  // The clipper yields only the visible row range, so a table with a very large number of rows
  // draws only the rows in view.
  clipper.Begin(static_cast<int>(exactPanel.cells.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) drawRow(i);
  }
  ImGui::EndTable();
}

}  // namespace

CutNumber cutNumber(const std::string& digits) {
  // The length counts a sign. A cut number keeps the sign, then the first 12 digits, and its count
  // excludes the sign. Example: "-" followed by 30 digits gives lead "-" plus 12 digits and digits
  // 30.
  if (digits.size() <= kShownWhole) return CutNumber{digits, 0};
  const size_t sign = digits[0] == '-' ? 1 : 0;
  return CutNumber{digits.substr(0, sign + kShownDigits),
                   static_cast<uint32_t>(digits.size() - sign)};
}

// Same rule as the text version, without turning the whole value into text. The count comes from
// integerTextLength of the full value.
CutNumber cutNumber(const BigInt& value) {
  const size_t length = BigInt::integerTextLength(value);
  if (length <= kShownWhole) return CutNumber{BigInt::toIntegerText(value), 0};
  // The leading digits come from the top three limbs: at least 19 digits.
  BigInt top;
  // The top limbs keep the sign, so the cut lead starts with '-' exactly when the value is
  // negative.
  top.sign = value.sign;
  top.limbs.assign(value.limbs.end() - 3, value.limbs.end());
  const size_t sign = value.sign == -1 ? 1 : 0;
  return CutNumber{BigInt::toIntegerText(top).substr(0, sign + kShownDigits),
                   static_cast<uint32_t>(length - sign)};
}

std::string shownNumber(const CutNumber& number) {
  // digits 0 means the number was not cut, so the lead is the whole number.
  if (number.digits == 0) return number.lead;
  // Example: lead "123456789012" with digits 30 shows that lead followed by the count word with
  // "30".
  return number.lead + withValue(Word::kExactDigitCount, std::to_string(number.digits));
}

std::string shownNumber(const std::string& digits) {
  return shownNumber(cutNumber(digits));
}

// Swapping with empty vectors gives back their capacity, which clear() would keep. The cached full
// row is reset so that a row index of the new result cannot return an old fraction. The panel's
// note is left for the caller to set.
void clearExactResults(ExactPanel& panel) {
  panel.result.reset();
  std::vector<ExactRow>().swap(panel.rows);
  std::vector<ExactRowCells>().swap(panel.cells);
  panel.plotPoints = ExactPlotPoints{};
  // Counts every clearing of the results, so anything keyed by it can tell that the rows changed.
  ++panel.generation;
  panel.summary = ExactSummaryTexts{};
  panel.full = ExactFullRow{};
  panel.computedTarget.clear();
  panel.computedTarget.shrink_to_fit();
  panel.rowNote = ExactNote{};
  panel.selectedRow = -1;
}

// Returns true only when a job was started. A busy worker, or any refused input, returns false; a
// refusal also clears the results and sets a note.
bool startExactJob(ExactPanel& panel, AppState& state) {
  if (state.actions.busy()) return false;
  endExactMessages(panel);
  ExactOptions options;
  // The combo index is clamped before use as an array index, as the side and unit are below.
  const int meaning = std::clamp(panel.meaning, 0, 3);
  options.meaning = kExactMeanings[meaning];
  // The inputs are read here, quickly; the stage itself runs on the worker.
  const auto refuse = [&](Word note, std::string value = std::string()) {
    clearExactResults(panel);
    panel.note = ExactNote{note, std::move(value)};
    return false;
  };
  const std::string largestExponent = std::to_string(kMaxBoundExponent);
  // The shapes: a set replaces "Den da ... a ..."; from 1, with no numerator
  // limit or -N..N, the rows are those of max-den and max-num.
  ShapeRequest shapes;
  // A non-blank set replaces the range entirely, and options.maxDen is then left as it was. A set
  // that fails to parse gets a note naming its error.
  if (!blank(panel.denSet)) {
    std::vector<DenominatorItem> items;
    DenominatorSetError error;
    if (!parseDenominatorSet(panel.denSet, items, error)) {
      clearExactResults(panel);
      panel.note = denominatorSetNote(error);
      return false;
    }
    shapes.denSet = std::move(items);
  } else {
    if (!parseDenominatorBound(panel.maxDenText, options.maxDen)) {
      return refuse(Word::kExactBadMaxDen, largestExponent);
    }
    BigInt from;
    if (!parseDenominatorBound(panel.denFromText, from)) {
      return refuse(Word::kExactBadDenFrom, largestExponent);
    }
    // Only magnitudes are compared. A lower end above the upper one is an empty range, and equal
    // ends are allowed.
    if (BigInt::compareMagnitude(from, options.maxDen) > 0) {
      return refuse(Word::kExactDenRangeEmpty);
    }
    shapes.denRange = std::make_pair(std::move(from), options.maxDen);
  }
  // Blank numerator ends stay unset; each end that is given must parse, otherwise the whole start
  // is refused.
  for (const auto& [field, end] : {std::make_pair(panel.numFrom, &shapes.numLow),
                                   std::make_pair(panel.numTo, &shapes.numHigh)}) {
    if (blank(field)) continue;
    BigInt value;
    if (!parseShapeEnd(field, true, value)) return refuse(Word::kExactBadNumEnd, largestExponent);
    *end = std::move(value);
  }
  // Only high < low is refused; high == low, whose difference is zero, is allowed.
  if (shapes.numLow && shapes.numHigh) {
    const BigInt width = BigInt::sub(*shapes.numHigh, *shapes.numLow);
    if (width.sign < 0 && !BigInt::isZero(width)) return refuse(Word::kExactNumRangeEmpty);
  }
  applyShapeRequest(shapes, options);
  // The side index is clamped to 0..2, and the error unit to 0..3 below.
  options.side = kExactSides[std::clamp(panel.side, 0, 2)];
  const bool tolerance = !blank(panel.tolerance);
  const bool expression = panel.source == 1;
  // "Aperto" leaves out the tolerance's ends; the digits' interval has none to leave.
  options.openInterval = panel.openInterval && tolerance;
  const ErrorUnit unit = kExactErrorUnits[std::clamp(panel.errorUnit, 0, 3)];
  std::string target = state.targetText;
  // An expression's tolerance is only checked for form here; it is applied on the worker with the
  // expression's value.
  if (expression && tolerance && !isToleranceText(panel.tolerance)) {
    return refuse(Word::kExactBadTolerance);
  }
  if (!expression && tolerance) {
    std::string error;
    // For a decimal target, the tolerance gives a new target text and its interval, and the rows
    // then report whether they fall inside.
    std::optional<IntervalTarget> given = toleranceTarget(target, panel.tolerance, error);
    if (!given) {
      // The error text is matched exactly. Any other error reads as a bad tolerance.
      return refuse(error == "the target is not a decimal number" ? Word::kExactTargetNotDecimal
                                                                  : Word::kExactBadTolerance);
    }
    target = std::move(given->target);
    options.interval = std::move(given->interval);
    options.reportInside = true;
  }
  // A decimal target the unit cannot measure from is refused before any
  // work; an expression's value is known only on the worker.
  if (UnitTarget value; !expression && unitTargetOfText(normalizeTargetText(target), value)) {
    ExactNote refusal = unitRefusal(unit, value);
    if (!refusal.empty()) {
      clearExactResults(panel);
      panel.note = std::move(refusal);
      return false;
    }
  }

  // Shared by run and finish, so it lives until both are done.
  auto run = std::make_shared<ExactRun>();
  ActionJob job;
  job.name = kExactJobName;
  // Everything the worker needs is captured by value: edits in the panel's buffers while the job
  // runs cannot reach it. The tolerance text travels only for an expression.
  job.run = [target = std::move(target), options = std::move(options), meaning, run, expression,
             unit, text = std::string(panel.expression),
             tolerance = expression && tolerance ? std::string(panel.tolerance) : std::string(),
             maxPrecision =
                 static_cast<long>(panel.maxPrecisionDigits)](ActionControl& control) mutable {
    // Gives the stage the worker's cancel flag, so a cancel can stop it.
    options.cancel = &control.cancelFlag();
    std::optional<ExactErrorUnit> inUnit;
    if (expression) {
      // The expression's stage makes its rows whole at each precision it tries.
      ExpressionStageOutcome outcome =
          tolerance.empty()
              ? computeExpressionApproximations(text, options, maxPrecision)
              : computeToleranceApproximations(text, tolerance, options, maxPrecision);
      if (outcome.cancelled) return;  // no finish runs after a cancel
      if (!outcome.result) {
        run->error = std::move(outcome.error);
        return;
      }
      // Only now is an expression's value known, so the unit check that decimal targets had before
      // the start is made here.
      if (UnitTarget value; unitTargetOfText(outcome.result->target, value)) {
        run->unitRefused = unitRefusal(unit, value);
        if (!run->unitRefused.empty()) return;
      }
      run->isTarget = true;
      run->result = std::move(*outcome.result);
      // The rows move out of the result, so the panel's result is a summary without rows.
      // panel.rows then feeds exactFullRow.
      run->rows = std::move(run->result.rows);
      run->result.rows = {};
      inUnit = exactErrorUnitOf(run->result, unit);
      for (const ExactRow& row : run->rows) {
        run->cells.push_back(cellsOf(row, inUnit, run->plotPoints));
      }
    } else {
      // Shaped rows are kept whole as they stream, index for index with the cells, because
      // exactFullRow cannot rebuild them from the terms.
      const bool shaped = options.shapes != nullptr;
      run->isTarget = streamExactApproximations(
          target, options,
          [&](const ExactResult& summary) {
            run->result = summary;
            // The row callback reads inUnit as this summary callback last set it.
            inUnit = exactErrorUnitOf(summary, unit);
          },
          [&](const ExactRow& row) {
            run->cells.push_back(cellsOf(row, inUnit, run->plotPoints));
            if (shaped) run->rows.push_back(row);
            // Reports the rows made so far as both the done count and the total.
            control.report(static_cast<int64_t>(run->cells.size()), 0,
                           static_cast<int64_t>(run->cells.size()));
            return true;
          });
    }
    // Without a decimal target there is no summary, and finish shows the not-decimal note.
    if (run->isTarget) {
      run->summary = summaryOf(run->result, meaning, run->cells.size());
      if (inUnit) run->summary.errorUnit = inUnit->unit;
    }
  };
  // panel is captured by reference, the global exactPanel. target is the app's target when the job
  // started, which drawSummary compares with the current one.
  job.finish = [&panel, run, target = std::string(state.targetText)] {
    // Old results go first, whatever the outcome. The failures are then tested in order:
    // expression error, unit refusal, not decimal.
    clearExactResults(panel);
    if (!run->error.empty()) {
      panel.note = ExactNote{Word::kExactExpressionError, std::move(run->error)};
      return;
    }
    if (!run->unitRefused.empty()) {
      panel.note = std::move(run->unitRefused);
      return;
    }
    if (!run->isTarget) {
      panel.note = ExactNote{Word::kExactTargetNotDecimal, std::string()};
      return;
    }
    panel.result = std::move(run->result);
    panel.rows = std::move(run->rows);
    panel.cells = std::move(run->cells);
    panel.plotPoints = std::move(run->plotPoints);
    panel.summary = std::move(run->summary);
    panel.computedTarget = target;
  };
  // The worker may refuse the job. jobStart records its start count so drawExactWindow can find
  // this job among ended ones.
  if (!state.actions.start(std::move(job))) return false;
  panel.jobStart = state.actions.starts();
  return true;
}

const ExactFullRow& exactFullRow(ExactPanel& panel, int index) {
  // One row is cached. The reference stays valid only until a call for another index replaces
  // panel.full.
  if (panel.full.index == index) return panel.full;
  const ExactRowCells& cells = panel.cells[static_cast<size_t>(index)];
  ExactFullRow full;
  full.index = index;
  ExactRow& row = full.row;
  // Rows kept whole (an expression's or shaped) are copied. Other rows are rebuilt from the cells
  // and the terms: a limit as j/1, the rest through exactRowFraction.
  if (!panel.rows.empty()) {
    row = panel.rows[static_cast<size_t>(index)];
  } else {
    if (cells.rowKind == ExactRowKind::kLimit) {
      row.numerator = cells.j;
      row.denominator = BigInt::fromInt64(1);
    } else {
      exactRowFraction(panel.result->terms, cells.rowKind, cells.index, cells.j, row.numerator,
                       row.denominator);
      row.j = cells.j;
    }
    // Rebuilt fractions come without a sign; a negative target, shown by its leading '-', makes a
    // non-zero numerator negative.
    if (!panel.result->target.empty() && panel.result->target.front() == '-' &&
        !BigInt::isZero(row.numerator)) {
      row.numerator.sign = -1;
    }
    row.kind = cells.rowKind;
    row.index = cells.index;
    row.side = cells.side;
    row.error = cells.error;
    row.q2Error = cells.q2Error;
    row.certain = cells.certain;
    row.inside = cells.inside;
  }
  full.num = BigInt::toIntegerText(row.numerator);
  full.den = BigInt::toIntegerText(row.denominator);
  panel.full = std::move(full);
  return panel.full;
}

void selectExactRow(ExactPanel& panel, AppState& state, int index) {
  const ExactFullRow& full = exactFullRow(panel, index);
  panel.selectedRow = index;
  endExactMessages(panel);
  // A fraction that would not fit with its terminator in the app's Num or Den buffers is not
  // written. A note gives the longest length allowed, and the row stays selected.
  if (full.num.size() >= kFractionTextSize || full.den.size() >= kFractionTextSize) {
    panel.rowNote = ExactNote{Word::kExactRowTooLong, std::to_string(kFractionTextSize - 1)};
    return;
  }
  writeTextBuffer(state.numText, full.num);
  writeTextBuffer(state.denText, full.den);
}

std::string exactRowText(ExactPanel& panel, int index) {
  const ExactFullRow& full = exactFullRow(panel, index);
  const RowWords words = rowWords(panel.cells[static_cast<size_t>(index)]);
  // Tab-separated in the table's column order, with the full numerator and denominator instead of
  // the cut ones.
  std::string line = full.num + '\t' + full.den + '\t' + words.kind + '\t' + words.side + '\t' +
                     words.error + '\t' + words.q2Error + '\t' + words.certain;
  if (panel.result->reportInside) line.append("\t").append(words.inside);
  return line;
}

void drawExactButton() {
  // Only opens the window; drawExactWindow does the rest.
  if (ImGui::Button(label(Word::kExactButton), ImVec2(150, 38))) exactPanel.open = true;
  controlHelp(text(Word::kHelpExactButton));
}

void drawExactWindow() {
  if (!exactPanel.open) return;
  // First under the lock area's buttons, so that the target, the action row
  // and the export stay in reach, and inside the main window however small
  // it is; after that where the user leaves it (imgui.ini).
  const WindowPlace place =
      exactWindowFirstPlace(ImGui::GetIO().DisplaySize, exactPanel.resultsTop);
  ImGui::SetNextWindowPos(place.pos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(place.size, ImGuiCond_FirstUseEver);
  // Opaque: the main window's digits would show through the style's 94%.
  ImGui::SetNextWindowBgAlpha(1.0f);
  // "Annulla" of the window's own "Calcola" is told until its next action.
  const ActionWorker& worker = appState.actions;
  // jobStart 0 means no job of this window is waiting. When the last ended action is this window's
  // job, its cancel flag is copied and the wait ends.
  if (exactPanel.jobStart != 0 && worker.lastEnded().start == exactPanel.jobStart) {
    exactPanel.cancelled = worker.lastEnded().cancelled;
    exactPanel.jobStart = 0;
  }
  // ImGui requires End after every Begin, even when Begin returns false, so End follows the if.
  if (ImGui::Begin(exactWindowName(), &exactPanel.open)) {
    drawInputs();
    drawMessageLine();
    if (exactPanel.result) {
      ImGui::Separator();
      drawSummary(exactPanel.summary);
      drawPlotToggle(label(Word::kErrorPlotTitle), plotPanels.exact.shown);
      // With the plot shown and points present, the table takes 55% of the width and the plot the
      // rest.
      if (plotPanels.exact.shown && !exactPanel.plotPoints.x.empty()) {
        drawTable(ImGui::GetContentRegionAvail().x * 0.55f);
        ImGui::SameLine(0, -1);
        drawErrorPlot(plotPanels.exact, "GraficoEsatte", ImVec2(0, 0),
                      radarCycleCount(appState.targetText, appState.handCycles));
      } else {
        drawTable();
      }
    } else if (exactPanel.note.empty()) {
      ImGui::TextDisabled("%s", text(Word::kExactHint));
    }
  }
  ImGui::End();
  // Closed: the rows go, and a "Calcola" still running stops.
  if (!exactPanel.open) {
    // Only a running job of this window is cancelled; another panel's action goes on.
    if (appState.actions.busy() && appState.actions.name() == kExactJobName) {
      appState.actions.cancel();
    }
    clearExactResults(exactPanel);
    endExactMessages(exactPanel);
    exactPanel.jobStart = 0;
    releaseFreedMemory();
  }
}

WindowPlace exactWindowFirstPlace(const ImVec2& display, float resultsTop) {
  constexpr float kMargin = 20.0f;
  constexpr float kMinHeight = 250.0f;  // the inputs, the message line and a few rows
  // The width is display width minus margins, kept between 200 and 1000.
  const float width = std::max(200.0f, std::min(1000.0f, display.x - 2 * kMargin));
  const float x = std::max(kMargin, std::min(180.0f, display.x - width - kMargin));
  // Below the results' separator, the lock area's row of buttons and its
  // message line, with room to spare: over the lock's summary and the tables.
  const float line = ImGui::GetFrameHeightWithSpacing();
  const float below = resultsTop + 3 * line;
  // y is capped so that at least kMinHeight fits above the bottom margin.
  const float y = std::max(kMargin, std::min(below, display.y - kMargin - kMinHeight));
  // The height is the room left under y, kept between 150 and 590.
  const float height = std::max(150.0f, std::min(590.0f, display.y - y - kMargin));
  return WindowPlace{ImVec2(x, y), ImVec2(width, height)};
}
