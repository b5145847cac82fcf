#include "stage2/radar.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "bigint/big_int.h"
#include "cancel/cancel_flag.h"
#include "stage2/radar_error.h"
#include "target_text/target_text.h"

// Stage 2 ("Mano", driven by the "Radar"): a coordinate search on N / D
// towards the target T, in exact fixed point.
//
// The rules.
//   - Scale. With d the target's decimals (placesAfterSeparator), every
//     number is an integer at scale S = max(d + 50, 300): T, N and D are the
//     texts read at that scale, and a D of 0 becomes 1. The error of N / D
//     is e = |trunc(N * 10^S / D) - T| in units of 10^-S.
//   - Steps. The numerator starts with a step of 10^-2 and the denominator
//     with 5 * 10^-3, both going down (direction -1).
//   - A cycle sweeps the numerator, then the denominator. A sweep probes the
//     value moved by one step in its direction: while the candidate's error
//     is strictly below the current one, it moves there and probes again, at
//     most 10,000 moves. On the first probe that does not improve, the
//     direction reverses and the step shrinks: it is divided by the divisor
//     ("Divisore Forbice", at least 2), truncated, and kept at one unit
//     10^-S at least. A denominator probe that lands on 0 ends the sweep with
//     no move, no reversal and no cut; so do 10,000 moves.
//   - Cycles. max(cycles, 20 + trunc(1.15 d)) cycles run ("Cicli"). Cycles 1
//     to 8, every multiple of max(total / 30, 1) and the last one are logged
//     with max(d, 65) decimals, beside both steps with all S decimals and
//     the row's exact decimals counted at the lock's width; the lock is
//     written with max(d, 150).
//   - The fixed point, below, ends the run early with the same log.
//
// The rest of this note is about how the search is kept cheap.
//
// The offset. Beside N and D the search keeps, exactly,
//
//   M = N * 10^S - T * D,
//
// from which the ratio and its error follow (radar_error.h). M is linear in
// N and D: moving N by s moves M by s * 10^S, moving D by s moves it by
// -s * T. Each coordinate keeps this change per unit of its value, w, and
// the change per step, w * step. A probe reads the leading limbs of the
// moved M (and of the moved D) without forming them, and these answer the
// question "is the candidate's error below the best one?" almost always
// (radar_error.cpp). A move then adds the step and its change in place, at
// the cost of their non-zero limbs. A cut keeps w * step exact without a
// product: with step = cut * k + r for the divisor k,
// w * cut = (w * step - w * r) / k, an exact division by a word. M is divided
// by D only for a close call, a logged row and the lock, and the quotient is
// as long as the error.
//
// The fixed point. Call a cycle still when it takes no move and changes no
// step: each sweep either failed at a step of one unit (the cut leaves one
// unit) or, for the denominator, met a zero candidate. A still cycle leaves N,
// D, M and the steps as they were and only flips directions. The outcome of a
// probe depends on nothing else than its coordinate and direction then. After
// two still cycles in a row the numerator has failed in both directions, and
// the denominator has failed in both, or failed in one and meets zero in the
// other, or meets zero in the one direction it keeps; every later cycle
// repeats one of these probes, so every later cycle is still. The search
// stops there, and the logged rows of the remaining cycles repeat the same
// texts under their own cycle numbers, as running them would.

