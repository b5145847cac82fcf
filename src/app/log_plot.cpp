/*
 * Draws a small pan-and-zoom plot widget with ImDrawList. beginLogPlot reserves a child region
 * with an invisible button as the mouse target and computes the frame inside fixed margins. It
 * then applies this frame's wheel zoom, drag pan and double-click reset to the caller's
 * LogPlotState, paints the background, grid, tick labels and titles, and clips drawing to the
 * frame. The caller draws with drawPlotMark, drawPlotReferenceLine and drawPlotLegend in between,
 * and endLogPlot must follow to pop the clip and end the child. An optional right axis keeps its
 * own y range in state.rightRange, moved together with the main view and always labelled
 * logarithmically.
 */
#include "app/log_plot.h"

#include <cmath>
#include <cstdio>

namespace {

// The left margin holds the y tick labels; the right one grows from 12 to 54 pixels only when a
// right axis needs room for its labels.
constexpr float kLeftMargin = 58.0f;
constexpr float kRightMargin = 12.0f;
constexpr float kRightAxisMargin = 54.0f;
constexpr float kTopMargin = 22.0f;
constexpr float kBottomMargin = 34.0f;
// Each wheel notch gives a factor of 0.85 raised to the wheel amount: +1 gives 0.85, -2 gives
// about 1.384.
constexpr double kZoomPerWheelStep = 0.85;

const ImU32 kFrameColour = IM_COL32(130, 130, 140, 255);
const ImU32 kGridColour = IM_COL32(255, 255, 255, 22);
const ImU32 kLabelColour = IM_COL32(190, 190, 190, 255);

// On a logarithmic axis a tick is an exponent in axis units, so it is rounded to the nearest
// integer and written as a power of ten: 2.9999 gives "1e3". A linear tick uses %g.
void tickLabel(double tick, bool logarithmic, char (&label)[32]) {
  if (logarithmic) {
    std::snprintf(label, sizeof(label), "1e%lld", static_cast<long long>(std::llround(tick)));
  } else {
    std::snprintf(label, sizeof(label), "%g", tick);
  }
}

// The tick count asked of axisTicks follows the frame's size, one per 70 pixels across and one per
// 40 down, never fewer than 2: a frame 700 wide asks for 10 x ticks.
void drawTicks(ImDrawList* draw, const PlotFrame& f, const PlotView& view, const LogPlotAxes& axes,
               const LogPlotState& state) {
  char label[32];
  const float width = static_cast<float>(f.right - f.left);
  const float height = static_cast<float>(f.bottom - f.top);
  for (const double tick :
       axisTicks(view.x, axes.logX, std::max(2, static_cast<int>(width / 70)))) {
    const float px = static_cast<float>(pixelOfX(view, f, tick));
    draw->AddLine(ImVec2(px, static_cast<float>(f.top)), ImVec2(px, static_cast<float>(f.bottom)),
                  kGridColour);
    tickLabel(tick, axes.logX, label);
    const float w = ImGui::CalcTextSize(label).x;
    // Centred under its grid line, 3 pixels below the frame.
    draw->AddText(ImVec2(px - w / 2, static_cast<float>(f.bottom) + 3), kLabelColour, label);
  }
  for (const double tick :
       axisTicks(view.y, axes.logY, std::max(2, static_cast<int>(height / 40)))) {
    const float py = static_cast<float>(pixelOfY(view, f, tick));
    draw->AddLine(ImVec2(static_cast<float>(f.left), py), ImVec2(static_cast<float>(f.right), py),
                  kGridColour);
    tickLabel(tick, axes.logY, label);
    const float w = ImGui::CalcTextSize(label).x;
    // Right-aligned 4 pixels left of the frame and raised 7 pixels to sit level with its grid
    // line.
    draw->AddText(ImVec2(static_cast<float>(f.left) - w - 4, py - 7), kLabelColour, label);
  }
  if (axes.rightTitle != nullptr) {
    // A view with the shared x range and the right range as y, so that pixelOfY places the right
    // axis's ticks with the same mapping.
    const PlotView right{view.x, state.rightRange};
    const ImU32 colour = plotColour(axes.rightColour);
    // The right axis gets labels only, with no grid lines, and is always logarithmic.
    for (const double tick : axisTicks(right.y, true, std::max(2, static_cast<int>(height / 40)))) {
      const float py = static_cast<float>(pixelOfY(right, f, tick));
      tickLabel(tick, true, label);
      draw->AddText(ImVec2(static_cast<float>(f.right) + 4, py - 7), colour, label);
    }
    draw->AddText(ImVec2(static_cast<float>(f.right) + 4, static_cast<float>(f.top) - 21), colour,
                  axes.rightTitle);
  }
  const float w = ImGui::CalcTextSize(axes.xTitle).x;
  draw->AddText(ImVec2(static_cast<float>(f.right) - w, static_cast<float>(f.bottom) + 17),
                kLabelColour, axes.xTitle);
  draw->AddText(
      ImVec2(static_cast<float>(f.left) - kLeftMargin + 4, static_cast<float>(f.top) - 21),
      kLabelColour, axes.yTitle);
}

// Wheel, drag and double-click over the frame, applied to the view.
void applyMouse(LogPlotState& state, const PlotFrame& f, LogPlotMouse& mouse) {
  const ImGuiIO& io = ImGui::GetIO();
  // IsItemHovered and IsItemActive refer to the last item submitted, the invisible button of
  // beginLogPlot, so this must run right after it.
  mouse.hovered = ImGui::IsItemHovered();
  mouse.x = io.MousePos.x;
  mouse.y = io.MousePos.y;
  if (mouse.hovered && io.MouseWheel != 0.0f) {
    const double factor = std::pow(kZoomPerWheelStep, io.MouseWheel);
    // The right range is zoomed about the same pointer with the x range from before this zoom, so
    // it must be worked out before state.view is overwritten.
    const PlotRange rightBefore = state.rightRange;
    const PlotView right = zoomedView({state.view.x, rightBefore}, f, mouse.x, mouse.y, factor);
    state.view = zoomedView(state.view, f, mouse.x, mouse.y, factor);
    state.rightRange = right.y;
    state.userMoved = true;
  }
  if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
    // Panned from the old view for the same reason, so both y ranges move by the same pixel delta.
    const PlotView right =
        pannedView({state.view.x, state.rightRange}, f, io.MouseDelta.x, io.MouseDelta.y);
    state.view = pannedView(state.view, f, io.MouseDelta.x, io.MouseDelta.y);
    state.rightRange = right.y;
    state.userMoved = true;
  }
  // Clearing both flags makes the caller fit the view again on its next pass.
  if (mouse.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
    state.userMoved = false;
    state.fitted = false;
  }
  // A click is a release whose drag never went past the drag threshold; the threshold is squared
  // because MouseDragMaxDistanceSqr is squared.
  const float dragLimit = io.MouseDragThreshold * io.MouseDragThreshold;
  mouse.clicked = mouse.hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Left) &&
                  io.MouseDragMaxDistanceSqr[ImGuiMouseButton_Left] < dragLimit;
}

}  // namespace

