#include "bigint/big_int.h"
#include "limbs/limb_ops.h"

BigInt BigInt::divScaled(const BigInt& a, const BigInt& b, int32_t k) {
  if (isZero(b)) return BigInt{};
  BigInt q;
  divideLimbsTruncated(mulPow10(a, k).limbs, b.limbs, q.limbs);
  if (!isZero(q) && a.sign != b.sign) q.sign = -1;
  return q;
}

BigInt BigInt::divRemMagnitude(const BigInt& a, const BigInt& b, BigInt& remainder) {
  // Built apart and moved in last, so that `remainder` may be a or b.
  BigInt q, r;
  if (!isZero(b)) divideLimbsWithRemainder(a.limbs, b.limbs, q.limbs, r.limbs);
  remainder = std::move(r);
  return q;
}
