#include "app/exact_panel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/action_progress_line.h"
#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/control_help.h"
#include "app/full_text_tooltip.h"
#include "app/plot_panels.h"
#include "exact/denominator_bound.h"
#include "exact/exact_row_fraction.h"
#include "exact_output/exact_output.h"
#include "real_interval/expression_stage.h"
#include "real_interval/interval_target.h"
#include "real_interval/real_interval_stage.h"
#include "expr/precision_loop.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/release_memory.h"
#include "target_text/target_text.h"

ExactPanel exactPanel;

namespace {

constexpr size_t kShownWhole = 20;
constexpr size_t kShownDigits = 12;
constexpr size_t kShownTerms = 120;  // terms of the continued fraction on screen

std::string kindText(const ExactRow& row) {
  if (row.kind == ExactRowKind::kConvergent) return "convergente " + std::to_string(row.index);
  if (row.kind == ExactRowKind::kLimit) return "limite";
  return "intermedia " + std::to_string(row.index) + "," + shownNumber(row.j);
}

}  // namespace

const char* exactSideText(ExactSide side) {
  switch (side) {
    case ExactSide::kBelow:
      return "sotto";
    case ExactSide::kAbove:
      return "sopra";
    case ExactSide::kUndecided:
      return "indecisa";
    case ExactSide::kExact:
      break;
  }
  return "esatta";
}

