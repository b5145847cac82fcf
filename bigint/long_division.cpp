#include <algorithm>

#include "bigint/limb_ops.h"

// First cut: every quotient limb by bisection over the word range.
void divideLimbsWithRemainder(LimbSpan a, LimbSpan b, Limbs& quotient, Limbs& remainder) {
  quotient.assign(a.size(), 0);
  Limbs r{0};
  for (size_t i = a.size(); i-- > 0;) {
    if (r.size() == 1 && r[0] == 0) {
      r[0] = a[i];
    } else {
      r.insert(r.begin(), a[i]);
    }
    trimHighZeroLimbs(r);
    if (compareLimbs(r, b) < 0) continue;
    uint64_t lo = 1, hi = kLimbBase - 1, best = 0;
    auto product = [&](uint64_t m) {
      Limbs t(b.size() + 1);
      t.back() = multiplyLimbsByWord(t.data(), b, m);
      trimHighZeroLimbs(t);
      return t;
    };
    while (lo <= hi) {
      uint64_t mid = lo + (hi - lo) / 2;
      if (compareLimbs(product(mid), r) <= 0) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    quotient[i] = best;
    r = subtractLimbs(r, product(best));
  }
  trimHighZeroLimbs(quotient);
  remainder = std::move(r);
}
