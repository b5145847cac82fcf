/*
 * Drives the exact-approximations window. computeExactPanel runs only when "Calcola" is pressed:
 * it clears the previous result, parses Max Den, runs the exact stage on the target text, and then
 * builds every display string once, as summary texts plus one ExactRowCells per row. Per-frame
 * drawing then only emits these prebuilt strings, and a list clipper submits only the table rows
 * in view. When the plot toggle is on and there are rows, the table takes 55% of the width beside
 * the error plot. A row click copies that row's full numerator and denominator into appState's Num
 * and Den, but only when both fit.
 */
#include "app/exact_panel.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/plot_panels.h"
#include "exact/denominator_bound.h"
#include "exact/exact_output.h"
#include "pipeline/pipeline_actions.h"
#include "target/target_text.h"

ExactPanel exactPanel;

namespace {

// A number of up to 20 characters is shown whole; a longer one shows 12 digits followed by its
// digit count (see shownNumber).
constexpr size_t kShownWhole = 20;
constexpr size_t kShownDigits = 12;
constexpr size_t kShownTerms = 120;  // terms of the continued fraction on screen

// A convergent is labelled by its index, for example "convergente 3". An intermediate fraction
// also shows j, as in "intermedia 3,2", and j is cut like any long number.
std::string kindText(const ExactRow& row) {
  if (row.kind == ExactRowKind::kConvergent) return "convergente " + std::to_string(row.index);
  return "intermedia " + std::to_string(row.index) + "," +
         shownNumber(BigInt::toIntegerText(row.j));
}

// kExact breaks out of the switch to the final return, so any value other than below or above
// yields "esatta".
const char* sideText(ExactSide side) {
  switch (side) {
    case ExactSide::kBelow:
      return "sotto";
    case ExactSide::kAbove:
      return "sopra";
    case ExactSide::kExact:
      break;
  }
  return "esatta";
}

// Both the full and the cut texts are kept. cut is true when either side was shortened, and
// drawRow then offers every digit in a tooltip.
ExactRowCells cellsOf(const ExactRow& row) {
  ExactRowCells cells;
  cells.num = BigInt::toIntegerText(row.numerator);
  cells.den = BigInt::toIntegerText(row.denominator);
  cells.numShown = shownNumber(cells.num);
  cells.denShown = shownNumber(cells.den);
  cells.cut = cells.numShown != cells.num || cells.denShown != cells.den;
  cells.kind = kindText(row);
  cells.side = sideText(row.side);
  return cells;
}

// A tooltip with long texts wrapped to fit the display: an 8000-digit number
// takes about sixty lines.
void fullTextTooltip(std::string_view first, std::string_view second = {}) {
  ImGui::BeginTooltip();
  // Wraps 40 px short of the display width, at most 1000 px. textWrappedLine sees this pushed
  // position and keeps it instead of wrapping at the tooltip's edge.
  ImGui::PushTextWrapPos(std::min(ImGui::GetIO().DisplaySize.x - 40.0f, 1000.0f));
  textWrappedLine("", first);
  if (!second.empty()) textWrappedLine("", second);
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

// A label and a number shown cut, in full on hover.
void numberLine(std::string_view label, const std::string& shown, const std::string& digits) {
  textWrappedLine(label, shown);
  // IsItemHovered refers to the text just drawn. The tooltip appears only when that text was cut.
  if (shown != digits && ImGui::IsItemHovered()) fullTextTooltip(digits);
}

ExactSummaryTexts summaryOf(const ExactResult& r, int meaning) {
  ExactSummaryTexts texts;
  texts.target = r.target;
  texts.targetShown = shownNumber(r.target);
  texts.intervalLabel.append("Intervallo (").append(kExactMeaningLabels[meaning]).append("): ");
  texts.interval.append("[").append(shownNumber(r.low)).append(", ");
  texts.interval.append(shownNumber(r.high)).append("]");
  const std::string num = BigInt::toIntegerText(r.simplestNumerator);
  const std::string den = BigInt::toIntegerText(r.simplestDenominator);
  texts.simplest = num + "/" + den;
  texts.simplestShown = shownNumber(num) + "/" + shownNumber(den);
  // Certain terms out of all the terms, for example "5 su 12".
  texts.certainTerms = std::to_string(r.certainTerms) + " su " + std::to_string(r.terms.size());
  texts.terms = "[";
  for (size_t i = 0; i < r.terms.size() && i < kShownTerms; ++i) {
    // The first term is set apart in the usual notation: the terms 3, 7, 15 give "[3; 7, 15]".
    // When there are more than 120 terms, the text ends with ", ...]".
    if (i > 0) texts.terms += i == 1 ? "; " : ", ";
    texts.terms += shownNumber(BigInt::toIntegerText(r.terms[i]));
  }
  texts.terms += r.terms.size() > kShownTerms ? ", ...]" : "]";
  texts.rowCount = "Righe: " + std::to_string(r.rows.size()) +
                   ", omesse prima: " + shownNumber(BigInt::toIntegerText(r.rowsOmitted)) +
                   ". Clicca una riga per copiarla in Num e Den";
  return texts;
}

void drawInputs() {
  ImGui::PushItemWidth(220);
  // Max Den stays as text, since digits of any length or 10^K are allowed. It is parsed only when
  // "Calcola" is pressed.
  ImGui::InputText("Max Den", exactPanel.maxDenText, sizeof(exactPanel.maxDenText));
  ImGui::PopItemWidth();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Cifre di qualsiasi lunghezza, oppure 10^K");
  ImGui::SameLine(0, 20);
  ImGui::PushItemWidth(200);
  ImGui::Combo("Cifre", &exactPanel.meaning, kExactMeaningLabels,
               static_cast<int>(std::size(kExactMeaningLabels)));
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 20);
  // The computation runs inside the frame of the click, so the window waits until it ends.
  if (ImGui::Button("Calcola", ImVec2(110, 0))) computeExactPanel(exactPanel, appState.targetText);
  if (!exactPanel.note.empty()) textColoredLine(kTextAmber, "", exactPanel.note);
}

void drawSummary(const ExactSummaryTexts& texts) {
  numberLine("Target: ", texts.targetShown, texts.target);
  textWrappedLine(texts.intervalLabel, texts.interval);
  ImGui::PushStyleColor(ImGuiCol_Text, kTextGreen);
  numberLine("Frazione più semplice nell'intervallo: ", texts.simplestShown, texts.simplest);
  ImGui::PopStyleColor();
  textColoredLine(kTextAmber, "Termini certi: ", texts.certainTerms);
  textWrappedLine("Frazione continua: ", texts.terms);
  ImGui::TextDisabled("%s", texts.rowCount.c_str());
  if (!exactPanel.rowNote.empty()) textColoredLine(kTextAmber, "", exactPanel.rowNote);
}

void drawRow(const ExactResult& r, int index) {
  // The index comes from the clipper, within rows.size(). cells has the same size and order as
  // rows, because computeExactPanel builds them together.
  const ExactRow& row = r.rows[static_cast<size_t>(index)];
  const ExactRowCells& cells = exactPanel.cells[static_cast<size_t>(index)];
  ImGui::TableNextRow();
  // Rows that the digits do not fix are dimmed.
  if (!row.certain)
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  ImGui::TableSetColumnIndex(0);
  // "##e" plus the index gives each selectable a unique ID while showing only numShown, so rows
  // with equal numerators do not collide.
  const std::string label = cells.numShown + "##e" + std::to_string(index);
  if (ImGui::Selectable(label.c_str(), index == exactPanel.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns)) {
    selectExactRow(exactPanel, appState, index);
  }
  if (cells.cut && ImGui::IsItemHovered()) {
    fullTextTooltip("Num: " + cells.num, "Den: " + cells.den);
  }
  // With no id, the context menu attaches to the last item, the row's selectable; "Copia riga"
  // copies the row as produced by exactCsvLine.
  if (ImGui::BeginPopupContextItem()) {
    if (ImGui::MenuItem("Copia riga")) ImGui::SetClipboardText(exactCsvLine(row).c_str());
    ImGui::EndPopup();
  }
  // Columns 1 to 5 in order. error and q2Error are already strings and are shown as they are.
  const std::string* texts[] = {&cells.denShown, &cells.kind, &cells.side, &row.error,
                                &row.q2Error};
  for (int column = 1; column <= 5; ++column) {
    ImGui::TableSetColumnIndex(column);
    const std::string& text = *texts[column - 1];
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  }
  ImGui::TableSetColumnIndex(6);
  ImGui::TextUnformatted(row.certain ? "sì" : "no");
  if (!row.certain) ImGui::PopStyleColor();
}

// `width` 0 fills the window's width.
void drawTable(const ExactResult& r, float width = 0.0f) {
  // With fixed-fit sizing, columns take their content's width, and horizontal scrolling keeps long
  // numbers readable instead of squeezing them.
  constexpr ImGuiTableFlags kFlags =
      kResultTableFlags | ImGuiTableFlags_ScrollX | ImGuiTableFlags_SizingFixedFit;
  // When BeginTable returns false, nothing else is drawn and EndTable must not be called.
  if (!ImGui::BeginTable("TabellaEsatta", 7, kFlags, ImVec2(width, 0), 0)) return;
  // Freezes the header row so it stays visible while the rows scroll.
  ImGui::TableSetupScrollFreeze(0, 1);
  const char* headers[] = {"Num", "Den", "Tipo", "Lato", "Scarto", "q²·Scarto", "Certa"};
  for (const char* header : headers) ImGui::TableSetupColumn(header);
  ImGui::TableHeadersRow();
  // Up to max-rows rows: only those in view are submitted.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(r.rows.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) drawRow(r, i);
  }
  ImGui::EndTable();
}

}  // namespace

