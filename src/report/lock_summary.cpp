/*
 * Builds the lock's four-line summary, each value after its aligned label and the target last,
 * with no line feed after it.
 */
#include "report/lock_summary.h"

std::string lockSummaryText(const LockResult& lock) {
  std::string text;
  // Room for four 14-character labels, each with a line feed, plus the four values.
  text.reserve(4 * 15 + lock.numerator.size() + lock.denominator.size() + lock.ratio.size() +
               lock.target.size());
  text.append(kNumeratorLabel).append(lock.numerator).append("\n");
  text.append(kDenominatorLabel).append(lock.denominator).append("\n");
  text.append(kRatioLabel).append(lock.ratio).append("\n");
  text.append(kTargetLabel).append(lock.target);
  return text;
}
