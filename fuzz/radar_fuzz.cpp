// Stage 2 on three short texts with a few cycles asked for and a divisor from
// -3 to 1000 (below 2 it runs as 2): no crash, the log and lock texts have the
// forms their rules give, and they equal those of the plain GMP search.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/radar_gmp_reference.h"
#include "stage2/radar.h"
#include "target_text/target_text.h"

namespace {

// Prints the failed check and aborts, so the fuzzer keeps the input.
void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// "-"?, digits (no leading zero unless alone), ".", exactly `decimals` digits.
void checkFixedText(const std::string& text, size_t decimals) {
  // An empty text starts at 0 and then fails the integer-part check.
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == start || i >= text.size() || text[i] != '.') fail("integer part");
  // More than one integer digit may not start with 0, so "0.5" passes and "05.5" fails.
  if (i - start > 1 && text[start] == '0') fail("leading zero");
  if (text.size() - i - 1 != decimals) fail("decimal count");
  for (size_t j = i + 1; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') fail("fraction digit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The range includes values below 2. The GMP reference is called with max(divisor, 2).
  const int32_t divisor = input.ConsumeIntegralInRange<int32_t>(-3, 1000);
  const std::string target = input.ConsumeRandomLengthString(24);
  const std::string numerator = input.ConsumeRandomLengthString(24);
  const std::string denominator = input.ConsumeRandomLengthString(24);

  // The "x" values stay unless runRadar writes over them, and checkFixedText rejects "x".
  std::string lockNumerator = "x", lockDenominator = "x", lockRatio = "x", lockTarget = "x";
  // The log starts with three placeholder rows, so its size only matches if runRadar replaces its
  // contents.
  std::vector<RadarStep> log(3);
  runRadar(target, numerator, denominator, 3, divisor, lockNumerator, lockDenominator, lockRatio,
           lockTarget, log);

  // d counts every character after the first '.' or ',', digits or not.
  const size_t separator = target.find_first_of(".,");
  const int32_t d =
      separator == std::string::npos ? 0 : static_cast<int32_t>(target.size() - separator - 1);
  // d * -1.15 is never positive, so cycles is at least 20. For d = 10 the cast of -11.5 gives -11,
  // so cycles is 31.
  const int32_t cycles = std::max(3, 20 - static_cast<int32_t>(static_cast<double>(d) * -1.15));
  // The interval is 1 until cycles reaches 60. At 60 it becomes 2.
  const int32_t interval = std::max(1, cycles / 30);
  // Log values carry at least 65 decimals, and lock values at least 150.
  const size_t logDecimals = static_cast<size_t>(std::max(d, 65));
  const size_t lockDecimals = static_cast<size_t>(std::max(d, 150));

  std::vector<int32_t> expectedCycles;
  for (int32_t j = 1; j <= cycles; ++j) {
    // Cycles 1 to 8, every interval-th cycle and the last are logged. With 60 cycles and an
    // interval of 2, the log holds 1 to 8, then 10, 12, and so on up to 60.
    if (j <= 8 || j % interval == 0 || j == cycles) expectedCycles.push_back(j);
  }
  if (log.size() != expectedCycles.size()) fail("log row count");
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].cycle != expectedCycles[i]) fail("log cycle");
    checkFixedText(log[i].numerator, logDecimals);
    checkFixedText(log[i].denominator, logDecimals);
    checkFixedText(log[i].ratio, logDecimals);
    // Step texts carry d + 50 decimals, or 300 when that is more.
    checkFixedText(log[i].numeratorStep, static_cast<size_t>(std::max(d + 50, 300)));
    checkFixedText(log[i].denominatorStep, static_cast<size_t>(std::max(d + 50, 300)));
  }
  checkFixedText(lockNumerator, lockDecimals);
  checkFixedText(lockDenominator, lockDecimals);
  checkFixedText(lockRatio, lockDecimals);
  checkFixedText(lockTarget, lockDecimals);

  std::string plainNumerator, plainDenominator, plainRatio, plainTarget;
  std::vector<RadarStep> plainLog;
  // The reference runs with the same three cycles asked for and the divisor raised to at least 2.
  radar_gmp::runRadarGmp(target, numerator, denominator, 3, std::max(divisor, 2), plainNumerator,
                         plainDenominator, plainRatio, plainTarget, plainLog);
  if (lockNumerator != plainNumerator || lockDenominator != plainDenominator ||
      lockRatio != plainRatio || lockTarget != plainTarget) {
    fail("lock differs from the GMP search");
  }
  // Row counts are compared first, so the loop below indexes both logs within range.
  if (plainLog.size() != log.size()) fail("log row count differs from the GMP search");
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].numerator != plainLog[i].numerator ||
        log[i].denominator != plainLog[i].denominator || log[i].ratio != plainLog[i].ratio ||
        log[i].numeratorStep != plainLog[i].numeratorStep ||
        log[i].denominatorStep != plainLog[i].denominatorStep) {
      fail("log differs from the GMP search");
    }
  }
  return 0;
}