// Alpha runs from 0 to 1 and is scaled and truncated to 0 to 255: 0.5 gives 127.
ImU32 plotColour(PlotColour colour, float alpha) {
  return IM_COL32(colour.r, colour.g, colour.b, static_cast<int>(alpha * 255.0f));
}

PlotFrame beginLogPlot(const char* id, const ImVec2& size, LogPlotState& state,
                       const LogPlotAxes& axes, LogPlotMouse& mouse) {
  // The region scrolls by one pixel: Dear ImGui 1.86 hands the wheel to the
  // innermost window that can scroll, so this keeps it from the window
  // around the plot; the scroll is put back every frame.
  ImGui::BeginChild(id, size, false, ImGuiWindowFlags_NoScrollbar);
  ImGui::SetScrollY(0.0f);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 area = ImGui::GetContentRegionAvail();
  // The size is clamped to at least one pixel, so an empty region still yields a button.
  ImGui::InvisibleButton("##area", ImVec2(std::max(area.x, 1.0f), std::max(area.y, 1.0f) + 1.0f));
  const float right = axes.rightTitle != nullptr ? kRightAxisMargin : kRightMargin;
  // The right and bottom edges never come closer than 10 pixels past the left and top margins. For
  // example, an area 300 wide with no right axis puts the frame from origin+58 to origin+288.
  const PlotFrame f{origin.x + kLeftMargin, origin.y + kTopMargin,
                    origin.x + std::max(area.x - right, kLeftMargin + 10.0f),
                    origin.y + std::max(area.y - kBottomMargin, kTopMargin + 10.0f)};
  // The mouse is applied before anything is drawn, so this frame's ticks already show the zoom or
  // pan.
  applyMouse(state, f, mouse);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 min(static_cast<float>(f.left), static_cast<float>(f.top));
  const ImVec2 max(static_cast<float>(f.right), static_cast<float>(f.bottom));
  draw->AddRectFilled(min, max, IM_COL32(20, 20, 26, 255));
  // The grid goes over the background and under the border.
  drawTicks(draw, f, state.view, axes, state);
  draw->AddRect(min, max, kFrameColour);
  // Pushed with intersection, so the caller's marks outside the frame are cut off until endLogPlot
  // pops it.
  draw->PushClipRect(min, max, true);
  return f;
}

