// Gear trains: the closest ratios that k stages of real gears can make.
//
// The problem. A train of k stages has drivers a_1..a_k and drivens
// b_1..b_k, tooth counts from a range [LO, HI] (any count, any number of
// times) or from a set (each gear once). Its ratio is A / B with
// A = a_1 ... a_k and B = b_1 ... b_k. Given an exact positive target t,
// find the N distinct ratio values closest to t, closest first; a tie in
// error goes to the smaller total of teeth.
//
// Products, not tuples. Three stages of 12..100 are 89^6 ~ 5 10^11 tuples,
// but A and B each range over the distinct products of k counts, P_k:
// 42368 values for k = 3 and 475523 for k = 4 (12..100). The ratio depends
// on the tuple only through (A, B), so the search runs over pairs of P_k,
// and a pair's trains are recovered afterwards by factoring A and B.
// P_k is built directly from the multisets of k counts (k <= 3: at most
// C(398, 3) ~ 10^7 of them over 5..400), and for k = 4 in range mode by
// meeting in the middle: every product of four counts is X Y with X, Y in
// P_2, so |P_2|^2 / 2 products (3.4 10^6 for 12..100) are sorted once.
// gearQueryProblem refuses a query whose build would exceed kMaxSideWork.
//
// Nearest first, as a merge. For one denominator B the errors |A/B - t|
// over the sorted P_k fall towards A = tB and grow away from it on both
// sides. So each B owns two cursors, one walking up from the first A with
// A/B >= t and one walking down from the last A below it, and each cursor
// meets its errors in increasing order. A heap over all 2 |P_k| cursors
// pops the pairs of the whole search in increasing error: this is a merge
// of 2 |P_k| sorted lists, and it costs O(log |P_k|) per pair popped. The
// first A of every B is found by one sweep, since it only grows with B.
//
// Floating point orders, exact arithmetic decides. The heap's key is
// e~ = |fl(fl(A/B) - t~)|, with t~ the target as a double (within
// 2.2 10^-16 relatively: 17 cut digits read by strtod). A and B are below
// 2^53, so fl(A/B) is the correctly rounded quotient, which is monotone in
// A: along a cursor the keys are exactly non-decreasing, and the split
// between the cursors is taken with the same fl(A/B) >= t~ test. Every
// step adds at most one rounding, so |e~ - e| <= delta(e~) with
// delta(x) < 5 10^-16 (t~ + x) for the true error e.
// Let K be the key at which the N-th distinct (and admissible, see below)
// value is popped. Every pair popped later with a key above
//   T = K (1 + 10^-14) + 10^-14 t~
// has a true error above that of each of those N values: its e >= e~ -
// delta > K + delta(K) >= their e, as (1 + 10^-14)(1 - 5 10^-16) exceeds
// 1 + 5 10^-16. So popping stops at the first key above T, and the pairs
// popped hold the N best values and every pair (A, B) of each: pairs of
// one value have the same quotient, hence the same key. Those few values
// are then sorted by their exact errors |p q_t - n_t q| / (q q_t), with
// t = n_t / q_t, compared as D_1 q_2 <=> D_2 q_1 in BigInt; no double
// decides an order, and a target of 8000 digits costs a few limb passes
// per value.
// A target far outside the ratios (above twice the largest, below half the
// smallest) is replaced in the key by that bound: every ratio lies on the
// same side of both, so the order of errors is unchanged, and no double
// overflows for a target of 10^8000.
//
// Admissible trains. In range mode with no stage-ratio limit every pair of
// P_k is a train. In set mode a gear serves once, drivers and drivens
// together; with --stage-ratio M each stage must lie within [1/M, M]. A
// popped pair is then checked by factoring A and B into k counts each
// (a few divisibility tests per count below A^(1/k)) and trying the
// factorisations' pairs; a value counts towards N only once one of its
// pairs is admissible.
//
// Half trains. A limit that binds can leave the pairs of P_k near t almost
// all without a train: with M = 1.2 no four stages pass 1.2^4 ~ 2.07, and
// for t = pi every pair between 2.07 and 4.2 would be popped and refused.
// Then the candidates are built from admissible stages instead: a train is
// a multiset of k stages (a, b) within the limit, so its ratio is the
// product of a half train of ceil(k/2) stages and one of floor(k/2), each
// kept as its (product of a, product of b). The merge is the same, with the
// outer list (decreasing) holding the smaller halves and each cursor walking
// the larger ones (increasing); the key fl(fl(r1) fl(r2)) - t~ adds one more
// rounding, well inside the 10^-14 above, and is monotone along a cursor
// as before. Only stages the stock can build are formed (in a set, a/a
// needs two gears of a) and a half only from gears the set holds. In range
// mode every such pair is a train; in a set it may still use a gear twice
// and is checked as above. Half trains are many when the limit is loose
// (k = 4 over 12..100 with M = 2: 10^7), where the side products are nearly
// all trains anyway; so the half trains are searched at once when they are
// few (kSmallHalfWork), and otherwise the side products are searched until
// kInvalidBudget pairs have proved to be no train, and then the half trains
// from the start.
//
// The price, known before any work (planSearch, which gearQueryProblem and
// the search share, for k stages and each fewer count). With no binding
// limit every pair of side products in range mode is a train, so the merge
// pops the N values and their pairs: the work is building P_k, refused
// above kMaxSideWork products. A binding limit can make every side product
// near t no train (three stages of a set of one gear per count, within
// M = 1, have no train at all, and the merge would pop all |P_k|^2 pairs),
// so the side products are searched only until kInvalidBudget pairs have
// been factored in vain, and the half trains bound the rest. Their build
// walks at most C(S + h - 1, h) multisets of the S admissible stages,
// h = ceil(k/2) (refused above kMaxHalfTrainSteps), and holds at most that
// many halves, or for h = 2 at most |P_2|^2, as a bitmap over pairs of
// products of two counts tells repeats apart (refused above
// kMaxHalfTrainWork). In range mode every pair of halves is a train, so
// the merge stops after the N values' pairs.
// In a set a pair of halves may still prove to be no train, and the merge
// may pop every pair before N values are found: at most the product of the
// two lists' bounds, each pop factored, taken when under kMaxSetHalfPairs.
// Otherwise the set's trains are walked one by one (set_trains.h): drivers
// as a multiset of k of its G gears, drivens from the rest, paired in
// ascending order, at most sum_j C(G, j) + C(G, k) sum_j C(G - k, j) steps
// for j <= k (refused above kMaxSetTrainSteps); of the values met only those
// within the merge's stop of the N-th key are kept (pruned whenever they
// pass 2N + 1024), so memory is bounded by those values and their trains.
// A query past every bound is refused with the bound's option named.
//
// The train shown. Among the pairs of a value and their factorisations,
// the smallest total of teeth, then the smallest sorted tooth list. A sum
// of k counts with product P is at least k P^(1/k), so the pairs are tried
// in order of that bound, and the trying stops once the bound passes the
// best total found (the exact ratio 1 of four stages has 475523 pairs,
// and the first one tried, 12^4 / 12^4, ends it).
//
// Costs for k = 3 over 12..100 and a target of 120 decimals: 42368
// products, 84736 cursors, a few hundred pops: well under a millisecond
// past building P_3. For k = 4 the sort of 3.4 10^6 pair products and the
// heap of 951046 cursors (16 bytes each) dominate: tens of megabytes.

