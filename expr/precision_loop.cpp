/*
 * Evaluates an expression as a ball at a precision in bits that doubles from startBits, but never
 * below 64 or above the bits for capDigits, and asks `decided` about each ball. The loop ends on
 * cancellation, on an evaluation error, on an answer, or on reaching the cap. A non-ball outcome
 * below the cap is retried at the next precision; at the cap it becomes an error naming the digit
 * count.
 */
#include "expr/precision_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kLog2Of10 = 3.321928094887362;

bool isSet(const std::atomic<bool>* flag) {
  return flag != nullptr && flag->load(std::memory_order_relaxed);
}

}  // namespace

// Rounds up so the bits always cover the digits: 10 digits give ceil(33.22) = 34 bits.
long bitsForDigits(long digits) {
  return static_cast<long>(std::ceil(static_cast<double>(digits) * kLog2Of10));
}

long digitsOfBits(long bits) {
  return static_cast<long>(std::floor(static_cast<double>(bits) / kLog2Of10));
}

Enclosure encloseUntil(const ExprNode& root, long startBits, long capDigits,
                       const BallQuestion& decided, const std::atomic<bool>* cancel) {
  const long capBits = bitsForDigits(capDigits);
  Enclosure result;
  // With capDigits 100 the cap is ceil(332.19) = 333 bits, so the steps are 64, 128, 256 and then
  // 333, because the doubling is clipped to the cap.
  for (long bits = std::min(std::max(startBits, 64L), capBits);;
       bits = std::min(2 * bits, capBits)) {
    if (isSet(cancel)) {
      result.outcome = EnclosureOutcome::kCancelled;
      return result;
    }
    BallEvaluation evaluation = evaluateBall(root, bits);
    result.bits = bits;
    if (evaluation.outcome == BallOutcome::kError) {
      result.outcome = EnclosureOutcome::kError;
      result.error = std::move(evaluation.error);
      return result;
    }
    if (evaluation.outcome == BallOutcome::kBall) {
      result.ball = std::move(evaluation.ball);
      const bool answered = decided(result.ball);
      // Checked again after the question, so a cancel that arrives while `decided` runs wins over
      // its answer.
      if (isSet(cancel)) {
        result.outcome = EnclosureOutcome::kCancelled;
        return result;
      }
      if (answered) {
        result.outcome = EnclosureOutcome::kDecided;
        return result;
      }
      if (bits >= capBits) {
        result.outcome = EnclosureOutcome::kUndecided;
        return result;
      }
    } else if (bits >= capBits) {
      // Never a guess: the edge stays an error the user can act on.
      result.outcome = EnclosureOutcome::kError;
      result.error =
          ExprError{evaluation.error.column, "cannot decide " + evaluation.error.message + " at " +
                                                 std::to_string(capDigits) + " digits"};
      return result;
    }
  }
}
