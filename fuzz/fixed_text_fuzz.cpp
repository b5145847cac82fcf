// parseFixed on any bytes at any scale up to 9000: no crash, a canonical
// value, and toFixed with decimals equal to the scale reads back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "big_int_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int32_t scale = input.ConsumeIntegralInRange<int32_t>(0, 9000);
  const int32_t decimals = input.ConsumeIntegralInRange<int32_t>(0, 9100);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const BigInt value = BigInt::parseFixed(text, scale);
  checkCanonical(value);

  const std::string fixed = BigInt::toFixed(value, scale, scale);
  const BigInt back = BigInt::parseFixed(fixed, scale);
  if (back.sign != value.sign || back.limbs != value.limbs) fuzzFail("toFixed does not read back");

  // The text form: optional "-", at least one digit, ".", min(decimals, scale) digits.
  const std::string cut = BigInt::toFixed(value, scale, decimals);
  size_t i = cut[0] == '-' ? 1 : 0;
  const size_t integerStart = i;
  while (i < cut.size() && cut[i] >= '0' && cut[i] <= '9') ++i;
  if (i == integerStart || i >= cut.size() || cut[i] != '.') fuzzFail("toFixed integer part");
  const size_t fraction = cut.size() - i - 1;
  if (fraction != static_cast<size_t>(decimals < scale ? decimals : scale)) {
    fuzzFail("toFixed decimal count");
  }
  if (cut.compare(0, cut.size(), fixed, 0, cut.size()) != 0) fuzzFail("toFixed is not a prefix");
  return 0;
}