#include "gears/gear_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <numeric>

#include "bigint/big_int.h"
#include "bigint/leading_digits.h"
#include "cancel/cancel_flag.h"
#include "gears/pair_space.h"
#include "gears/set_trains.h"

namespace {

// The most products a side, or a half train, may be built from before
// repeats are removed.
constexpr uint64_t kMaxSideWork = 40000000;
// Half trains this few are searched at once under a binding limit.
constexpr uint64_t kSmallHalfWork = 2000000;
// Pairs of side products found to be no train before the half trains take over.
constexpr uint64_t kInvalidBudget = 2000;
constexpr uint64_t kNoBudget = UINT64_MAX;
// The most pairs of half trains a search in a set may pop, each checked by
// factoring (a few microseconds) and kept: a fraction of a second.
constexpr uint64_t kMaxSetHalfPairs = 1000000;
// The most steps of a walk over every train of a set (a few nanoseconds
// each; it keeps only the values near the target).
constexpr uint64_t kMaxSetTrainSteps = 40000000;

// How a query is searched, decided from the query alone, before any work:
// the search follows it and gearQueryProblem refuses what it cannot bound.
struct SearchPlan {
  bool everyTrain = false;             // a set: every train walked, no merge
  bool halvesFirst = false;            // the half trains from the start
  uint64_t invalidBudget = kNoBudget;  // side products proved no train before the halves
  std::string problem;                 // why the work is unbounded or too large, or ""
};

// The plan for k stages of `box` (its stock given too) within the limit.
SearchPlan planSearch(const GearBox& box, const GearStock& stock, int32_t stages,
                      const std::optional<StageRatioLimit>& limit, GearSpace space) {
  SearchPlan plan;
  const std::string what = std::to_string(stages) + " stages over " + gearBoxText(box);
  if (space == GearSpace::kEveryTrain) {
    const uint64_t steps = setTrainWork(stock, stages);
    plan.everyTrain = true;
    if (steps > kMaxSetTrainSteps)
      plan.problem = "every train: " + std::to_string(steps) + " steps";
    return plan;
  }
  if (space == GearSpace::kSideProducts || !limit || !limitBinds(stock, *limit)) {
    const uint64_t sideWork = sideProductWork(stock, stages);
    if (sideWork > kMaxSideWork) {
      plan.problem = std::string(box.isSet ? "--teeth-set: " : "--teeth: ") + what + " make " +
                     std::to_string(sideWork) + " products to sort, more than the " +
                     std::to_string(kMaxSideWork) + " the search holds; use fewer gears";
    }
    return plan;
  }
  // A binding limit: the side products near the target may all prove to be
  // no train, so only the half trains bound the work.
  const std::string within = what + " within " + limit->text;
  const std::string instead = "; use a tighter --stage-ratio or fewer gears";
  const uint64_t halfWork = halfTrainSteps(stock, stages, *limit) <= kMaxHalfTrainSteps
                                ? halfTrainWork(stock, stages, *limit)
                                : UINT64_MAX;
  if (stock.limited) {
    // A set: the merge over half trains when its pairs are few, else every
    // train the set can build, walked once.
    const uint64_t pairs =
        halfWork <= kMaxHalfTrainWork ? halfTrainPairBound(stock, stages, *limit) : UINT64_MAX;
    if (pairs > kMaxSetHalfPairs) {
      const uint64_t steps = setTrainWork(stock, stages);
      if (steps <= kMaxSetTrainSteps) {
        plan.everyTrain = true;
        return plan;
      }
      plan.problem = "--stage-ratio: " + within + " take up to " + std::to_string(steps) +
                     " steps to walk every train and " +
                     (pairs == UINT64_MAX ? "more half trains than the " +
                                                std::to_string(kMaxHalfTrainWork) + " to sort"
                                          : std::to_string(pairs) + " pairs of half trains") +
                     ", more than the search tries" + instead;
      return plan;
    }
  } else if (halfWork > kMaxHalfTrainWork) {
    const uint64_t steps = halfTrainSteps(stock, stages, *limit);
    plan.problem = "--stage-ratio: " + within + " make " + std::to_string(steps) +
                   " half trains, more than the search holds" + instead;
    return plan;
  }
  plan.halvesFirst = halfTrainSteps(stock, stages, *limit) <= kSmallHalfWork ||
                     sideProductWork(stock, stages) > kMaxSideWork;
  plan.invalidBudget = plan.halvesFirst ? kNoBudget : kInvalidBudget;
  return plan;
}

struct Cursor {
  double key;
  uint32_t outer;  // index into the outer factors
  uint32_t inner;  // index into the inner ones, kDownward set for the cursor walking down
};
constexpr uint32_t kDownward = 1u << 31;

struct LaterKey {
  bool operator()(const Cursor& x, const Cursor& y) const { return x.key > y.key; }
};

// The target as the keys see it: its double, or a bound beyond every
// candidate ratio (`lowest`, `highest`) when the target lies beyond twice
// that; then t~ decides within 2.2 10^-16, and a target of 10^8000 reads as
// infinity.
double keyTarget(const GearTarget& target, double lowest, double highest) {
  // 17 cut digits of P / Q: with P of dp digits and Q of dq, the quotient of
  // P 10^s by Q exceeds 10^(dp - 1 + s - dq) = 10^17 for s = 18 + dq - dp,
  // so it has at least 18 digits, the first 17 those of P / Q.
  const int64_t digitsP = static_cast<int64_t>(BigInt::digitCount(target.numerator));
  const int64_t digitsQ = static_cast<int64_t>(BigInt::digitCount(target.denominator));
  const int32_t s = static_cast<int32_t>(std::max<int64_t>(0, 18 + digitsQ - digitsP));
  BigInt remainder;
  const std::string digits = BigInt::toIntegerText(BigInt::divRemMagnitude(
      BigInt::mulPow10(target.numerator, s), target.denominator, remainder));
  const int64_t exponent = static_cast<int64_t>(digits.size()) - 1 - s;
  std::string text =
      digits.substr(0, 1) + "." + digits.substr(1, 16) + "e" + std::to_string(exponent);
  const double value = std::strtod(text.c_str(), nullptr);
  if (value > 2 * highest) return 2 * highest;
  if (value < lowest / 2) return lowest / 2;
  return value;
}

struct ValueEntry {
  uint64_t numerator = 0, denominator = 1;
  bool admissible = false;
  std::vector<std::pair<uint64_t, uint64_t>> pairs;
};

// One ranked value: its exact error D / (q q_t) and its train.
struct Ranked {
  const ValueEntry* value;
  BigInt distance;  // D = |p q_t - n_t q|
  GearSide side;
  GearTrain train;
};

class Search {
 public:
  Search(const GearTarget& target, const GearBox& box, const GearStock& stock, int32_t stages,
         const std::optional<StageRatioLimit>& limit, size_t top, GearSpace space,
         const std::atomic<bool>* cancel)
      : target_(target),
        stock_(stock),
        stages_(stages),
        limit_(limit),
        top_(top),
        plan_(planSearch(box, stock, stages, limit, space)),
        cancel_(cancel) {}

