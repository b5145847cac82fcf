#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/action_worker.h"
#include "stage1/perpetual_range.h"
#include "stage1/range_entry.h"
#include "stage2/radar.h"

inline constexpr size_t kTargetTextSize = 8192;
inline constexpr size_t kFractionTextSize = 512;

// The initial target: pi with 120 decimals.
inline constexpr char kInitialTargetText[] =
    "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534"
    "2117067982148086513282306647";

// Every input, every result and the worker's shared state of one session.
// The window program holds exactly one, with static storage duration;
// velmora-cli holds one for its run. Fields in declaration order, so that
// `perpetual` (which stops and joins its worker) is destroyed before `rangeRows`.
struct AppState {
  char targetText[kTargetTextSize] = {};
  char numText[kFractionTextSize] = "1";
  char denText[kFractionTextSize] = "1";
  int32_t maxDen = 100000;
  float rangeThreshold = 0.05f;
  int32_t selectedRow = -1;
  int32_t constantDigits = 1000;
  int32_t handCycles = 80;
  int32_t scissorDivisor = 10;
  bool reportSaved = false;
  std::vector<RangeEntry> rangeRows;
  PerpetualRange perpetual;
  LockResult lock;
  std::vector<RadarStep> radarLog;
  // The PerpetualRange::generation whose rows rangeRows last received from the
  // frame sync, 0 when the rows came from elsewhere (a full pipeline run).
  uint64_t rangeRowsGeneration = 0;
  // Why the last export failed (the system's text for its error); empty after
  // a successful export, and cleared wherever reportSaved is.
  std::string reportError;
  // Rows left out before the first of rangeRows, which keeps the last
  // kMaxRangeRows of a longer list; shown in the table title and the report.
  uint64_t rangeRowsDropped = 0;
  // The target text as typed when the lock was computed.
  std::string lockTargetText;
  // The target text as typed when Stage 1's rows were computed (by the full
  // pipeline, or by the perpetual range from its start): "Solo Mano" moves
  // the lock to another target and leaves the rows where they were.
  std::string rangeRowsTarget;
  // The error number of the last failed export (0 when none), for a reason
  // in the window's language.
  int reportErrno = 0;
  // The window's long actions, one at a time, off its thread. Last, so that
  // a job still running is cancelled and joined before anything else goes.
  ActionWorker actions;

  AppState();
};
