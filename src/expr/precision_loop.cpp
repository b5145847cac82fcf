/*
 * Chooses the working precision by doubling: each pass evaluates every root at one precision, asks
 * the caller's question of all the balls together, and stops on an answer, an error, a cancel or
 * the cap. encloseUntil is the one-root case; it wraps its question so that it reads the first
 * ball.
 */
#include "expr/precision_loop.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "cancel/cancel_flag.h"

Enclosures encloseAllUntil(const std::vector<const ExprNode*>& roots, long startBits,
                           long capDigits, const BallsQuestion& decided,
                           const std::atomic<bool>* cancel) {
  // The cap is kept in bits so that the doubling can be clamped to it, while the user's limit is
  // given in digits.
  const long capBits = bitsForDigits(capDigits);
  Enclosures result;
  result.balls.resize(roots.size());
  // Bits start clamped to [64, cap] and double, clamped again. With a start of 64 and a cap of 300
  // bits, the passes run at 64, 128, 256 and 300. Every path at the cap returns, so the loop ends.
  for (long bits = std::min(std::max(startBits, 64L), capBits);;
       bits = std::min(2 * bits, capBits)) {
    result.bits = bits;
    // The first root still on a domain edge at this precision, if any.
    std::optional<BallEvaluation> edge;
    size_t edgeRoot = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
      if (isCancelled(cancel)) {
        result.outcome = EnclosureOutcome::kCancelled;
        return result;
      }
      BallEvaluation evaluation = evaluateBall(*roots[i], bits);
      if (evaluation.outcome == BallOutcome::kError) {
        result.outcome = EnclosureOutcome::kError;
        result.error = std::move(evaluation.error);
        result.failed = i;
        return result;
      }
      // A root on a domain edge ends the pass. The later roots are not evaluated, and the question
      // is not asked, until a higher precision separates it.
      if (evaluation.outcome == BallOutcome::kUndecided) {
        edge = std::move(evaluation);
        edgeRoot = i;
        break;
      }
      result.balls[i] = std::move(evaluation.ball);
    }
    if (!edge) {
      const bool answered = decided(result.balls);
      // Read again after the question: an answer given while the flag was set may rest on
      // cut-short work.
      if (isCancelled(cancel)) {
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
      result.failed = edgeRoot;
      // The edge's own column and message are kept as the question the user is told could not be
      // settled within capDigits.
      result.error =
          ExprError{edge->error.column, ExprMessage::kCannotDecide, {std::to_string(capDigits)}};
      result.error.question = edge->error.message;
      result.error.questionValues = std::move(edge->error.values);
      return result;
    }
  }
}

Enclosure encloseUntil(const ExprNode& root, long startBits, long capDigits,
                       const BallQuestion& decided, const std::atomic<bool>* cancel) {
  Enclosures all = encloseAllUntil(
      {&root}, startBits, capDigits,
      [&](const std::vector<ArbBall>& balls) { return decided(balls[0]); }, cancel);
  Enclosure one;
  one.outcome = all.outcome;
  // balls holds exactly one entry here, because roots had one.
  one.ball = std::move(all.balls[0]);
  one.bits = all.bits;
  one.error = std::move(all.error);
  return one;
}