  // False when cancelled. The query has passed gearQueryProblem.
  bool run(std::vector<GearResult>& results) {
    if (plan_.everyTrain) {
      if (!walkEveryTrain()) return false;
      results = rank();
      return !isCancelled(cancel_);
    }
    Outcome outcome = search(plan_.halvesFirst, plan_.invalidBudget);
    if (outcome == Outcome::kOverBudget) {
      values_.clear();
      outcome = search(true, kNoBudget);
    }
    if (outcome == Outcome::kCancelled) return false;
    results = rank();
    return !isCancelled(cancel_);
  }

 private:
  enum class Outcome { kDone, kCancelled, kOverBudget };

  // Every train of the set, keeping the values whose keys pass the N-th
  // distinct one's by no more than the merge's stop allows (see above): the
  // same candidates the merge would pop. A value's trains share its key, so
  // a value is kept or dropped whole; the N-th key among the values seen so
  // far is never below the final one, so a value dropped on the way would be
  // dropped at the end too. False when cancelled.
  bool walkEveryTrain() {
    const double lowest = std::pow(
        static_cast<double>(stock_.counts.front()) / static_cast<double>(stock_.counts.back()),
        stages_);
    targetKey_ = keyTarget(target_, lowest, 1 / lowest);
    double stopAbove = HUGE_VAL;
    auto keyOf = [&](uint64_t a, uint64_t b) {
      return std::abs(static_cast<double>(a) / static_cast<double>(b) - targetKey_);
    };
    auto prune = [&] {
      std::vector<double> keys;
      keys.reserve(values_.size());
      for (const auto& [value, entry] : values_) keys.push_back(keyOf(value.first, value.second));
      if (keys.size() <= top_) return;
      std::nth_element(keys.begin(), keys.begin() + static_cast<long>(top_ - 1), keys.end());
      stopAbove = keys[top_ - 1] * (1 + 1e-14) + 1e-14 * targetKey_;
      for (auto it = values_.begin(); it != values_.end();) {
        it = keyOf(it->first.first, it->first.second) > stopAbove ? values_.erase(it)
                                                                  : std::next(it);
      }
    };
    const size_t pruneAt = 2 * top_ + 1024;
    const bool done =
        forEachSetTrain(stock_, stages_, limit_, cancel_, [&](uint64_t a, uint64_t b) {
          if (keyOf(a, b) > stopAbove) return;
          const uint64_t g = std::gcd(a, b);
          ValueEntry& value = values_[{a / g, b / g}];
          value.numerator = a / g;
          value.denominator = b / g;
          value.admissible = true;
          value.pairs.emplace_back(a, b);
          if (values_.size() > pruneAt) prune();
        });
    if (!done) return false;
    prune();
    return true;
  }

