#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simultaneous/simultaneous_scan.h"

// The items of a list, split at `separator` outside parentheses (log(x, b)
// holds a comma) and trimmed of blanks. An empty item stays, empty, so that
// "1;;2" can be refused.
std::vector<std::string> splitTargetList(std::string_view text, char separator);

// The targets of an equal temperament: log base `period` of each ratio, as
// an expression; a ratio or period that is not above 0 (or a period of 1) is
// refused with `error` set.
bool edoTargetExpressions(const std::vector<std::string>& ratios, const std::string& period,
                          std::vector<std::string>& expressions, std::string& error);

// 1200 log2(period): the cents of one period.
double centsPerPeriod(const std::string& period);

struct SimultaneousRequest {
  std::vector<std::string> targets;  // expressions (a decimal is one)
  std::vector<std::string> weights;  // empty: every weight 1
  SimultaneousMeasure measure = SimultaneousMeasure::kError;
  uint64_t maxDen = 1;
  long capDigits = 100000;  // --max-precision
  unsigned threads = 2;
};

// The rows of the request. Rational targets are exact; any other is enclosed
// in an Arb ball, and the precision doubles until the list is certified or
// the cap is reached (then it is given uncertified). False, with `error` set
// to one line, for a bad target or weight.
bool solveSimultaneous(const SimultaneousRequest& request, SimultaneousResult& result,
                       std::string& error);
