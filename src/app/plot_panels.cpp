/*
 * Draws the error plots of the main area and the exact window and the convergence plot, and saves
 * each as an SVG file. The series models are cached in the global plotPanels and remade only when
 * a signature changes; each signature mixes the sizes, storage addresses, generations and end
 * values of the data. A perpetual run's growing table extends its model instead. Views are fitted
 * again when the data change unless the user zoomed or panned, and point pixels are placed again
 * only when the data, view or frame change. Saving writes beside the export path, asks before
 * replacing a file, and keeps one message per area that ends once that area acts again.
 */
#include "app/plot_panels.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "app/control_help.h"
#include "app/exact_panel.h"
#include "app/language/language.h"
#include "app/system_error_text.h"
#include "pipeline/pipeline_actions.h"
#include "plot/svg_plot.h"
#include "target_text/target_text.h"

PlotPanels plotPanels;

namespace {

constexpr float kRadius = 2.5f;
constexpr float kConvergentRadius = 4.0f;
constexpr float kHoverRadius = 7.0f;

// A mix of the values that say which rows a plot shows: a new run, a
// perpetual row sync or a new exact result changes it.
uint64_t mix(uint64_t hash, uint64_t value) {
  // An xor followed by a multiply and an add in wrapping 64-bit arithmetic; the order of mixing
  // counts, so every caller mixes its values in a fixed order.
  return (hash ^ value) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
}

// The exact bits of a double, so comparisons tell -0.0 from 0.0 and find two identical NaNs equal,
// which == does not.
uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

// An empty table gives 0. The storage address is mixed in, so a table rebuilt in new storage
// counts as changed even with the same size and end rows.
uint64_t stage1Signature() {
  const std::vector<RangeEntry>& rows = appState.rangeRows;
  if (rows.empty()) return 0;
  uint64_t hash = mix(1, rows.size());
  hash = mix(hash, appState.rangeRowsDropped);
  hash = mix(hash, appState.rangeRowsGeneration);
  hash = mix(hash, reinterpret_cast<uintptr_t>(rows.data()));
  hash = mix(hash, bitsOf(rows.front().error));
  hash = mix(hash, bitsOf(rows.back().error));
  return mix(hash, static_cast<uint64_t>(rows.back().denominator));
}

// Built from the cached signatures, so it must follow errorPlotData, which refreshes them. Whether
// a series is shown changes the hash too: an absent Stage 1 series mixes 0, and an absent exact
// series mixes nothing.
uint64_t errorDataSignature(const ErrorPlotData& data) {
  uint64_t hash = mix(1, data.stage1 != nullptr ? plotPanels.stage1Data : 0);
  if (data.exact != nullptr) {
    hash = mix(hash, plotPanels.exactData);
  }
  return hash;
}

bool sameRow(const RangeEntry& a, const RangeEntry& b) {
  return a.numerator == b.numerator && a.denominator == b.denominator &&
         bitsOf(a.ratio) == bitsOf(b.ratio) && bitsOf(a.error) == bitsOf(b.error);
}

// The mark keeps the generation, the dropped count and the first and last rows the model was made
// from, for grewFromModel to check next time.
Stage1TableMark tableMark(const std::vector<RangeEntry>& rows) {
  Stage1TableMark mark;
  mark.generation = appState.rangeRowsGeneration;
  mark.dropped = appState.rangeRowsDropped;
  if (!rows.empty()) {
    mark.first = rows.front();
    mark.last = rows.back();
  }
  return mark;
}

// Whether `rows` are the rows the model read with more after them. A
// perpetual run only appends to its table; anything else that changes the
// table (a run, another target, rows dropped at the limit) replaces it.
bool grewFromModel(const std::vector<RangeEntry>& rows) {
  const SeriesModel& model = plotPanels.stage1Model;
  const Stage1TableMark& mark = plotPanels.stage1Table;
  // For example, a model made from 100 rows and a table now of 130 rows: the generation and
  // dropped count must match, rows[0] must still be the first row and rows[99] the marked last
  // row.
  return model.rows > 0 && rows.size() > model.rows &&
         mark.generation == appState.rangeRowsGeneration &&
         mark.dropped == appState.rangeRowsDropped && sameRow(rows.front(), mark.first) &&
         sameRow(rows[model.rows - 1], mark.last);
}

// An unchanged signature leaves everything as is. A table that grew is extended and any other
// change rebuilds the model; the mark and the signature are taken only after that.
void refreshStage1Model() {
  const uint64_t signature = stage1Signature();
  if (signature == plotPanels.stage1Data) return;
  const std::vector<RangeEntry>& rows = appState.rangeRows;
  if (grewFromModel(rows)) {
    extendStage1Model(plotPanels.stage1Model, rows);
  } else {
    plotPanels.stage1Model = stage1SeriesModel(rows);
  }
  plotPanels.stage1Table = tableMark(rows);
  plotPanels.stage1Data = signature;
}

// Exact comparison: any change in a range, however small, places the points again.
bool sameView(const PlotView& a, const PlotView& b) {
  return a.x.low == b.x.low && a.x.high == b.x.high && a.y.low == b.y.low && a.y.high == b.y.high;
}

bool sameFrame(const PlotFrame& a, const PlotFrame& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Which result the exact stage's points come from: a new "Calcola" changes
// it even when its points reuse the storage of the last ones. Its points
// arrive whole, once per result, so its model is made again each time.
uint64_t exactSignature() {
  if (exactPanel.plotPoints.x.empty()) return 0;
  return mix(mix(1, exactPanel.generation), exactPanel.plotPoints.x.size());
}

void refreshExactModel() {
  const uint64_t signature = exactSignature();
  if (signature == plotPanels.exactData) return;
  plotPanels.exactData = signature;
  plotPanels.exactModel = exactSeriesModel(exactPanel.plotPoints);
}

// Point i of the exact series as a file titles it: its fraction in full,
// made again from the continued fraction.
std::string exactPointTitle(uint32_t i) {
  const ExactFullRow& full = exactFullRow(exactPanel, static_cast<int>(i));
  return full.num + "/" + full.den;
}

// A word's printf format filled in, of any length.
std::string formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
  va_end(again);
  return out;
}

// The hovered row as the tables cut it.
void rowTooltip(const PlacedPoint& point) {
  // Stage 1 points index appState.rangeRows directly; any other point indexes exactPanel.cells.
  if (point.series == ErrorSeries::kStage1) {
    const RangeEntry& row = appState.rangeRows[point.row];
    ImGui::SetTooltip(text(Word::kPlotTipStage1), static_cast<long long>(row.numerator),
                      static_cast<long long>(row.denominator), static_cast<long double>(row.ratio),
                      static_cast<long double>(row.error));
    return;
  }
  const ExactRowCells& cells = exactPanel.cells[point.row];
  const std::string shown =
      formatted(text(Word::kPlotTipExact), shownNumber(cells.num).c_str(),
                shownNumber(cells.den).c_str(), exactKindText(cells).c_str(),
                exactSideText(cells.side), cells.error.c_str(), cells.q2Error.c_str(),
                text(cells.certain ? Word::kPlotYes : Word::kPlotNo));
  ImGui::BeginTooltip();
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  ImGui::EndTooltip();
}

void selectPoint(const PlacedPoint& point, int32_t rowClickCycles) {
  if (point.series == ErrorSeries::kStage1) {
    selectRangeRow(appState, static_cast<int32_t>(point.row), rowClickCycles);
  } else {
    selectExactRow(exactPanel, appState, static_cast<int>(point.row));
  }
}

// Stage 1 marks are small and filled. Exact marks are larger for convergents and filled only when
// certain, else hollow; they read data.exact, so exact points must never be placed without it.
void drawErrorMarks(const ErrorPlotPanel& panel, const ErrorPlotData& data) {
  const ImU32 stage1 = plotColour(kStage1Colour);
  const ImU32 exact = plotColour(kExactColour);
  for (const PlacedPoint& p : panel.points) {
    if (p.series == ErrorSeries::kStage1) {
      drawPlotMark(p.px, p.py, kRadius, stage1, true, p.onFloor);
    } else {
      const bool convergent = data.exact->convergent[p.row] != 0;
      drawPlotMark(p.px, p.py, convergent ? kConvergentRadius : kRadius, exact,
                   data.exact->certain[p.row] != 0, p.onFloor);
    }
  }
}

// kExact, and any value outside the three cases, gives the exact plot's file name.
const char* fileNameOf(SavedPlot plot) {
  switch (plot) {
    case SavedPlot::kError:
      return kErrorPlotFileName;
    case SavedPlot::kConvergence:
      return kConvergencePlotFileName;
    case SavedPlot::kExact:
      break;
  }
  return kExactPlotFileName;
}

void saveButton(SavedPlot plot) {
  if (ImGui::Button(label(Word::kSavePlot))) requestPlotSave(plot);
  // The help text names the file the button will write.
  controlHelp(formatted(text(Word::kHelpSavePlot), fileNameOf(plot)).c_str());
}

std::vector<ImVec2> screenPoints(const std::vector<PlotPixel>& pixels) {
  std::vector<ImVec2> points;
  points.reserve(pixels.size());
  for (const PlotPixel& p : pixels) {
    points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  return points;
}

// Changes with the log's size and storage, with the lock target's storage and size, and with the
// last log row's ratio text.
uint64_t convergenceSignature() {
  uint64_t hash = mix(1, appState.radarLog.size());
  hash = mix(hash, reinterpret_cast<uintptr_t>(appState.radarLog.data()));
  hash = mix(hash, reinterpret_cast<uintptr_t>(appState.lock.target.data()));
  hash = mix(hash, appState.lock.target.size());
  if (!appState.radarLog.empty()) {
    hash = mix(hash, std::hash<std::string>{}(appState.radarLog.back().ratio));
  }
  return hash;
}

void refreshConvergence() {
  ConvergencePanel& panel = plotPanels.convergence;
  const uint64_t signature = convergenceSignature();
  // Nothing to do when the data are unchanged and the view has already been fitted.
  if (signature == panel.fittedData && panel.plot.fitted) return;
  if (signature != panel.fittedData) {
    panel.points =
        lockConvergence(appState.radarLog, appState.lock.target, ConvergenceDigits::kAsTheLock);
  }
  // Unlike the error plot, new data fit the view again even after a zoom or pan; the same data are
  // fitted only after a double-click. Both y ranges are fitted together.
  if (!panel.plot.userMoved || signature != panel.fittedData) {
    const ConvergenceView view = fittedConvergenceView(panel.points);
    panel.plot.view = view.decimals;
    panel.plot.rightRange = view.step;
    panel.plot.userMoved = false;
  }
  panel.plot.fitted = true;
  panel.fittedData = signature;
}

// The words of a saved file, in the window's language.
SvgWords svgWords() {
  SvgWords words;
  words.errorTitle = text(Word::kErrorPlotTitle);
  words.stage1Legend = text(Word::kPlotSvgStage1Legend);
  words.exactLegend = text(Word::kPlotSvgExactLegend);
  words.floorNote = text(Word::kPlotSvgFloorNote);
  words.convergenceTitle = text(Word::kConvergencePlotTitle);
  words.cycle = text(Word::kPlotAxisCycle);
  words.exactDigits = text(Word::kPlotAxisExactDigits);
  words.scissor = text(Word::kPlotAxisScissor);
  return words;
}

bool saveErrorPanel(const ErrorPlotPanel& panel, const char* path) {
  const ErrorPlotData data = errorPlotData(panel);
  SvgPlot plot;
  plot.errors = &data;
  plot.errorView = panel.plot.view;
  // Points get full fraction titles only when the exact series is part of the plot.
  if (data.exact != nullptr) plot.exactTitle = exactPointTitle;
  plot.words = svgWords();
  return savePlotSvg(path, plot);
}

PlotSaveArea areaOf(SavedPlot plot) {
  // Only the exact plot belongs to the exact window; the other two report in the main area.
  return plot == SavedPlot::kExact ? PlotSaveArea::kExact : PlotSaveArea::kMain;
}

PlotSaveMessage& messageOf(PlotSaveArea area) {
  return area == PlotSaveArea::kExact ? plotPanels.exactSave : plotPanels.mainSave;
}

PlotSaveMark currentMark() {
  PlotSaveMark mark;
  mark.starts = appState.actions.starts();
  mark.perpetualGeneration = appState.perpetual.generation;
  mark.exportPath = exportField.path;
  mark.exportNote = exportField.note;
  mark.reportSaved = appState.reportSaved;
  mark.reportError = appState.reportError;
  return mark;
}

// Whether `area` acted since `mark`: the exact window by a job or a new
// folder, the lock area by those, a perpetual start or an export too.
bool actedSince(PlotSaveArea area, const PlotSaveMark& mark) {
  const PlotSaveMark now = currentMark();
  // A start or a new export folder ends the message of either area; the other marks below end only
  // the main area's message.
  if (now.starts != mark.starts || now.exportPath != mark.exportPath) return true;
  if (area == PlotSaveArea::kExact) return false;
  return now.perpetualGeneration != mark.perpetualGeneration ||
         now.exportNote != mark.exportNote || now.reportSaved != mark.reportSaved ||
         now.reportError != mark.reportError;
}

// The system's reason for a failed write, in the window's language.
std::string writeFailure(int error) {
  // Italian uses its own wording of the error number; other languages take strerror, or a generic
  // word when errno was left at 0.
  if (currentLanguage() == Language::kItalian) return italianSystemError(error);
  return error != 0 ? std::strerror(error) : text(Word::kPlotWriteError);
}

// The path as the user will recognise it: absolute, without "." and "..".
std::string shownPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the absolute path cannot be made, the path is shown as given.
  return error ? path : absolute.lexically_normal().string();
}

void saveNow(SavedPlot plot, const std::string& path) {
  // Cleared so that a failure that sets no errno reads as 0 and gets the generic reason. errno is
  // read right after the save, before later calls can change it.
  errno = 0;
  bool saved = false;
  switch (plot) {
    case SavedPlot::kError:
      saved = saveErrorPlot(path.c_str());
      break;
    case SavedPlot::kConvergence:
      saved = saveConvergencePlot(path.c_str());
      break;
    case SavedPlot::kExact:
      saved = saveExactPlot(path.c_str());
      break;
  }
  const int error = errno;
  PlotSaveMessage& message = messageOf(areaOf(plot));
  message.plot = plot;
  message.path = shownPath(path);
  message.kind = saved ? PlotSaveMessage::Kind::kSaved : PlotSaveMessage::Kind::kFailed;
  message.reason = saved ? std::string() : writeFailure(error);
  // The mark is taken after the save, so the save's own effects do not count as a later action.
  message.mark = currentMark();
}

}  // namespace