void endLogPlot() {
  ImGui::GetWindowDrawList()->PopClipRect();
  ImGui::EndChild();
}

// The line is evaluated at the view's two x ends in axis units and joined across the frame; it is
// skipped when its screen length is zero or not finite. The dash count is the length over 10 plus
// one, capped at 400, each dash 6 pixels long and cut at the far end: a length of 205 gives 21
// dashes, 9.76 pixels apart.
void drawPlotReferenceLine(const PlotFrame& f, const PlotView& view, double slope, double intercept,
                           ImU32 colour) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // Dashes of 6 pixels with gaps of 4, along the line's length on screen.
  const double x0 = view.x.low;
  const double x1 = view.x.high;
  const ImVec2 a(static_cast<float>(f.left),
                 static_cast<float>(pixelOfY(view, f, slope * x0 + intercept)));
  const ImVec2 b(static_cast<float>(f.right),
                 static_cast<float>(pixelOfY(view, f, slope * x1 + intercept)));
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  const int dashes = std::min(400, static_cast<int>(length / 10.0f) + 1);
  const float step = length / static_cast<float>(dashes);
  for (int i = 0; i < dashes; ++i) {
    const float t0 = step * static_cast<float>(i) / length;
    const float t1 = std::min(1.0f, (step * static_cast<float>(i) + 6.0f) / length);
    draw->AddLine(ImVec2(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0),
                  ImVec2(a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1), colour, 1.0f);
  }
}

// The circles use 8 segments. On the floor a red ring 2 pixels wider is added, with a filled
// triangle above the mark whose tip points down at it.
void drawPlotMark(float px, float py, float radius, ImU32 colour, bool filled, bool onFloor) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 centre(px, py);
  if (filled) {
    draw->AddCircleFilled(centre, radius, colour, 8);
  } else {
    draw->AddCircle(centre, radius, colour, 8, 1.2f);
  }
  if (onFloor) {
    const ImU32 red = plotColour(kFloorColour);
    draw->AddCircle(centre, radius + 2.0f, red, 10, 1.5f);
    draw->AddTriangleFilled(ImVec2(px, py - radius - 3.0f), ImVec2(px - 4.0f, py - radius - 10.0f),
                            ImVec2(px + 4.0f, py - radius - 10.0f), red);
  }
}

void drawPlotLegend(const PlotFrame& f, int line, const char* text, ImU32 colour) {
  const float w = ImGui::CalcTextSize(text).x;
  ImGui::GetWindowDrawList()->AddText(
      ImVec2(static_cast<float>(f.right) - w - 6, static_cast<float>(f.top) + 4 + 15.0f * line),
      colour, text);
}
