#include "target_text/target_text.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bigint/decimal_chars.h"

namespace {

// One C locale for the whole process: the decimal conversion must read '.'
// as the point whatever locale the process runs in, and must stay safe when
// the worker and the interface thread parse at the same time.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string removeWhiteSpace(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (!isCLocaleSpace(c)) kept.push_back(c);
  }
  return kept;
}

std::string normalizeTargetText(std::string_view text) {
  std::string normalized = removeWhiteSpace(text);
  std::replace(normalized.begin(), normalized.end(), ',', '.');
  return normalized;
}

int32_t placesAfterSeparator(std::string_view text) {
  const size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos) return 0;
  return static_cast<int32_t>(text.size() - point - 1);
}

int32_t countExactDigits(std::string_view ratio, std::string_view target) {
  const size_t ratioPoint = ratio.find('.');
  const size_t targetPoint = target.find('.');
  if (ratioPoint == std::string_view::npos || targetPoint == std::string_view::npos) return 0;
  if (ratio.substr(0, ratioPoint) != target.substr(0, targetPoint)) return 0;
  int32_t count = 0;
  size_t i = ratioPoint + 1;
  size_t j = targetPoint + 1;
  while (i < ratio.size() && j < target.size() && ratio[i] == target[j]) {
    ++count;
    ++i;
    ++j;
  }
  return count;
}

int32_t decimalsForCycleCount(std::string_view text) {
  if (text.find_first_of(".,") == std::string_view::npos) return 10;
  return placesAfterSeparator(text);
}

int32_t radarMinimumCycles(int32_t decimals) {
  return 20 + static_cast<int32_t>(std::trunc(static_cast<double>(decimals) * 1.15));
}

int32_t radarCycleCount(std::string_view text, int32_t minCycles) {
  const int32_t cycles = radarMinimumCycles(decimalsForCycleCount(text));
  return cycles > minCycles ? cycles : minCycles;
}

bool isPlainDecimal(std::string_view normalizedText) {
  std::string_view rest = normalizedText;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  bool seenPoint = false;
  bool seenDigit = false;
  for (char c : rest) {
    if (isDecimalDigit(c)) {
      seenDigit = true;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      return false;
    }
  }
  return seenDigit;
}

double parseTargetValue(std::string_view normalizedText) {
  // strtod needs a terminated text; the copy also stops the conversion at the
  // end of the view.
  const std::string text(normalizedText);
  const locale_t locale = cLocale();
  if (locale == static_cast<locale_t>(0)) return std::strtod(text.c_str(), nullptr);
  return strtod_l(text.c_str(), nullptr, locale);
}

BigInt scaledTargetValue(std::string_view text, int32_t scale) {
  return BigInt::parseFixed(text, scale);
}
