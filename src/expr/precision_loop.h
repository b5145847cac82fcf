#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "expr/ball_evaluation.h"
#include "expr/digits_and_bits.h"
#include "expr/expression.h"
#include "flint/flint_numbers.h"

// The one place where the working precision of an expression is chosen:
// evaluate at a start precision; if the caller's question is decided on the
// ball, stop; otherwise double the precision, up to a cap the user sets in
// decimal digits. Doubling keeps the whole loop below twice the cost of its
// last evaluation, since each costs at least twice the one before.

inline constexpr long kDefaultMaxPrecisionDigits = 100000;
inline constexpr long kMinMaxPrecisionDigits = 10;
inline constexpr long kMaxMaxPrecisionDigits = 1000000;

enum class EnclosureOutcome {
  kDecided,    // `decided` holds on the ball
  kUndecided,  // the cap was reached with `decided` still false; the ball is the last one
  kError,      // a domain error, a size limit, or a domain edge not separated at the cap
  kCancelled,  // the caller's flag was set: nothing here is an answer
};

struct Enclosure {
  EnclosureOutcome outcome = EnclosureOutcome::kError;
  ArbBall ball;
  long bits = 0;  // the precision of the last evaluation
  ExprError error;
};

using BallQuestion = std::function<bool(const ArbBall& ball)>;

// startBits is raised to at least 64 and lowered to the cap. When `cancel`
// is given, it is read before each evaluation and after each question: one
// evaluation at a high precision can take seconds, and a flag seen there
// stops the loop before the next, costlier one. A question asked while the
// flag was set may have been answered from cut-short work, so its answer
// never counts.
Enclosure encloseUntil(const ExprNode& root, long startBits, long capDigits,
                       const BallQuestion& decided, const std::atomic<bool>* cancel = nullptr);

// The same for several expressions whose question is asked of their balls
// together (the two ends of an interval, say), all at one precision.
struct Enclosures {
  EnclosureOutcome outcome = EnclosureOutcome::kError;
  std::vector<ArbBall> balls;  // one per root, in order
  long bits = 0;
  ExprError error;
  size_t failed = 0;  // with kError: the root the error comes from
};

using BallsQuestion = std::function<bool(const std::vector<ArbBall>& balls)>;

Enclosures encloseAllUntil(const std::vector<const ExprNode*>& roots, long startBits,
                           long capDigits, const BallsQuestion& decided,
                           const std::atomic<bool>* cancel = nullptr);
