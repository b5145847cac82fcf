#pragma once

#include <cstdint>

#include "bigint/big_int.h"

// Stage 2 evaluates the ratio N / D at scale S tens of thousands of times per
// run, and each evaluation only moves N or D by one step. Instead of a fresh
// long division of |N| * 10^S by |D| per candidate, the search carries the
// offset of that dividend from the target:
//
//   M = |N| * 10^S - |T| * |D|,  so  floor(|N| * 10^S / |D|) = |T| + floor(M / |D|).
//
// A step of N changes M by a shifted step, a step of D by |T| times the step
// (kept ready beside the step), and floor(M / |D|) is a quotient only as long
// as the distance between the ratio and the target: near the lock it is a
// word or two, where a fresh division would produce S digits.

// floor(|N| * 10^S / |D|) - |T| and its consequences for one fraction.
struct RadarEvaluation {
  BigInt offset;     // M
  BigInt distance;   // floor(M / |D|), signed
  BigInt remainder;  // M - distance * |D|, in [0, |D|)
  BigInt error;      // |divScaled(N, D, S) - T|, sign +1
};

// A numerator step at scale S divided by the sweep's |D|. Within one sweep D
// stays put, so a move of |N| by one step moves the distance by `quotient`
// and the remainder by `remainder` (with at most one carry): no division per
// probe at all.
struct StepQuotient {
  BigInt quotient;
  BigInt remainder;
};

class RadarOffset {
 public:
  explicit RadarOffset(const BigInt& target);

  // M from scratch for the fraction numerator / denominator at `scale`.
  BigInt offsetOf(const BigInt& numerator, const BigInt& denominator, int32_t scale) const;

  // The evaluation of a fraction whose offset is `offset`, whose denominator
  // has magnitude `denominatorMagnitude` and whose ratio has sign
  // `ratioSign` (the product of the two signs; either value when N is zero).
  RadarEvaluation evaluate(BigInt offset, const BigInt& denominatorMagnitude,
                           int32_t ratioSign) const;

  // The step of the numerator (its image step * 10^S) divided by |D|.
  StepQuotient divideStep(const BigInt& stepImage, const BigInt& denominatorMagnitude) const;

  // The evaluation after |N| moved by `change` (+1 or -1) steps from `from`,
  // D unchanged; the same as evaluate() on the moved offset.
  RadarEvaluation moveNumerator(const RadarEvaluation& from, int32_t change,
                                const BigInt& stepImage, const StepQuotient& step,
                                const BigInt& denominatorMagnitude, int32_t ratioSign) const;

  // divScaled(N, D, S) of an evaluated fraction.
  BigInt ratio(const RadarEvaluation& evaluation, int32_t ratioSign) const;

  // |T| * value, the change of M for a change of |D| by value.
  BigInt targetTimes(const BigInt& value) const;

  const BigInt& targetMagnitude() const { return targetMagnitude_; }

 private:
  BigInt errorOf(const BigInt& distance, int32_t ratioSign) const;

  BigInt targetMagnitude_;
  int32_t targetSign_;  // 0 for a zero target
};

// Product of two magnitudes (sign +1), schoolbook: Stage 2 needs it only to
// set M up and when the denominator crosses zero.
BigInt multiplyMagnitudes(const BigInt& a, const BigInt& b);