// The sign is kept but not counted. A 25-character "-" followed by 24 digits gives "-" plus 12
// digits and "... (24 cifre)". The 20-character test counts the sign.
std::string shownNumber(const std::string& digits) {
  if (digits.size() <= kShownWhole) return digits;
  const size_t sign = digits[0] == '-' ? 1 : 0;
  return digits.substr(0, sign + kShownDigits) + "... (" + std::to_string(digits.size() - sign) +
         " cifre)";
}

void computeExactPanel(ExactPanel& panel, const char* targetText) {
  // Everything is reset before the inputs are checked, so a failed "Calcola" leaves no stale
  // result, row texts, notes or selection.
  panel.result.reset();
  panel.cells.clear();
  panel.note.clear();
  panel.rowNote.clear();
  panel.selectedRow = -1;
  ExactOptions options;
  // The clamp keeps the combo index within the four entries of kExactMeanings.
  options.meaning = kExactMeanings[std::clamp(panel.meaning, 0, 3)];
  if (!parseDenominatorBound(panel.maxDenText, options.maxDen)) {
    panel.note = "Max Den non valido: servono cifre (almeno 1) oppure 10^K con K fino a " +
                 std::to_string(kMaxBoundExponent);
    return;
  }
  // The result is empty when the target text is not a decimal number. The note explains why, and
  // the window then shows only the inputs.
  panel.result = computeExactApproximations(targetText, options);
  if (!panel.result) {
    panel.note =
        "Il target non è un numero decimale: servono un segno facoltativo, cifre e al "
        "più un punto";
    return;
  }
  panel.summary = summaryOf(*panel.result, std::clamp(panel.meaning, 0, 3));
  panel.cells.reserve(panel.result->rows.size());
  // Built in the order of the rows, so cells[i] always describes rows[i].
  for (const ExactRow& row : panel.result->rows) panel.cells.push_back(cellsOf(row));
}

