/*
 * Turns the texts of targets, weights and a period into a SimultaneousQuery and fills the result
 * from simultaneousRows. Exact rational targets are set as they are, with radius 0. Any other
 * target is enclosed in an Arb ball, and the ball's bounds become a midpoint and a radius. The
 * scan then reruns at each precision until its list is certified.
 */
#include "simultaneous/simultaneous_targets.h"

#include <cmath>
#include <memory>
#include <optional>
#include <variant>

#include "expr/expression_error.h"
#include "expr/expression_value.h"
#include "expr/precision_loop.h"

// `depth` counts open parentheses, and a ')' with none open is ignored, so depth never goes below
// 0. `items` starts with one empty string, so "" yields one empty item and "1;;2" yields "1", ""
// and "2".
std::vector<std::string> splitTargetList(std::string_view text, char separator) {
  std::vector<std::string> items(1);
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c == separator && depth == 0) {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  for (std::string& item : items) {
    // An item of only blanks becomes empty; otherwise the blanks on both ends are cut, so "  3/2 "
    // becomes "3/2".
    const size_t first = item.find_first_not_of(" \t");
    if (first == std::string::npos) {
      item.clear();
      continue;
    }
    item = item.substr(first, item.find_last_not_of(" \t") - first + 1);
  }
  return items;
}

namespace {

std::string errorText(const ExprError& error) {
  return expressionErrorText(error, expressionErrorFormat);
}

// The sign of an expression's value: +1 above 0, -1 at or below it, 0 when
// the expression fails (`error` set).
int signOf(const std::string& text, std::string& error) {
  auto prepared = prepareExpression(text);
  if (auto* failure = std::get_if<ExprError>(&prepared)) {
    error = errorText(*failure);
    return 0;
  }
  const ExpressionValue& value = std::get<ExpressionValue>(prepared);
  // An exact value decides the sign at once, and 0 counts as -1.
  if (value.rational) return fmpq_sgn(value.exact.get()) > 0 ? 1 : -1;
  const Enclosure e =
      encloseUntil(*value.root, 64, kDefaultMaxPrecisionDigits, [](const ArbBall& ball) {
        return arb_is_positive(ball.get()) || arb_is_nonpositive(ball.get());
      });
  if (e.outcome == EnclosureOutcome::kError) {
    error = errorText(e.error);
    return 0;
  }
  return arb_is_positive(e.ball.get()) ? 1 : -1;
}

// The ball as an interval [mid - radius, mid + radius] of rationals that
// holds it.
SimultaneousTarget targetOfBall(const ArbBall& ball) {
  SimultaneousTarget t;
  arf_t low, high;
  arf_init(low);
  arf_init(high);
  // Both bounds are taken with ARF_PREC_EXACT, so the fmpq interval below is not rounded inward
  // and holds the whole ball.
  arb_get_lbound_arf(low, ball.get(), ARF_PREC_EXACT);
  arb_get_ubound_arf(high, ball.get(), ARF_PREC_EXACT);
  Rational lowQ, highQ;
  arf_get_fmpq(lowQ.get(), low);
  arf_get_fmpq(highQ.get(), high);
  arf_clear(low);
  arf_clear(high);
  // mid = (low + high) / 2 and radius = (high - low) / 2; for example, [1, 2] gives mid 3/2 and
  // radius 1/2.
  fmpq_add(t.mid.get(), lowQ.get(), highQ.get());
  fmpq_div_2exp(t.mid.get(), t.mid.get(), 1);
  fmpq_sub(t.radius.get(), highQ.get(), lowQ.get());
  fmpq_div_2exp(t.radius.get(), t.radius.get(), 1);
  return t;
}

}  // namespace

bool edoTargetExpressions(const std::vector<std::string>& ratios, const std::string& period,
                          std::vector<std::string>& expressions, std::string& error) {
  std::string why;
  const int periodSign = signOf(period, why);
  // A sign of 0 means the expression failed, so `why` is reported; -1 means it is not above 0.
  if (periodSign <= 0) {
    error = "--period: " + (periodSign == 0 ? why : "'" + period + "' is not above 0");
    return false;
  }
  // A period of 1 is refused only when "(period) - 1" evaluates to an exact rational 0.
  auto one = prepareExpression("(" + period + ") - 1");
  if (auto* v = std::get_if<ExpressionValue>(&one);
      v && v->rational && fmpq_is_zero(v->exact.get())) {
    error = "--period: a period of 1 has no steps";
    return false;
  }
  expressions.clear();
  for (size_t i = 0; i < ratios.size(); ++i) {
    // An empty ratio is not parsed: it gets sign 0 and the message "empty".
    const int sign = ratios[i].empty() ? 0 : signOf(ratios[i], why);
    if (sign <= 0) {
      error = "--edo: ratio " + std::to_string(i + 1) + ": " +
              (ratios[i].empty() ? std::string("empty")
               : sign == 0       ? why
                                 : "'" + ratios[i] + "' is not above 0");
      return false;
    }
    // The extra parentheses keep a ratio or period that holds operators or commas whole inside the
    // log call.
    expressions.push_back("log((" + ratios[i] + "), (" + period + "))");
  }
  return true;
}