namespace {

constexpr int32_t kMaxMovesPerSweep = 10000;

// One coordinate of the search: the numerator or the denominator.
struct Axis {
  BigInt value;  // N or D, at scale S
  BigInt step;   // at least one unit
  int32_t direction = -1;
  BigInt offsetPerUnit;  // w: the change of M when the value grows by one unit
  BigInt offsetPerStep;  // w * step, exact
};

struct Search {
  Axis numerator;
  Axis denominator;
  BigInt offset;  // M of the current fraction
  // The current fraction's error: estimated always, exact once a close call
  // needed it (a later close call against the same fraction reuses it).
  Estimate bestEstimate;  // of y = M / D
  std::optional<BigInt> bestError;
  LeadingLimbs unit;  // of 10^S
};

BigInt times(BigInt value, int32_t direction) {
  if (!BigInt::isZero(value)) value.sign *= direction;
  return value;
}

bool isOneUnit(const BigInt& step) {
  static const BigInt kOneUnit = BigInt::fromInt64(1);
  return BigInt::compareMagnitude(step, kOneUnit) == 0;
}

BigInt exactError(const BigInt& offset, const BigInt& numerator, const BigInt& denominator) {
  BigInt error = ratioMinusTarget(offset, numerator, denominator);
  error.sign = 1;
  return error;
}

// The close call: the candidate formed in full and both errors computed
// exactly. The current fraction's exact error is kept for the next one.
bool exactErrorIsSmaller(Search& search, const Axis& axis, bool movesDenominator) {
  const BigInt value = BigInt::add(axis.value, times(axis.step, axis.direction));
  const BigInt offset = BigInt::add(search.offset, times(axis.offsetPerStep, axis.direction));
  const BigInt& numerator = movesDenominator ? search.numerator.value : value;
  const BigInt& denominator = movesDenominator ? value : search.denominator.value;
  if (!search.bestError) {
    search.bestError = exactError(search.offset, search.numerator.value, search.denominator.value);
  }
  BigInt error = exactError(offset, numerator, denominator);
  if (BigInt::compareMagnitude(error, *search.bestError) >= 0) return false;
  search.bestError = std::move(error);
  return true;
}

// A failed probe: reverse, and cut the step by the divisor, to one unit at
// least. Returns whether the step changed, which it does unless it was one
// unit already.
bool cutStep(Axis& axis, uint64_t divisor) {
  axis.direction = -axis.direction;
  uint64_t dropped = 0;
  BigInt cut = BigInt::divSmall(axis.step, divisor, &dropped);
  if (BigInt::isZero(cut)) {
    const bool changed = !isOneUnit(axis.step);
    axis.step = BigInt::fromInt64(1);
    axis.offsetPerStep = axis.offsetPerUnit;
    return changed;
  }
  if (dropped != 0) {
    axis.offsetPerStep =
        BigInt::sub(axis.offsetPerStep, BigInt::mulWord(axis.offsetPerUnit, dropped));
  }
  axis.offsetPerStep = BigInt::divSmall(axis.offsetPerStep, divisor);
  axis.step = std::move(cut);
  return true;
}

struct SweepEnd {
  int32_t moves = 0;
  bool stepChanged = false;
};

// One sweep of `axis`: step while the error strictly falls, at most
// kMaxMovesPerSweep times; on the first probe that does not improve, reverse
// and cut. A denominator sweep ends untouched at a zero candidate. A probe
// reads the candidate's leading limbs only; a move is then made in place.
SweepEnd sweep(Search& search, Axis& axis, uint64_t divisor) {
  const bool movesDenominator = &axis == &search.denominator;
  const int32_t direction = axis.direction;
  for (int32_t moves = 0;;) {
    const LeadingLimbs denominator = leadingLimbs(search.denominator.value);
    const LeadingLimbs movedDenominator =
        movesDenominator ? leadingLimbsOfSum(axis.value, direction, axis.step) : denominator;
    if (movedDenominator.sign == 0) return {moves, false};
    const Estimate estimate = offsetOverDenominator(
        leadingLimbsOfSum(search.offset, direction, axis.offsetPerStep), movedDenominator);
    const Estimate change =
        movesDenominator
            ? denominatorMoveChange(direction, leadingLimbs(axis.step),
                                    leadingLimbs(search.numerator.value), search.unit, denominator,
                                    movedDenominator)
            : numeratorMoveChange(direction, leadingLimbs(axis.offsetPerStep), denominator);
    bool smaller = false;
    switch (compareErrors(estimate, search.bestEstimate, change)) {
      case ErrorOrder::kSmaller:
        smaller = true;
        search.bestError.reset();
        break;
      case ErrorOrder::kNotSmaller:
        break;
      case ErrorOrder::kTooClose:
        smaller = exactErrorIsSmaller(search, axis, movesDenominator);
        break;
    }
    if (!smaller) return {moves, cutStep(axis, divisor)};
    BigInt::addInPlace(axis.value, direction, axis.step);
    BigInt::addInPlace(search.offset, direction, axis.offsetPerStep);
    search.bestEstimate = estimate;
    if (++moves == kMaxMovesPerSweep) return {moves, false};
  }
}

BigInt scaledInteger(int64_t value, int32_t exponent) {
  return BigInt::mulPow10(BigInt::fromInt64(value), exponent);
}

Search startSearch(const BigInt& target, const std::string& numeratorText,
                   const std::string& denominatorText, int32_t scale) {
  Search search;
  Axis& numerator = search.numerator;
  Axis& denominator = search.denominator;
  numerator.value = BigInt::parseFixed(numeratorText, scale);
  denominator.value = BigInt::parseFixed(denominatorText, scale);
  if (BigInt::isZero(denominator.value)) denominator.value = scaledInteger(1, scale);

  numerator.step = scaledInteger(1, scale - 2);
  numerator.offsetPerUnit = scaledInteger(1, scale);
  numerator.offsetPerStep = scaledInteger(1, 2 * scale - 2);
  denominator.step = scaledInteger(5, scale - 3);
  denominator.offsetPerUnit = times(target, -1);
  denominator.offsetPerStep =
      BigInt::mulPow10(BigInt::mulSmall(denominator.offsetPerUnit, 5), scale - 3);

  search.offset =
      BigInt::sub(BigInt::mulPow10(numerator.value, scale), BigInt::mul(target, denominator.value));
  search.bestEstimate =
      offsetOverDenominator(leadingLimbs(search.offset), leadingLimbs(denominator.value));
  search.unit = leadingLimbs(numerator.offsetPerUnit);
  return search;
}

BigInt currentRatio(const Search& search, const BigInt& target) {
  return BigInt::add(
      target, ratioMinusTarget(search.offset, search.numerator.value, search.denominator.value));
}

// The lock's texts of the target and of a ratio have `lockDecimals`
// decimals: a row counts its agreement at that width, as the lock does.
struct LockWidth {
  int32_t decimals = 0;
  std::string target;  // the target at that width
};

RadarStep logRow(const Search& search, const BigInt& target, int32_t cycle, int32_t scale,
                 int32_t decimals, const LockWidth& lock) {
  const BigInt ratio = currentRatio(search, target);
  RadarStep row{cycle,
                BigInt::toFixed(search.numerator.value, scale, decimals),
                BigInt::toFixed(search.denominator.value, scale, decimals),
                BigInt::toFixed(ratio, scale, decimals),
                BigInt::toFixed(search.numerator.step, scale, scale),
                BigInt::toFixed(search.denominator.step, scale, scale)};
  row.exactDecimals = countExactDigits(
      lock.decimals == decimals ? row.ratio : BigInt::toFixed(ratio, scale, lock.decimals),
      lock.target);
  return row;
}

}  // namespace