namespace {

ExactRowCells cellsOf(const ExactRow& row) {
  ExactRowCells cells;
  cells.numShown = shownNumber(row.numerator);
  cells.denShown = shownNumber(row.denominator);
  cells.cut = cells.numShown.find("...") != std::string::npos ||
              cells.denShown.find("...") != std::string::npos;
  cells.kind = kindText(row);
  cells.error = row.error;
  cells.q2Error = row.q2Error;
  cells.rowKind = row.kind;
  cells.index = row.index;
  if (row.kind == ExactRowKind::kIntermediate) cells.j = row.j;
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
  textWrappedLine(label, shown);
  if (shown != digits && ImGui::IsItemHovered()) fullTextTooltip(digits);
  copyTextMenu(id, digits);
}

ExactSummaryTexts summaryOf(const ExactResult& r, int meaning, size_t rows) {
  ExactSummaryTexts texts;
  texts.target = r.target;
  texts.targetShown = shownNumber(r.target);
  const char* label = kExactMeaningLabels[meaning];
  if (r.intervalLabel == "tolerance") label = "tolleranza";
  if (r.intervalLabel == "ball") label = "palla";
  if (r.expression && r.intervalLabel.empty()) label = "esatte";
  texts.intervalLabel.append("Intervallo (").append(label).append("): ");
  texts.interval.append("[").append(shownNumber(r.low)).append(", ");
  texts.interval.append(shownNumber(r.high)).append("]");
  if (r.hasSimplest) {
    const std::string num = BigInt::toIntegerText(r.simplestNumerator);
    const std::string den = BigInt::toIntegerText(r.simplestDenominator);
    texts.simplest = num + "/" + den;
    texts.simplestShown = shownNumber(num) + "/" + shownNumber(den);
  } else {
    texts.simplest = texts.simplestShown = "nessuna";
  }
  texts.certainTerms = std::to_string(r.certainTerms) + " su " + std::to_string(r.terms.size());
  texts.terms = "[";
  for (size_t i = 0; i < r.terms.size() && i < kShownTerms; ++i) {
    if (i > 0) texts.terms += i == 1 ? "; " : ", ";
    texts.terms += shownNumber(r.terms[i]);
  }
  texts.terms += r.terms.size() > kShownTerms ? ", ...]" : "]";
  texts.rowCount = "Righe: " + std::to_string(rows) +
                   ", omesse prima: " + shownNumber(r.rowsOmitted) +
                   ". Clicca una riga per copiarla in Num e Den";
  if (r.expression) {
    texts.status = r.expression->precisionDigits == 0
                       ? "Precisione: esatta (un razionale)"
                       : "Precisione: " + std::to_string(r.expression->precisionDigits) + " cifre";
    if (!r.reportInside) {
      texts.status += r.expression->certified
                          ? "; tutte le righe sono certe"
                          : "; limite di precisione raggiunto: le righe non certe sono attenuate";
    } else {
      // With an interval of its own a row need not be certain: what is
      // proven is what each row says.
      texts.status += r.expression->certified
                          ? "; Certa e Dentro sono provate per ogni riga"
                          : "; limite di precisione raggiunto: ciò che non è provato vale no";
    }
  }
  return texts;
}

// What a "Calcola" job makes on the worker: the summary without rows, and
// the rows' short texts.
struct ExactRun {
  bool isTarget = false;
  std::string error;  // an expression's, for the note
  ExactResult result;
  std::vector<ExactRow> rows;  // an expression's, whole
  std::vector<ExactRowCells> cells;
  ExactPlotPoints plotPoints;
  ExactSummaryTexts summary;
};

void drawInputs() {
  const bool busy = appState.actions.busy();
  ImGui::BeginDisabled(busy);
  ImGui::PushItemWidth(220);
  ImGui::InputText("Max Den", exactPanel.maxDenText, sizeof(exactPanel.maxDenText));
  ImGui::PopItemWidth();
  controlHelp(kHelpExactMaxDen);
  ImGui::SameLine(0, 20);
  ImGui::PushItemWidth(200);
  ImGui::Combo("Cifre", &exactPanel.meaning, kExactMeaningLabels,
               static_cast<int>(std::size(kExactMeaningLabels)));
  ImGui::PopItemWidth();
  controlHelp(kHelpExactMeaning);
  ImGui::SameLine(0, 20);
  if (ImGui::Button("Calcola", ImVec2(110, 0))) startExactJob(exactPanel, appState);
  controlHelp(kHelpExactCalcola);

  ImGui::PushItemWidth(160);
  ImGui::Combo("Sorgente", &exactPanel.source, kExactSourceLabels,
               static_cast<int>(std::size(kExactSourceLabels)));
  ImGui::PopItemWidth();
  if (exactPanel.source == 1) {
    ImGui::SameLine(0, 20);
    ImGui::PushItemWidth(220);
    ImGui::InputTextWithHint("Espressione", "log(3)/log(2)", exactPanel.expression,
                             sizeof(exactPanel.expression));
    ImGui::SameLine(0, 20);
    ImGui::PushItemWidth(90);
    inputBoundedInt("Precisione max", exactPanel.maxPrecisionDigits,
                    static_cast<int32_t>(kMinMaxPrecisionDigits),
                    static_cast<int32_t>(kMaxMaxPrecisionDigits));
    ImGui::PopItemWidth();
    ImGui::PopItemWidth();
  }
  ImGui::PushItemWidth(120);
  ImGui::InputText("Tolleranza ±", exactPanel.tolerance, sizeof(exactPanel.tolerance));
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip("Vuota: l'intervallo delle cifre; un decimale da 0, anche con esponente "
                      "(1e-6)");
  }
  ImGui::SameLine(0, 20);
  ImGui::InputText("Max Num", exactPanel.maxNum, sizeof(exactPanel.maxNum));
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Vuoto: nessun limite; cifre oppure 10^K");
  ImGui::SameLine(0, 20);
  ImGui::Combo("Lato", &exactPanel.side, kExactSideLabels,
               static_cast<int>(std::size(kExactSideLabels)));
  ImGui::PopItemWidth();
  ImGui::EndDisabled();
  if (busy) drawActionProgressLine(appState.actions);
  if (!exactPanel.note.empty()) textColoredLine(kTextAmber, "", exactPanel.note);
}

void drawSummary(const ExactSummaryTexts& texts) {
  if (exactPanel.computedTarget != appState.targetText) {
    ImGui::TextColored(kTextAmber, "%s", kEarlierTargetNote);
  }
  numberLine("##esatto_target", "Target: ", texts.targetShown, texts.target);
  textWrappedLine(texts.intervalLabel, texts.interval);
  ImGui::PushStyleColor(ImGuiCol_Text, kTextGreen);
  numberLine("##esatto_semplice", "Frazione più semplice nell'intervallo: ", texts.simplestShown,
             texts.simplest);
  ImGui::PopStyleColor();
  textColoredLine(kTextAmber, "Termini certi: ", texts.certainTerms);
  controlHelp(kHelpCertainTerms);
  textWrappedLine("Frazione continua: ", texts.terms);
  if (!texts.status.empty()) {
    textColoredLine(exactPanel.result->expression->certified ? kTextGreen : kTextAmber, "",
                    texts.status);
  }
  ImGui::TextDisabled("%s", texts.rowCount.c_str());
  if (!exactPanel.rowNote.empty()) textColoredLine(kTextAmber, "", exactPanel.rowNote);
}