void drawPlotToggle(const char* label, bool& shown) {
  ImGui::Checkbox(label, &shown);
}

bool stage1AndExactShareTarget() {
  // No result, a result given by expression, or errors in a unit other than absolute, all keep the
  // two series apart; otherwise the normalised target texts decide.
  if (!exactPanel.result.has_value() || exactPanel.result->expression.has_value()) return false;
  // Errors in another unit are not Stage 1's absolute ones.
  if (exactPanel.summary.errorUnit != ErrorUnit::kAbs) return false;
  return normalizeTargetText(exactPanel.computedTarget) ==
         normalizeTargetText(appState.rangeRowsTarget);
}

ErrorPlotData errorPlotData(const ErrorPlotPanel& panel) {
  refreshExactModel();
  refreshStage1Model();
  // Each plot shows its own series, and the other's only when both are of
  // one target: pi's exact rows among the rows of 3.14159 would read as
  // rows of one list.
  const bool exactWindow = &panel == &plotPanels.exact;
  const bool shared = stage1AndExactShareTarget();
  ErrorPlotData data;
  // The main panel always shows Stage 1 rows when there are any, and the exact window always shows
  // its exact points; each shows the other series only when the targets are shared. The pointers
  // stay good only while the rows and points do, so the data are made again each frame.
  if (!appState.rangeRows.empty() && (!exactWindow || shared)) {
    data.stage1 = &appState.rangeRows;
    data.stage1Model = &plotPanels.stage1Model;
    data.hasTarget = log10OfStage1Target(appState.rangeRowsTarget, data.log10Target);
  }
  if (!exactPanel.plotPoints.x.empty() && (exactWindow || shared)) {
    data.exact = &exactPanel.plotPoints;
    data.exactModel = &plotPanels.exactModel;
    data.unitAxisTitle = exactErrorAxisTitle(exactPanel.summary.errorUnit);
  }
  return data;
}

