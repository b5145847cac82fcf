#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact_output/exact_output.h"
#include "simultaneous/simultaneous_scan.h"

// What the output says besides the rows.
struct SimultaneousHeading {
  std::vector<std::string> targets;  // as given
  std::vector<std::string> weights;  // as given, "1" when none were
  SimultaneousMeasure measure = SimultaneousMeasure::kError;
  uint64_t maxRows = 0;  // 0: every row
  // Equal temperaments: the cents of one step's fraction of the period,
  // 1200 log2(P), when each row also tells its errors in cents and steps.
  std::optional<double> centsPerUnit;
};

// "%.6e" cut toward zero, never rounded: "-1.234567e-05".
std::string cutScientificText(const fmpq* v);

// text: a heading and an aligned table; csv:
// den;num_1..num_d;measure;error_1..error_d[;cents_1..;steps_1..];certain;
// json: targets, weights, measure, rows, certified. With maxRows the last
// rows are kept.
std::string formatSimultaneous(const SimultaneousResult& result, const SimultaneousHeading& heading,
                               ExactFormat format);
