#include "report/lock_summary.h"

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

std::string lockSummaryText(const LockResult& lock) {
  std::string text;
  text.reserve(4 * 15 + lock.numerator.size() + lock.denominator.size() + lock.ratio.size() +
               lock.target.size());
  text.append(kNumeratorLabel).append(lock.numerator).append("\n");
  text.append(kDenominatorLabel).append(lock.denominator).append("\n");
  text.append(kRatioLabel).append(lock.ratio).append("\n");
  text.append(kTargetLabel).append(lock.target);
  return text;
}
