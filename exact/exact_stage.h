#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bigint/big_int.h"

// The exact stage ("Frazioni Esatte"): the best approximations of a decimal
// target by integer fractions of any size, straight from its continued
// fraction, each marked as certain or not for the digits given.

// What the digits of the target can mean, with u = 10^-d for d decimals.
enum class DigitsMeaning {
  kTruncated,  // [|t|, |t| + u]: the digits were cut
  kRounded,    // [|t| - u/2, |t| + u/2]: the digits were rounded
  kEither,     // [|t| - u/2, |t| + u]: right in both cases
  kExact,      // [|t|, |t|]: the decimal is the number
};

inline constexpr uint64_t kDefaultExactMaxRows = 100000;
inline constexpr int32_t kDefaultExactMaxDenDigits = 30;  // max-den 10^30

struct ExactOptions {
  DigitsMeaning meaning = DigitsMeaning::kEither;
  BigInt maxDen = BigInt::mulPow10(BigInt::fromInt64(1), kDefaultExactMaxDenDigits);
  uint64_t maxRows = kDefaultExactMaxRows;  // at least 1
  bool convergentsOnly = false;
};

enum class ExactRowKind { kConvergent, kIntermediate };
enum class ExactSide { kBelow, kAbove, kExact };

// One fraction: a convergent p_k / q_k or an intermediate fraction
// (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}).
struct ExactRow {
  BigInt numerator;  // with the sign of the target
  BigInt denominator;
  ExactRowKind kind = ExactRowKind::kConvergent;
  int32_t index = 0;                   // k
  BigInt j;                            // intermediates only
  ExactSide side = ExactSide::kExact;  // against the target itself
  std::string error;                   // |p/q - t| as "%.6e", cut
  std::string q2Error;                 // q^2 |p/q - t|, the same way
  bool certain = false;                // also a row of both ends of the interval
};

struct ExactResult {
  std::string target;  // the normalised text
  DigitsMeaning meaning = DigitsMeaning::kEither;
  std::string low, high;       // the interval on |t|, as exact decimals
  std::vector<BigInt> terms;   // the continued fraction of |t|
  int64_t certainTerms = 0;    // terms shared by both ends of the interval
  BigInt simplestNumerator;    // the smallest denominator in the interval,
  BigInt simplestDenominator;  // the numerator with the sign of the target
  BigInt rowsOmitted;          // the first rows left out by maxRows
  std::vector<ExactRow> rows;
};

// The exact stage on a target text, normalised as Stage 1 normalises it.
// Nothing when the normalised text is not a plain decimal number.
std::optional<ExactResult> computeExactApproximations(std::string_view targetText,
                                                      const ExactOptions& options);

// The same without holding the rows: `onSummary` receives the result with no
// rows (everything else is known before the first row), then `onRow` each
// kept row in order, until it returns false (its output is gone, say). False,
// and no call, when the text is not a target.
using ExactRowSink = std::function<bool(const ExactRow&)>;
bool streamExactApproximations(std::string_view targetText, const ExactOptions& options,
                               const std::function<void(const ExactResult&)>& onSummary,
                               const ExactRowSink& onRow);
