#pragma once

#include <atomic>
#include <optional>

#include "flint/flint_numbers.h"

// The fractions p/q a denominator q may bring into a window of values: p in
// the window (a q / m, b q / m), each end open or closed, and p in the
// allowed numerators [numLow, numHigh] when those are bounded.
struct FractionWindow {
  Integer a, b, m;  // m > 0, a <= b
  bool lowClosed = false;
  bool highClosed = false;
  const fmpz* numLow = nullptr;  // none: unbounded below
  const fmpz* numHigh = nullptr;
  // A search gives up, finding none, once this is set.
  const std::atomic<bool>* cancel = nullptr;
};

// Whether some allowed numerator puts p/q in the window.
bool windowHolds(const FractionWindow& window, const fmpz* q);

// The first k in [0, count) such that q = start + k step (start, step >= 1)
// brings a fraction into the window, without visiting the q in between
// (first_inside.cpp proves how); none when no such k exists.
std::optional<Integer> firstInsideOnProgression(const FractionWindow& window, const fmpz* start,
                                                const fmpz* step, const fmpz* count);

// How many pairs (q, p), q = start + k step for k in [0, count) and p an
// allowed numerator, put p/q in the window.
void countWindowPoints(fmpz* out, const FractionWindow& window, const fmpz* start,
                       const fmpz* step, const fmpz* count);

// sum over i in [0, n) of floor((a i + b) / m), for n >= 0, m > 0 and any a, b.
void floorSum(fmpz* out, const fmpz* n, const fmpz* m, const fmpz* a, const fmpz* b);
