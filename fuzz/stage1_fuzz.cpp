// Stage 1 on arbitrary doubles (NaN, infinities, subnormals, huge values) and
// small bounds: denominators rise, errors fall, every error within the
// threshold; and the rows, cut into chunks of any length, and of each kernel
// from any starting best, are those of the plain loop.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "oracles/plain_stage1_loop.h"
#include "stage1/stage1_kernel.h"
#include "stage1/stage1_scan.h"

namespace {

// Aborting ends the run with a crash, so libFuzzer keeps the input that broke a check.
void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const double target = input.ConsumeFloatingPoint<double>();
  const float threshold = input.ConsumeFloatingPoint<float>();
  // The range reaches below 1 so that the no-denominator case checked further down is also fed.
  const int32_t bound = input.ConsumeIntegralInRange<int32_t>(-5, 3000);
  const int64_t chunkLength = input.ConsumeIntegralInRange<int64_t>(1, 4000);
  const double startingBest = input.ConsumeFloatingPoint<double>();
  // The float threshold is widened once, so the scan, the plain loop and every kernel compare
  // errors against the same double.
  const double widened = static_cast<double>(threshold);

  // The scan is cut into chunks of chunkLength denominators; a length of 1..4000 falls both below
  // and above the bound.
  const std::vector<RangeEntry> rows =
      scanBestApproximations(target, bound, widened, nullptr, Stage1ScanPlan{chunkLength, 1});
  if (!sameRows(rows, plainStage1Loop(target, bound, widened)))
    fail("rows differ from the plain loop");
  // The kernels are driven only over a non-empty range and from a positive starting best, and each
  // must match the plain loop started from that same best.
  if (bound >= 1 && startingBest > 0.0) {
    double plainBest = startingBest;
    const auto expected = plainStage1Loop(target, 1, bound, widened, plainBest);
    std::vector<int64_t (*)(Stage1Search&, int64_t, int64_t, std::vector<RangeEntry>&)> kernels = {
        scanDenominatorsPortable};
#if VELMORA_AVX2_KERNEL
    // The AVX2 kernel joins only when it is compiled in and the running machine can use it.
    if (avx2KernelUsable()) kernels.push_back(scanDenominatorsAvx2);
#endif
    for (auto kernel : kernels) {
      // Each kernel gets a fresh search from startingBest, so one kernel's final best never
      // becomes another's start.
      Stage1Search search{target, widened, startingBest};
      std::vector<RangeEntry> found;
      kernel(search, 1, bound, found);
      if (!sameRows(found, expected) || search.best != plainBest) fail("a kernel differs");
    }
  }
  if (bound < 1 && !rows.empty()) fail("rows without denominators");
  for (size_t i = 0; i < rows.size(); ++i) {
    const RangeEntry& row = rows[i];
    if (row.denominator < 1 || row.denominator > bound) fail("denominator outside 1..bound");
    // The negated test also fails on a NaN error, which a plain error > widened would let through.
    if (!(row.error <= widened)) fail("error above the threshold");
    if (row.numerator == 0 && target != 0.0) fail("zero numerator for a non-zero target");
    // Negated comparisons again, so equal neighbours or NaN values fail: denominators must rise
    // strictly, errors fall strictly.
    if (i > 0 && !(row.denominator > rows[i - 1].denominator)) fail("denominators do not rise");
    if (i > 0 && !(row.error < rows[i - 1].error)) fail("errors do not fall");
  }
  return 0;
}