bool runRadar(const std::string& targetText, const std::string& numeratorText,
              const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
              std::string& lockNumerator, std::string& lockDenominator, std::string& lockRatio,
              std::string& lockTarget, std::vector<RadarStep>& radarLog,
              const RadarProgress& progress) {
  const uint64_t divisor = static_cast<uint64_t>(std::max(scissorDivisor, 2));
  const int32_t decimals = placesAfterSeparator(targetText);
  const int32_t scale = std::max(decimals + 50, 300);
  const int32_t totalCycles = std::max(cycles, radarMinimumCycles(decimals));
  const int32_t logInterval = std::max(totalCycles / 30, 1);
  const int32_t logDecimals = std::max(decimals, 65);
  const int32_t lockDecimals = std::max(decimals, 150);
  auto isLogged = [&](int64_t cycle) {
    return cycle <= 8 || cycle % logInterval == 0 || cycle == totalCycles;
  };
  // The first logged cycle from `cycle` on (cycle <= totalCycles).
  auto nextLogged = [&](int64_t cycle) {
    if (cycle <= 8) return cycle;
    const int64_t multiple = (cycle + logInterval - 1) / logInterval * logInterval;
    return std::min<int64_t>(multiple, totalCycles);
  };

  const BigInt target = scaledTargetValue(targetText, scale);
  const LockWidth lockWidth{lockDecimals, BigInt::toFixed(target, scale, lockDecimals)};
  Search search = startSearch(target, numeratorText, denominatorText, scale);
  radarLog.clear();

  int32_t cycle = 0;  // the last cycle run
  for (int32_t stillCycles = 0; cycle < totalCycles && stillCycles < 2;) {
    ++cycle;
    const SweepEnd numeratorEnd = sweep(search, search.numerator, divisor);
    const SweepEnd denominatorEnd = sweep(search, search.denominator, divisor);
    const bool still = numeratorEnd.moves == 0 && denominatorEnd.moves == 0 &&
                       !numeratorEnd.stepChanged && !denominatorEnd.stepChanged;
    stillCycles = still ? stillCycles + 1 : 0;
    if (isLogged(cycle))
      radarLog.push_back(logRow(search, target, cycle, scale, logDecimals, lockWidth));
    if (progress.report != nullptr) progress.report(progress.context, cycle, totalCycles);
    // One cycle at 8000 digits takes well under a tenth of a second.
    if (isCancelled(progress.cancel)) {
      return false;
    }
  }

  if (cycle < totalCycles) {
    // A fixed point: the remaining cycles would log the same texts.
    RadarStep row = logRow(search, target, 0, scale, logDecimals, lockWidth);
    for (int64_t next = nextLogged(int64_t{cycle} + 1);; next = nextLogged(next + 1)) {
      row.cycle = static_cast<int32_t>(next);
      radarLog.push_back(row);
      if (next == totalCycles) break;
    }
    if (progress.report != nullptr) progress.report(progress.context, totalCycles, totalCycles);
  }

  std::string numeratorOut = BigInt::toFixed(search.numerator.value, scale, lockDecimals);
  std::string denominatorOut = BigInt::toFixed(search.denominator.value, scale, lockDecimals);
  std::string ratioOut = BigInt::toFixed(currentRatio(search, target), scale, lockDecimals);
  std::string targetOut = lockWidth.target;
  lockNumerator = std::move(numeratorOut);
  lockDenominator = std::move(denominatorOut);
  lockRatio = std::move(ratioOut);
  lockTarget = std::move(targetOut);
  return true;
}