// The row is marked selected even when it cannot be copied. On that failure, Num and Den keep
// their previous text.
void selectExactRow(ExactPanel& panel, AppState& state, int index) {
  const ExactRowCells& cells = panel.cells[static_cast<size_t>(index)];
  panel.selectedRow = index;
  // The >= test leaves one byte of each buffer for the terminating zero.
  if (cells.num.size() >= kFractionTextSize || cells.den.size() >= kFractionTextSize) {
    panel.rowNote = "Frazione troppo lunga per Num e Den (al massimo " +
                    std::to_string(kFractionTextSize - 1) + " caratteri): non copiata";
    return;
  }
  panel.rowNote.clear();
  writeTextBuffer(state.numText, cells.num);
  writeTextBuffer(state.denText, cells.den);
}

void drawExactButton() {
  if (ImGui::Button(kExactButtonLabel, ImVec2(150, 38))) exactPanel.open = true;
}

void drawExactWindow() {
  // The early return comes before Begin, so no End is owed.
  if (!exactPanel.open) return;
  // First below the action row, so that the target, Num, Den and "Solo Mano"
  // stay in reach; after that where the user leaves it (imgui.ini).
  ImGui::SetNextWindowPos(ImVec2(180, 250), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(1000, 590), ImGuiCond_FirstUseEver);
  // Opaque: the main window's digits would show through the style's 94%.
  ImGui::SetNextWindowBgAlpha(1.0f);
  // Passing &exactPanel.open adds a close box that clears the flag. End below is called whatever
  // Begin returns, as Dear ImGui requires.
  if (ImGui::Begin(kExactWindowName, &exactPanel.open)) {
    drawInputs();
    if (exactPanel.result) {
      ImGui::Separator();
      drawSummary(exactPanel.summary);
      drawPlotToggle(kErrorPlotLabel, plotPanels.exact.shown);
      if (plotPanels.exact.shown && !exactPanel.result->rows.empty()) {
        // The table gets 55% of the remaining width; the plot's size of (0, 0) lets it fill the
        // rest.
        drawTable(*exactPanel.result, ImGui::GetContentRegionAvail().x * 0.55f);
        ImGui::SameLine(0, -1);
        drawErrorPlot(plotPanels.exact, "GraficoEsatte", ImVec2(0, 0),
                      radarCycleCount(appState.targetText, appState.handCycles),
                      kExactPlotFileName);
      } else {
        drawTable(*exactPanel.result);
      }
    } else if (exactPanel.note.empty()) {
      ImGui::TextDisabled("Calcola: le migliori frazioni del target, dalla sua frazione continua");
    }
  }
  ImGui::End();
}