void drawErrorPlot(ErrorPlotPanel& panel, const char* id, const ImVec2& size,
                   int32_t rowClickCycles) {
  ImGui::BeginGroup();
  ImGui::TextColored(kTextAmber, "%s", text(Word::kErrorPlotTitle));
  ImGui::SameLine(0, 12);
  saveButton(&panel == &plotPanels.exact ? SavedPlot::kExact : SavedPlot::kError);
  const ErrorPlotData data = errorPlotData(panel);
  const uint64_t signature = errorDataSignature(data);
  // The view is fitted when it was never fitted or after a double-click, and on new data only if
  // the user has not zoomed or panned.
  if (!panel.plot.fitted || (!panel.plot.userMoved && signature != panel.fittedData)) {
    panel.plot.view = fittedErrorView(data);
    panel.plot.userMoved = false;
    panel.plot.fitted = true;
    panel.fittedData = signature;
  }
  LogPlotAxes axes;
  axes.xTitle = "q";
  axes.yTitle = data.unitAxisTitle != nullptr ? data.unitAxisTitle : "|p/q - t|";
  LogPlotMouse mouse;
  // beginLogPlot applies this frame's mouse to panel.plot, so everything below uses the moved
  // view.
  const PlotFrame frame = beginLogPlot(id, size, panel.plot, axes, mouse);
  const std::vector<ReferenceLine> lines = referenceLines(data);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Reference lines go down before the marks, so the marks sit on top.
    drawPlotReferenceLine(frame, panel.plot.view, lines[i].slope, lines[i].intercept,
                          plotColour(kReferenceColours[i], 0.8f));
  }
  // Placing points is redone only when the data, the view or the frame changed since the last
  // placement; otherwise the cached pixels are reused.
  if (signature != panel.placedData || !sameView(panel.plot.view, panel.placedView) ||
      !sameFrame(frame, panel.placedFrame)) {
    panel.points.clear();
    placeVisibleErrorPoints(data, panel.plot.view, frame, panel.points);
    panel.placedData = signature;
    panel.placedView = panel.plot.view;
    panel.placedFrame = frame;
  }
  drawErrorMarks(panel, data);
  int legend = 0;
  // Legend lines count down from the top: the reference lines first, then each series shown.
  for (size_t i = 0; i < lines.size(); ++i) {
    drawPlotLegend(frame, legend++, lines[i].plainLabel, plotColour(kReferenceColours[i]));
  }
  if (data.stage1 != nullptr)
    drawPlotLegend(frame, legend++, text(Word::kPlotLegendStage1), plotColour(kStage1Colour));
  if (data.exact != nullptr) {
    drawPlotLegend(frame, legend++, text(Word::kPlotLegendExact), plotColour(kExactColour));
  }
  // -1 when the pointer is off the plot or near no point within the hover radius.
  panel.hovered = mouse.hovered ? hitTest(panel.points, mouse.x, mouse.y, kHoverRadius) : -1;
  endLogPlot();
  ImGui::EndGroup();
  // The tooltip and the selection come after the child region ends.
  if (panel.hovered < 0) return;
  const PlacedPoint point = panel.points[static_cast<size_t>(panel.hovered)];
  rowTooltip(point);
  if (mouse.clicked) selectPoint(point, rowClickCycles);
}

