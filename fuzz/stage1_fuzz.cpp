// Stage 1 on arbitrary doubles (NaN, infinities, subnormals, huge values) and
// small bounds: denominators rise, errors fall, every error within the threshold.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "pipeline/stage1_scan.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const double target = input.ConsumeFloatingPoint<double>();
  const float threshold = input.ConsumeFloatingPoint<float>();
  const int32_t bound = input.ConsumeIntegralInRange<int32_t>(-5, 3000);
  const double widened = static_cast<double>(threshold);

  const std::vector<RangeEntry> rows = scanBestApproximations(target, bound, widened);
  if (bound < 1 && !rows.empty()) fail("rows without denominators");
  for (size_t i = 0; i < rows.size(); ++i) {
    const RangeEntry& row = rows[i];
    if (row.denominator < 1 || row.denominator > bound) fail("denominator outside 1..bound");
    if (!(row.error <= widened)) fail("error above the threshold");
    if (row.numerator == 0 && target != 0.0) fail("zero numerator for a non-zero target");
    if (i > 0 && !(row.denominator > rows[i - 1].denominator)) fail("denominators do not rise");
    if (i > 0 && !(row.error < rows[i - 1].error)) fail("errors do not fall");
  }
  return 0;
}