  Outcome search(bool halfTrains, uint64_t invalidBudget) {
    halfTrains_ = halfTrains;
    space_ = halfTrains ? halfTrainPairs(stock_, stages_, *limit_, cancel_)
                        : productPairs(stock_, stages_, cancel_);
    if (isCancelled(cancel_)) return Outcome::kCancelled;
    if (space_.outerSize() == 0 || space_.inner.empty()) return Outcome::kDone;
    const auto lastOuter = static_cast<uint32_t>(space_.outerSize() - 1);
    const auto lastInner = static_cast<uint32_t>(space_.inner.size() - 1);
    targetKey_ = keyTarget(target_, space_.ratio(lastOuter, 0), space_.ratio(0, lastInner));
    return popClosest(invalidBudget);
  }

 private:
  double key(uint32_t o, uint32_t i) const { return std::abs(space_.ratio(o, i) - targetKey_); }

  void push(std::vector<Cursor>& heap, uint32_t i, uint32_t o, bool downward) {
    heap.push_back({key(o, i), o, i | (downward ? kDownward : 0u)});
    std::push_heap(heap.begin(), heap.end(), LaterKey());
  }

  // The split of each outer factor only grows along the outer list, whose
  // factors decrease: one sweep finds them all.
  std::vector<Cursor> startCursors() const {
    std::vector<Cursor> heap;
    heap.reserve(2 * space_.outerSize());
    const auto outer = static_cast<uint32_t>(space_.outerSize());
    const auto inner = static_cast<uint32_t>(space_.inner.size());
    uint32_t split = 0;
    for (uint32_t o = 0; o < outer; ++o) {
      while (split < inner && space_.ratio(o, split) < targetKey_) ++split;
      if (split < inner) heap.push_back({key(o, split), o, split});
      if (split > 0) heap.push_back({key(o, split - 1), o, (split - 1) | kDownward});
    }
    std::make_heap(heap.begin(), heap.end(), LaterKey());
    return heap;
  }