void drawConvergencePlot(const ImVec2& size) {
  ConvergencePanel& panel = plotPanels.convergence;
  refreshConvergence();
  ImGui::TextColored(kTextGreen, "%s", text(Word::kConvergencePlotTitle));
  ImGui::SameLine(0, 12);
  saveButton(SavedPlot::kConvergence);
  LogPlotAxes axes;
  // Both main axes are linear; only the right axis, with its own range, is logarithmic.
  axes.logX = false;
  axes.logY = false;
  axes.xTitle = text(Word::kPlotAxisCycle);
  axes.yTitle = text(Word::kPlotAxisExactDigits);
  axes.rightTitle = text(Word::kPlotAxisScissor);
  axes.rightColour = kStepColour;
  LogPlotMouse mouse;
  const PlotFrame frame = beginLogPlot("##convergenza", size, panel.plot, axes, mouse);
  panel.frame = frame;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImU32 decimalsColour = plotColour(kDecimalsColour);
  const ImU32 stepColour = plotColour(kStepColour);
  // The log holds a few dozen rows: all are drawn.
  const ConvergencePixels pixels =
      placeConvergence(panel.points, {panel.plot.view, panel.plot.rightRange}, frame);
  const std::vector<ImVec2> decimals = screenPoints(pixels.decimals);
  const std::vector<ImVec2> steps = screenPoints(pixels.steps);
  // The step line goes down first, so the decimals line and its dots are drawn over it.
  draw->AddPolyline(steps.data(), static_cast<int>(steps.size()), stepColour, 0, 1.5f);
  draw->AddPolyline(decimals.data(), static_cast<int>(decimals.size()), decimalsColour, 0, 1.5f);
  int hovered = -1;
  float best = kHoverRadius * kHoverRadius;
  for (size_t i = 0; i < decimals.size(); ++i) {
    draw->AddCircleFilled(decimals[i], kRadius, decimalsColour, 8);
    const float dx = decimals[i].x - mouse.x;
    const float dy = decimals[i].y - mouse.y;
    // best shrinks with each hit, so the nearest decimals point within the hover radius wins; step
    // points are never hovered.
    if (mouse.hovered && dx * dx + dy * dy <= best) {
      best = dx * dx + dy * dy;
      hovered = static_cast<int>(i);
    }
  }
  endLogPlot();
  if (hovered < 0) return;
  const ConvergencePoint& p = panel.points[static_cast<size_t>(hovered)];
  // The step appears in the tooltip only when the point has one and it is finite.
  if (p.hasStep && std::isfinite(p.log10Step)) {
    ImGui::SetTooltip(text(Word::kPlotTipCycleStep), p.cycle, p.exactDecimals, p.log10Step);
  } else {
    ImGui::SetTooltip(text(Word::kPlotTipCycle), p.cycle, p.exactDecimals);
  }
  // Only the row index is stored here.
  if (mouse.clicked) panel.scrollToRow = hovered;
}