void drawRow(int index) {
  const ExactRowCells& cells = exactPanel.cells[static_cast<size_t>(index)];
  ImGui::TableNextRow();
  // Rows that the digits do not fix are dimmed.
  if (!cells.certain)
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  ImGui::TableSetColumnIndex(0);
  const std::string label = cells.numShown + "##e" + std::to_string(index);
  // A click writes Num and Den, which a running Stage 2 has already read:
  // no click while an action runs.
  if (ImGui::Selectable(label.c_str(), index == exactPanel.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns) &&
      !appState.actions.busy()) {
    selectExactRow(exactPanel, appState, index);
  }
  if (cells.cut && ImGui::IsItemHovered()) {
    const ExactFullRow& full = exactFullRow(exactPanel, index);
    fullTextTooltip("Num: " + full.num, "Den: " + full.den);
  }
  if (ImGui::BeginPopupContextItem()) {
    if (ImGui::MenuItem("Copia riga")) {
      ImGui::SetClipboardText(
          exactCsvLine(exactFullRow(exactPanel, index).row, exactPanel.result->reportInside)
              .c_str());
    }
    ImGui::EndPopup();
  }
  const std::string* texts[] = {&cells.denShown, &cells.kind, nullptr, &cells.error,
                                &cells.q2Error};
  for (int column = 1; column <= 5; ++column) {
    ImGui::TableSetColumnIndex(column);
    if (texts[column - 1] == nullptr) {
      ImGui::TextUnformatted(exactSideText(cells.side));
      continue;
    }
    const std::string& text = *texts[column - 1];
    // An undecided side makes the errors bounds.
    if (column >= 4 && cells.side == ExactSide::kUndecided) {
      const std::string bound = "<=" + text;
      ImGui::TextUnformatted(bound.data(), bound.data() + bound.size());
      continue;
    }
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  }
  ImGui::TableSetColumnIndex(6);
  ImGui::TextUnformatted(cells.certain ? "sì" : "no");
  if (exactPanel.result->reportInside) {
    ImGui::TableSetColumnIndex(7);
    ImGui::TextUnformatted(cells.inside ? "sì" : "no");
  }
  if (!cells.certain) ImGui::PopStyleColor();
}

// `width` 0 fills the window's width.
void drawTable(float width = 0.0f) {
  constexpr ImGuiTableFlags kFlags =
      kResultTableFlags | ImGuiTableFlags_ScrollX | ImGuiTableFlags_SizingFixedFit;
  const int columns = exactPanel.result->reportInside ? 8 : 7;
  if (!ImGui::BeginTable("TabellaEsatta", columns, kFlags, ImVec2(width, 0), 0)) return;
  ImGui::TableSetupScrollFreeze(0, 1);
  const char* headers[] = {"Num", "Den", "Tipo", "Lato", "Scarto", "q²·Scarto", "Certa", "Dentro"};
  for (int c = 0; c < columns; ++c) ImGui::TableSetupColumn(headers[c]);
  const char* helps[] = {nullptr,         nullptr,           kHelpExactKind, kHelpExactSide,
                         kHelpExactError, kHelpExactQ2Error, kHelpCertain,   nullptr};
  tableHeadersWithHelp(helps);
  // Up to max-rows rows: only those in view are submitted.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(exactPanel.cells.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) drawRow(i);
  }
  ImGui::EndTable();
}

}  // namespace

std::string shownNumber(const std::string& digits) {
  if (digits.size() <= kShownWhole) return digits;
  const size_t sign = digits[0] == '-' ? 1 : 0;
  return digits.substr(0, sign + kShownDigits) + "... (" + std::to_string(digits.size() - sign) +
         " cifre)";
}