  Outcome popClosest(uint64_t invalidBudget) {
    std::vector<Cursor> heap = startCursors();
    // In range mode every candidate is a train when the limit binds nothing,
    // and every half-train pair is one (admissible stages only). A set may
    // be asked for a gear twice.
    const bool everyPairIsATrain =
        !stock_.limited && (halfTrains_ || !limit_ || !limitBinds(stock_, *limit_));
    uint64_t invalid = 0;
    size_t admissible = 0;
    double stopAbove = 0;
    bool stopSet = false;
    const auto n = static_cast<uint32_t>(space_.inner.size());
    for (uint64_t popped = 0; !heap.empty(); ++popped) {
      if ((popped & 4095) == 0 && isCancelled(cancel_)) return Outcome::kCancelled;
      std::pop_heap(heap.begin(), heap.end(), LaterKey());
      const Cursor c = heap.back();
      heap.pop_back();
      if (stopSet && c.key > stopAbove) break;

      const uint32_t i = c.inner & ~kDownward;
      const RatioFactor& x = space_.outer(c.outer);
      const RatioFactor& y = space_.inner[i];
      const uint64_t A = x.numerator * y.numerator, B = x.denominator * y.denominator;
      const uint64_t g = std::gcd(A, B);
      ValueEntry& value = values_[{A / g, B / g}];
      value.numerator = A / g;
      value.denominator = B / g;
      value.pairs.emplace_back(A, B);
      if (!value.admissible) {
        if (everyPairIsATrain || trainExists(A, B, stock_, stages_, limit_)) {
          value.admissible = true;
          if (++admissible == top_ && !stopSet) {
            stopAbove = c.key * (1 + 1e-14) + 1e-14 * targetKey_;
            stopSet = true;
          }
        } else if (++invalid > invalidBudget) {
          return Outcome::kOverBudget;
        }
      }

      if ((c.inner & kDownward) != 0) {
        if (i > 0) push(heap, i - 1, c.outer, true);
      } else if (i + 1 < n) {
        push(heap, i + 1, c.outer, false);
      }
    }
    return Outcome::kDone;
  }

  // The train a value shows: its pairs in order of the teeth bound, until
  // the bound passes the best total found.
  std::optional<GearTrain> trainOf(const ValueEntry& value) const {
    std::vector<std::pair<int64_t, size_t>> order;
    order.reserve(value.pairs.size());
    for (size_t i = 0; i < value.pairs.size(); ++i) {
      order.emplace_back(teethLowerBound(value.pairs[i].first, value.pairs[i].second, stages_), i);
    }
    std::sort(order.begin(), order.end());
    std::optional<GearTrain> best;
    for (const auto& [bound, i] : order) {
      if (best && bound > best->totalTeeth) break;
      std::optional<GearTrain> train =
          bestTrainFor(value.pairs[i].first, value.pairs[i].second, stock_, stages_, limit_);
      if (train && (!best || trainComesFirst(*train, *best))) best = std::move(train);
    }
    return best;
  }

