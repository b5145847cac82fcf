// The target-text rules on any bytes up to 8191: the normalised text keeps
// every other byte in order, the counts stay in their ranges, and the double
// parse agrees with the C library's strtod (this process runs in the C locale).
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "target_text/target_text.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

bool isCSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int32_t minCycles = input.ConsumeIntegral<int32_t>();
  std::string text = input.ConsumeRemainingBytesAsString();
  if (text.size() > 8191) text.resize(8191);

  const std::string normalized = normalizeTargetText(text);
  std::string expected;
  for (char c : text) {
    if (isCSpace(static_cast<unsigned char>(c))) continue;
    expected.push_back(c == ',' ? '.' : c);
  }
  if (normalized != expected) fail("normalizeTargetText");

  const int32_t decimals = decimalsForCycleCount(text);
  const int32_t places = placesAfterSeparator(text);
  const size_t separator = text.find_first_of(".,");
  if (separator == std::string::npos
          ? decimals != 10 || places != 0
          : decimals != static_cast<int32_t>(text.size() - separator - 1) || places != decimals) {
    fail("decimalsForCycleCount");
  }

  const int32_t cycles = radarCycleCount(text, minCycles);
  const int32_t derived = 20 + static_cast<int32_t>(static_cast<double>(decimals) * 1.15);
  if (cycles != (minCycles > derived ? minCycles : derived)) fail("radarCycleCount");

  const double value = parseTargetValue(normalized);
  const std::string terminated(normalized.c_str());  // strtod stops at a NUL byte too
  const double oracle = std::strtod(terminated.c_str(), nullptr);
  if (std::isnan(oracle) ? !std::isnan(value) : std::memcmp(&oracle, &value, sizeof value) != 0) {
    fail("parseTargetValue");
  }
  return 0;
}