std::string shownNumber(const BigInt& value) {
  const size_t length = BigInt::integerTextLength(value);
  if (length <= kShownWhole) return BigInt::toIntegerText(value);
  // The leading digits come from the top three limbs: at least 19 digits.
  BigInt top;
  top.sign = value.sign;
  top.limbs.assign(value.limbs.end() - 3, value.limbs.end());
  const size_t sign = value.sign == -1 ? 1 : 0;
  return BigInt::toIntegerText(top).substr(0, sign + kShownDigits) + "... (" +
         std::to_string(length - sign) + " cifre)";
}

void clearExactResults(ExactPanel& panel) {
  panel.result.reset();
  std::vector<ExactRow>().swap(panel.rows);
  std::vector<ExactRowCells>().swap(panel.cells);
  panel.plotPoints = ExactPlotPoints{};
  ++panel.generation;
  panel.summary = ExactSummaryTexts{};
  panel.full = ExactFullRow{};
  panel.computedTarget.clear();
  panel.computedTarget.shrink_to_fit();
  panel.rowNote.clear();
  panel.selectedRow = -1;
}

bool startExactJob(ExactPanel& panel, AppState& state) {
  if (state.actions.busy()) return false;
  panel.note.clear();
  ExactOptions options;
  const int meaning = std::clamp(panel.meaning, 0, 3);
  options.meaning = kExactMeanings[meaning];
  if (!parseDenominatorBound(panel.maxDenText, options.maxDen)) {
    clearExactResults(panel);
    panel.note = "Max Den non valido: servono cifre (almeno 1) oppure 10^K con K fino a " +
                 std::to_string(kMaxBoundExponent);
    return false;
  }
  // The inputs are read here, quickly; the stage itself runs on the worker.
  const auto refuse = [&](std::string note) {
    clearExactResults(panel);
    panel.note = std::move(note);
    return false;
  };
  if (panel.maxNum[0] != '\0') {
    BigInt limit;
    if (!parseDenominatorBound(panel.maxNum, limit)) {
      return refuse("Max Num non valido: servono cifre (almeno 1) oppure 10^K con K fino a " +
                    std::to_string(kMaxBoundExponent));
    }
    options.maxNum = std::move(limit);
  }
  options.side = kExactSides[std::clamp(panel.side, 0, 2)];
  const bool tolerance = panel.tolerance[0] != '\0';
  const bool expression = panel.source == 1;
  std::string target = state.targetText;
  if (expression && tolerance && !isToleranceText(panel.tolerance)) {
    return refuse("Tolleranza non valida: serve un numero decimale da 0");
  }
  if (!expression && tolerance) {
    std::string error;
    std::optional<IntervalTarget> given = toleranceTarget(target, panel.tolerance, error);
    if (!given) {
      return refuse(error == "the target is not a decimal number"
                        ? "Il target non è un numero decimale: servono un segno facoltativo, "
                          "cifre e al più un punto"
                        : "Tolleranza non valida: serve un numero decimale da 0");
    }
    target = std::move(given->target);
    options.interval = std::move(given->interval);
    options.reportInside = true;
  }

  auto run = std::make_shared<ExactRun>();
  ActionJob job;
  job.name = kExactJobName;
  job.run = [target = std::move(target), options = std::move(options), meaning, run, expression,
             text = std::string(panel.expression),
             tolerance = expression && tolerance ? std::string(panel.tolerance) : std::string(),
             maxPrecision =
                 static_cast<long>(panel.maxPrecisionDigits)](ActionControl& control) mutable {
    options.cancel = &control.cancelFlag();
    if (expression) {
      // The expression's stage makes its rows whole at each precision it tries.
      ExpressionStageOutcome outcome =
          tolerance.empty()
              ? computeExpressionApproximations(text, options, maxPrecision)
              : computeToleranceApproximations(text, tolerance, options, maxPrecision);
      if (outcome.cancelled) return;  // no finish runs after a cancel
      if (!outcome.result) {
        run->error = "Espressione: " + outcome.error;
        return;
      }
      run->isTarget = true;
      run->result = std::move(*outcome.result);
      run->rows = std::move(run->result.rows);
      run->result.rows = {};
      for (const ExactRow& row : run->rows) {
        run->cells.push_back(cellsOf(row));
        appendExactPlotPoint(run->plotPoints, row);
      }
    } else {
      run->isTarget = streamExactApproximations(
          target, options, [&](const ExactResult& summary) { run->result = summary; },
          [&](const ExactRow& row) {
            run->cells.push_back(cellsOf(row));
            appendExactPlotPoint(run->plotPoints, row);
            control.report(static_cast<int64_t>(run->cells.size()), 0,
                           static_cast<int64_t>(run->cells.size()));
            return true;
          });
    }
    if (run->isTarget) run->summary = summaryOf(run->result, meaning, run->cells.size());
  };
  job.finish = [&panel, run, target = std::string(state.targetText)] {
    clearExactResults(panel);
    if (!run->error.empty()) {
      panel.note = std::move(run->error);
      return;
    }
    if (!run->isTarget) {
      panel.note =
          "Il target non è un numero decimale: servono un segno facoltativo, cifre e al "
          "più un punto";
      return;
    }
    panel.result = std::move(run->result);
    panel.rows = std::move(run->rows);
    panel.cells = std::move(run->cells);
    panel.plotPoints = std::move(run->plotPoints);
    panel.summary = std::move(run->summary);
    panel.computedTarget = target;
  };
  return state.actions.start(std::move(job));
}