  std::vector<GearResult> rank() const {
    std::vector<Ranked> ranked;
    for (const auto& [key, value] : values_) {
      if (!value.admissible) continue;
      std::optional<GearTrain> train = trainOf(value);
      if (!train) continue;
      BigInt difference = BigInt::sub(BigInt::mulWord(target_.denominator, value.numerator),
                                      BigInt::mulWord(target_.numerator, value.denominator));
      GearSide side = BigInt::isZero(difference) ? GearSide::kExact
                      : difference.sign < 0      ? GearSide::kBelow
                                                 : GearSide::kAbove;
      difference.sign = 1;
      ranked.push_back({&value, std::move(difference), side, std::move(*train)});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
      const int order = BigInt::compareMagnitude(BigInt::mulWord(x.distance, y.value->denominator),
                                                 BigInt::mulWord(y.distance, x.value->denominator));
      if (order != 0) return order < 0;
      if (x.train.totalTeeth != y.train.totalTeeth) return x.train.totalTeeth < y.train.totalTeeth;
      if (trainComesFirst(x.train, y.train) != trainComesFirst(y.train, x.train)) {
        return trainComesFirst(x.train, y.train);
      }
      return x.side == GearSide::kBelow && y.side != GearSide::kBelow;
    });
    if (ranked.size() > top_) ranked.resize(top_);

    std::vector<GearResult> results;
    for (Ranked& r : ranked) {
      GearResult result;
      result.numerator = r.value->numerator;
      result.denominator = r.value->denominator;
      const BigInt errorBelow = BigInt::mulWord(target_.denominator, result.denominator);
      const BigInt ppmBelow = BigInt::mulWord(target_.numerator, result.denominator);
      result.error = errorTextOfQuotient(r.distance, errorBelow, 0);
      result.ppm = errorTextOfQuotient(r.distance, ppmBelow, 6);
      result.side = r.side;
      result.train = std::move(r.train);
      results.push_back(std::move(result));
    }
    return results;
  }

  const GearTarget& target_;
  const GearStock& stock_;
  int32_t stages_;
  const std::optional<StageRatioLimit>& limit_;
  size_t top_;
  SearchPlan plan_;
  const std::atomic<bool>* cancel_;
  PairSpace space_;
  bool halfTrains_ = false;
  double targetKey_ = 0;
  std::map<std::pair<uint64_t, uint64_t>, ValueEntry> values_;
};

}  // namespace

const char* gearSideName(GearSide side) {
  switch (side) {
    case GearSide::kBelow:
      return "below";
    case GearSide::kAbove:
      return "above";
    case GearSide::kExact:
      return "exact";
  }
  return "";
}

std::string gearQueryProblem(const GearQuery& query) {
  if (query.stages < 1 || query.stages > kMaxStages) {
    return "--gears: " + std::to_string(query.stages) + " stages: expected 1 to " +
           std::to_string(kMaxStages);
  }
  if (query.top < 1 || query.top > kMaxGearTop) {
    return "--top: expected 1 to " + std::to_string(kMaxGearTop);
  }
  if (query.box.isSet && query.box.set.size() < 2 * static_cast<size_t>(query.stages)) {
    return "--teeth-set: " + std::to_string(query.stages) + " stages need at least " +
           std::to_string(2 * query.stages) + " gears, the set has " +
           std::to_string(query.box.set.size());
  }
  const GearStock stock = gearStock(query.box, query.stages);
  // The search runs for k stages and for each fewer count, on one stock.
  for (int32_t stages = query.stages; stages >= 1; --stages) {
    const SearchPlan plan = planSearch(query.box, stock, stages, query.stageRatio, query.space);
    if (!plan.problem.empty()) return plan.problem;
  }
  return std::string();
}

GearSearchResult searchGearTrains(const GearTarget& target, const GearQuery& query,
                                  const std::atomic<bool>* cancel) {
  GearSearchResult out;
  out.target = target.text;
  out.query = query;
  const GearStock stock = gearStock(query.box, query.stages);
  Search main(target, query.box, stock, query.stages, query.stageRatio, query.top, query.space,
              cancel);
  if (!main.run(out.results)) {
    out.cancelled = true;
    return out;
  }
  for (int32_t stages = 1; stages < query.stages; ++stages) {
    std::vector<GearResult> best;
    Search fewer(target, query.box, stock, stages, query.stageRatio, 1, query.space, cancel);
    if (!fewer.run(best)) {
      out.cancelled = true;
      return out;
    }
    if (!best.empty()) out.perStage.push_back(std::move(best.front()));
  }
  if (!out.results.empty()) out.perStage.push_back(out.results.front());
  return out;
}
