#include "pipeline/stage1_scan.h"

#include <cmath>

bool testDenominator(Stage1Search& search, int64_t q, RangeEntry& row) {
  // llround leaves out-of-range and non-finite products unspecified but
  // defined; the candidate is then judged by the same rules.
  const long long p = std::llround(static_cast<double>(q) * search.target);
  if (p == 0 && search.target != 0.0) return false;
  const double ratio = static_cast<double>(p) / static_cast<double>(q);
  const double error = std::fabs(ratio - search.target);
  if (!(error < search.best)) return false;
  search.best = error;
  if (!(error <= search.threshold)) return false;
  row = RangeEntry{p, q, ratio, error};
  return true;
}

std::vector<RangeEntry> scanBestApproximations(double target, int32_t bound, double threshold) {
  std::vector<RangeEntry> rows;
  Stage1Search search{target, threshold};
  RangeEntry row;
  for (int64_t q = 1; q <= bound; ++q) {
    if (testDenominator(search, q, row)) rows.push_back(row);
  }
  return rows;
}