const ExactFullRow& exactFullRow(ExactPanel& panel, int index) {
  if (panel.full.index == index) return panel.full;
  const ExactRowCells& cells = panel.cells[static_cast<size_t>(index)];
  ExactFullRow full;
  full.index = index;
  ExactRow& row = full.row;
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
  if (full.num.size() >= kFractionTextSize || full.den.size() >= kFractionTextSize) {
    panel.rowNote = "Frazione troppo lunga per Num e Den (al massimo " +
                    std::to_string(kFractionTextSize - 1) + " caratteri): non copiata";
    return;
  }
  panel.rowNote.clear();
  writeTextBuffer(state.numText, full.num);
  writeTextBuffer(state.denText, full.den);
}

void drawExactButton() {
  if (ImGui::Button(kExactButtonLabel, ImVec2(150, 38))) exactPanel.open = true;
  controlHelp(kHelpExactButton);
}

void drawExactWindow() {
  if (!exactPanel.open) return;
  // First below the action row, so that the target, Num, Den and "Solo Mano"
  // stay in reach, and inside the main window however small it is; after
  // that where the user leaves it (imgui.ini).
  const WindowPlace place = exactWindowFirstPlace(ImGui::GetIO().DisplaySize);
  ImGui::SetNextWindowPos(place.pos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(place.size, ImGuiCond_FirstUseEver);
  // Opaque: the main window's digits would show through the style's 94%.
  ImGui::SetNextWindowBgAlpha(1.0f);
  if (ImGui::Begin(kExactWindowName, &exactPanel.open)) {
    drawInputs();
    if (exactPanel.result) {
      ImGui::Separator();
      drawSummary(exactPanel.summary);
      drawPlotToggle(label(Word::kErrorPlotTitle), plotPanels.exact.shown);
      if (plotPanels.exact.shown && !exactPanel.plotPoints.x.empty()) {
        drawTable(ImGui::GetContentRegionAvail().x * 0.55f);
        ImGui::SameLine(0, -1);
        drawErrorPlot(plotPanels.exact, "GraficoEsatte", ImVec2(0, 0),
                      radarCycleCount(appState.targetText, appState.handCycles));
      } else {
        drawTable();
      }
    } else if (exactPanel.note.empty()) {
      ImGui::TextDisabled("Calcola: le migliori frazioni del target, dalla sua frazione continua");
    }
  }
  ImGui::End();
  // Closed: the rows go, and a "Calcola" still running stops.
  if (!exactPanel.open) {
    if (appState.actions.busy() && appState.actions.name() == kExactJobName) {
      appState.actions.cancel();
    }
    clearExactResults(exactPanel);
    releaseFreedMemory();
  }
}

WindowPlace exactWindowFirstPlace(const ImVec2& display) {
  constexpr float kMargin = 20.0f;
  const float width = std::max(200.0f, std::min(1000.0f, display.x - 2 * kMargin));
  const float x = std::max(kMargin, std::min(180.0f, display.x - width - kMargin));
  const float y = std::max(kMargin, std::min(250.0f, display.y * 0.35f));
  const float height = std::max(150.0f, std::min(590.0f, display.y - y - kMargin));
  return WindowPlace{ImVec2(x, y), ImVec2(width, height)};
}
