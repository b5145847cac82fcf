/*
 * Multiplies two signed big integers: zero short-circuits, otherwise the limb product gets the
 * product of the signs and is trimmed.
 */
#include "bigint/big_int.h"
#include "bigint/limb_ops.h"

BigInt BigInt::mul(const BigInt& a, const BigInt& b) {
  if (isZero(a) || isZero(b)) return BigInt{};
  BigInt r;
  r.limbs.resize(a.limbs.size() + b.limbs.size());
  multiplyLimbs(r.limbs.data(), a.limbs, b.limbs);
  r.sign = a.sign * b.sign;
  trim(r);
  return r;
}