bool saveErrorPlot(const char* path) {
  return saveErrorPanel(plotPanels.main, path);
}

bool saveExactPlot(const char* path) {
  return saveErrorPanel(plotPanels.exact, path);
}

bool saveConvergencePlot(const char* path) {
  // Refreshed first, so that a save without a drawn frame still has current points and a fitted
  // view.
  refreshConvergence();
  SvgPlot plot;
  plot.convergence = &plotPanels.convergence.points;
  plot.radarLog = &appState.radarLog;
  plot.convergenceView = {plotPanels.convergence.plot.view, plotPanels.convergence.plot.rightRange};
  plot.words = svgWords();
  return savePlotSvg(path, plot);
}

std::string plotFilePath(const char* fileName) {
  // Plots go into the export path's folder; a path with no folder part leaves a bare file name, so
  // "x.csv" gives just the plot's file name.
  const std::filesystem::path folder = std::filesystem::path(exportField.path).parent_path();
  return (folder / fileName).string();
}

void requestPlotSave(SavedPlot plot) {
  const PlotSaveArea area = areaOf(plot);
  if (area == PlotSaveArea::kMain) {
    // An action of the lock area ends the export's message, as an export
    // ends this one.
    exportField.note = LockNote::kNone;
    appState.reportSaved = false;
    appState.reportError.clear();
    appState.reportErrno = 0;
  }
  const std::string path = plotFilePath(fileNameOf(plot));
  std::error_code error;
  // The error_code form keeps a failure to read the status from throwing.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A file in the way asks first; a folder there cannot be replaced, and
  // the save says so.
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    PlotSaveMessage& message = messageOf(area);
    message.kind = PlotSaveMessage::Kind::kReplacePrompt;
    message.plot = plot;
    message.path = shownPath(path);
    message.reason.clear();
    message.mark = currentMark();
    return;
  }
  saveNow(plot, path);
}

