/*
 * Turns a row's kind, k and j into its fraction by asking convergentOfTerms for a prefix of the
 * terms. A convergent needs k + 1 terms, and an intermediate needs k.
 */
#include "exact/exact_row_fraction.h"

#include "bigint/continued_fraction.h"

void exactRowFraction(const std::vector<BigInt>& terms, ExactRowKind kind, int32_t k,
                      const BigInt& j, BigInt& numerator, BigInt& denominator) {
  BigInt pPrevious, qPrevious;
  if (kind == ExactRowKind::kConvergent) {
    convergentOfTerms(terms, static_cast<size_t>(k) + 1, numerator, denominator, pPrevious,
                      qPrevious);
    return;
  }
  // p_{k-1} / q_{k-1} and p_{k-2} / q_{k-2}.
  BigInt p, q;
  convergentOfTerms(terms, static_cast<size_t>(k), p, q, pPrevious, qPrevious);
  // Gives j = 0 as convergent k - 2, and j = a_k as convergent k.
  numerator = BigInt::add(pPrevious, BigInt::mul(p, j));
  denominator = BigInt::add(qPrevious, BigInt::mul(q, j));
}