double centsPerPeriod(const std::string& period) {
  auto prepared = prepareExpression("log2(" + period + ")");
  auto* value = std::get_if<ExpressionValue>(&prepared);
  // A period that fails to parse yields 0 cents.
  if (value == nullptr) return 0;
  if (value->rational) {
    ArbBall b;
    arb_set_fmpq(b.get(), value->exact.get(), 64);
    return 1200 * arf_get_d(arb_midref(b.get()), ARF_RND_NEAR);
  }
  // 53 bits is a double's mantissa, so the midpoint rounds to the nearest double without further
  // loss.
  const Enclosure e =
      encloseUntil(*value->root, 64, kDefaultMaxPrecisionDigits,
                   [](const ArbBall& ball) { return arb_rel_accuracy_bits(ball.get()) > 53; });
  return 1200 * arf_get_d(arb_midref(e.ball.get()), ARF_RND_NEAR);
}

bool solveSimultaneous(const SimultaneousRequest& request, SimultaneousResult& result,
                       std::string& error) {
  const size_t d = request.targets.size();
  if (d < 1 || d > kMaxSimultaneousTargets) {
    error = "expected 1 to " + std::to_string(kMaxSimultaneousTargets) + " targets, not " +
            std::to_string(d);
    return false;
  }
  SimultaneousQuery query;
  query.measure = request.measure;
  query.maxDen = request.maxDen;
  query.threads = request.threads;
  query.targets.resize(d);
  query.weights.resize(d);
  // An empty weight list means every weight is 1; otherwise there must be exactly one weight per
  // target.
  if (!request.weights.empty() && request.weights.size() != d) {
    error = "--weights: " + std::to_string(request.weights.size()) + " weights for " +
            std::to_string(d) + " targets";
    return false;
  }
  for (size_t i = 0; i < d && !request.weights.empty(); ++i) {
    auto prepared = prepareExpression(request.weights[i]);
    auto* value = std::get_if<ExpressionValue>(&prepared);
    // A weight must be an exact rational above 0, so an irrational one such as sqrt(2) is refused.
    if (value == nullptr || !value->rational || fmpq_sgn(value->exact.get()) <= 0) {
      error = "--weights: invalid weight '" + request.weights[i] +
              "': expected a number above 0, such as 2 or 1/3";
      return false;
    }
    fmpq_set(query.weights[i].get(), value->exact.get());
  }
  if (request.weights.empty()) {
    for (Rational& w : query.weights) fmpq_one(w.get());
  }
  // `roots` owns the trees moved out of each loop-local prepared value, keeping the pointers in
  // `enclosed` valid. `enclosedIndex[k]` gives the target slot of the k-th enclosed tree.
  std::vector<std::unique_ptr<ExprNode>> roots;
  std::vector<const ExprNode*> enclosed;
  std::vector<size_t> enclosedIndex;
  for (size_t i = 0; i < d; ++i) {
    if (request.targets[i].empty()) {
      error = "target " + std::to_string(i + 1) + ": empty";
      return false;
    }
    auto prepared = prepareExpression(request.targets[i]);
    if (auto* failure = std::get_if<ExprError>(&prepared)) {
      error = "target " + std::to_string(i + 1) + ": " + errorText(*failure);
      return false;
    }
    ExpressionValue& value = std::get<ExpressionValue>(prepared);
    if (value.rational) {
      fmpq_set(query.targets[i].mid.get(), value.exact.get());
    } else {
      enclosed.push_back(value.root.get());
      enclosedIndex.push_back(i);
      roots.push_back(std::move(value.root));
    }
  }
  // With no irrational target, a single exact scan is enough.
  if (enclosed.empty()) {
    result = simultaneousRows(query);
    return true;
  }
  // Enough bits that a ball's radius times max-den stays far below the gaps
  // between records at the first try; the loop doubles from there.
  const long startBits =
      64 + 3 * static_cast<long>(std::log2(static_cast<double>(request.maxDen) + 1));
  bool ran = false;
  // As an example, maxDen 1000 gives log2(1001) ≈ 9.97, truncated to 9, so 64 + 27 = 91 start
  // bits. Each call overwrites the enclosed targets and reruns the whole scan, and it stops once
  // the scan is certified. `result` keeps the last scan, so at the cap the uncertified list is
  // what the caller gets.
  const Enclosures e = encloseAllUntil(enclosed, startBits, request.capDigits,
                                       [&](const std::vector<ArbBall>& balls) {
                                         for (size_t k = 0; k < balls.size(); ++k)
                                           query.targets[enclosedIndex[k]] = targetOfBall(balls[k]);
                                         result = simultaneousRows(query);
                                         ran = true;
                                         return result.certified;
                                       });
  if (e.outcome == EnclosureOutcome::kError) {
    // `e.failed` indexes the enclosed list and is mapped back to the 1-based number of the target.
    error = "target " + std::to_string(enclosedIndex[e.failed] + 1) + ": " + errorText(e.error);
    return false;
  }
  // If the callback never ran, `result` was never filled.
  if (!ran) {
    error = "the targets could not be enclosed";
    return false;
  }
  return true;
}
