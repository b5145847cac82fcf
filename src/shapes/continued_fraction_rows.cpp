#include "shapes/continued_fraction_rows.h"

#include <utility>

#include "bigint/continued_fraction.h"
#include "exact/exact_rows.h"
#include "flint/flint_text.h"

namespace {

void toInteger(fmpz* out, const BigInt& v) {
  fmpz_set_str(out, BigInt::toIntegerText(v).c_str(), 10);
}

// p_k and q_k, from p_{-2} = 0, p_{-1} = 1, q_{-2} = 1, q_{-1} = 0:
// x_k = a_k x_{k-1} + x_{k-2}.
struct Convergents {
  Integer pOlder, pNewer, qOlder, qNewer;
  size_t next = 0;  // the index the next term makes
  Convergents() {
    fmpz_one(pNewer.get());
    fmpz_one(qOlder.get());
  }
  void advance(const BigInt& a) {
    Integer term;
    toInteger(term.get(), a);
    fmpz_addmul(pOlder.get(), pNewer.get(), term.get());
    fmpz_addmul(qOlder.get(), qNewer.get(), term.get());
    fmpz_swap(pOlder.get(), pNewer.get());
    fmpz_swap(qOlder.get(), qNewer.get());
    ++next;
  }
};

}  // namespace

Runs continuedFractionRows(const fmpz* T, const fmpz* U, ExactSideChoice side, const fmpz* maxDen,
                           const std::vector<BigInt>* knownTerms) {
  const bool negative = fmpz_sgn(T) < 0;
  // The rows of |x| on the side as seen from |x|: below x is above |x| when x < 0.
  if (negative && side != ExactSideChoice::kBoth) {
    side = side == ExactSideChoice::kBelow ? ExactSideChoice::kAbove : ExactSideChoice::kBelow;
  }
  std::vector<BigInt> ownTerms;
  if (!knownTerms) {
    Integer magnitude;
    fmpz_abs(magnitude.get(), T);
    ownTerms = continuedFractionTerms(bigIntOf(magnitude.get()), bigIntOf(U));
  }
  const std::vector<BigInt>& terms = knownTerms ? *knownTerms : ownTerms;
  const Expansion x(terms);
  const BigInt bound = bigIntOf(maxDen);
  const std::vector<Segment> segments =
      side == ExactSideChoice::kBoth ? layOutRows(x, bound)
                                     : layOutOneSidedRows(x, bound, side == ExactSideChoice::kBelow);
  Runs runs;
  Convergents c;
  for (const Segment& segment : segments) {
    if (segment.kind == ExactRowKind::kConvergent) {
      // Convergents k .. k + count - 1, one run each.
      const size_t end = static_cast<size_t>(segment.k) + BigInt::magnitudeWord(segment.count).value_or(0);
      for (size_t k = static_cast<size_t>(segment.k); k < end; ++k) {
        while (c.next <= k) c.advance(terms[c.next]);
        Run& run = runs.emplace_back();
        fmpz_set(run.p.get(), c.pNewer.get());
        fmpz_set(run.q.get(), c.qNewer.get());
        fmpz_one(run.n.get());
      }
      continue;
    }
    // f(k, j) = (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}) from j = firstJ.
    while (c.next < static_cast<size_t>(segment.k)) c.advance(terms[c.next]);
    Run family;  // j = 0 .. firstJ + count - 1
    fmpz_set(family.p.get(), c.pOlder.get());
    fmpz_set(family.q.get(), c.qOlder.get());
    fmpz_set(family.dp.get(), c.pNewer.get());
    fmpz_set(family.dq.get(), c.qNewer.get());
    Integer j;
    toInteger(j.get(), segment.firstJ);
    toInteger(family.n.get(), segment.count);
    fmpz_add(family.n.get(), family.n.get(), j.get());
    runs.push_back(runFrom(family, j.get()));
  }
  if (negative) {
    for (Run& run : runs) {
      setNegated(run.p.get(), run.p.get());
      setNegated(run.dp.get(), run.dp.get());
    }
  }
  return runs;
}