void endPlotSaveMessage(PlotSaveArea area) {
  // A message reset to kNone draws nothing.
  messageOf(area) = PlotSaveMessage{};
}

void drawPlotSaveMessage(MessageLine& line, PlotSaveArea area) {
  PlotSaveMessage& message = messageOf(area);
  if (message.kind == PlotSaveMessage::Kind::kNone) return;
  // Checked before drawing, so the message disappears in the first frame after the area acts.
  if (actedSince(area, message.mark)) {
    endPlotSaveMessage(area);
    return;
  }
  switch (message.kind) {
    case PlotSaveMessage::Kind::kReplacePrompt: {
      // The buttons before the path, so that a long path cut at the edge
      // never hides them.
      const std::string path = message.path;
      line.text(kTextAmber, text(Word::kPlotFileExists));
      // A scope for the two buttons' IDs, kept apart from other controls with the same labels in
      // this window.
      ImGui::PushID("SalvaGrafico");
      if (line.button(label(Word::kPlotReplace), text(Word::kHelpPlotReplace))) {
        saveNow(message.plot, plotFilePath(fileNameOf(message.plot)));
      }
      if (line.button(label(Word::kPlotKeep), text(Word::kHelpPlotKeep))) {
        endPlotSaveMessage(area);
      }
      ImGui::PopID();
      line.text(kTextAmber, path);
      break;
    }
    case PlotSaveMessage::Kind::kSaved:
      line.text(kTextGreen, std::string(text(Word::kPlotSavedIn)) + message.path);
      break;
    case PlotSaveMessage::Kind::kFailed:
      line.text(kTextRed, std::string(text(Word::kPlotNotSaved)) + message.reason);
      break;
    case PlotSaveMessage::Kind::kNone:
      break;
  }
}
