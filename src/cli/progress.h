#pragma once

#include <chrono>
#include <cstddef>

#include "stage2/radar.h"

// The Stage 2 progress line on a terminal: "\r" and the current cycle,
// redrawn at most every 100 ms, erased when the run ends. Off when the
// descriptor is not a terminal, so that logs and pipes stay clean.
struct ProgressLine {
  int fd = -1;
  bool enabled = false;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastDraw;
  bool drawn = false;
  size_t width = 0;  // characters of the line on screen
};

ProgressLine openProgressLine(int fd);

// The callback for runRadar; a null report when the line is off.
RadarProgress progressCallback(ProgressLine& line);

// Erases the line if anything was drawn.
void clearProgressLine(ProgressLine& line);
