#pragma once

#include <cstdint>
#include <vector>

#include "bigint/big_int.h"
#include "exact/exact_stage.h"

// The layout of the exact stage's rows: which fractions of the expansion are
// rows, and which of them fit under max-den, as runs counted without building
// a row (exact_rows.cpp proves the rule).

// The terms, with a word-sized copy for the quick comparisons of the tie
// rule (kLargeTerm marks a term that does not fit, or fits only as
// UINT64_MAX, so that a word plus one never wraps).
inline constexpr uint64_t kLargeTerm = UINT64_MAX;

struct Expansion {
  const std::vector<BigInt>& terms;
  std::vector<uint64_t> words;

  explicit Expansion(const std::vector<BigInt>& t) : terms(t) {
    words.reserve(t.size());
    for (const BigInt& term : t) words.push_back(BigInt::magnitudeWord(term).value_or(kLargeTerm));
  }
  size_t last() const { return terms.size() - 1; }  // n
};

// A run of rows: `count` intermediates of family k from j = firstJ, or
// `count` convergents from k on.
struct Segment {
  int32_t k = 0;
  ExactRowKind kind = ExactRowKind::kConvergent;
  BigInt firstJ;
  BigInt count = BigInt::fromInt64(1);
};

// The rows under the bound, as segments, in increasing denominator.
std::vector<Segment> layOutRows(const Expansion& x, const BigInt& maxDen);

// The rows of one side under the bound (`below`: the fractions not above x,
// else those not below it), as segments in increasing denominator. Every
// link f(k, j), 1 <= j <= a_k, of the families on that side (even k below,
// odd k above) is a record of its side: neighbours in a chain have
// determinant 1, so no fraction with a smaller denominator lies between
// them, and each link is nearer x than the one before. The side starts at
// q = 1 with floor(x) (convergent 0) below or ceil(x) = f(1, 1) above; a
// rational x ends both sides on itself, the last convergent.
std::vector<Segment> layOutOneSidedRows(const Expansion& x, const BigInt& maxDen, bool below);

// The convergents under the bound, as one segment.
std::vector<Segment> layOutConvergents(const Expansion& x, const BigInt& maxDen);
