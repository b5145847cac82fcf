/*
 * Adds or subtracts a product a × f into acc in place, for BigInt values kept as base-kBase limbs
 * with index 0 lowest. A factor of more than one limb builds the whole product with mul and
 * combines magnitudes. So does a subtraction where a is longer than acc. A single-limb factor is
 * folded in limb by limb instead, and a factor of 1 becomes a plain add or subtract.
 */
#include "bigint/big_int.h"
#include "limbs/limb_ops.h"

void BigInt::addMulInPlace(BigInt& acc, const BigInt& a, const BigInt& f) {
  if (f.limbs.size() > 1) {
    acc = addMagnitude(acc, mul(a, f));
    return;
  }
  // A factor of 1 is the most common partial quotient (about 41%): a plain add.
  if (f.limbs[0] == 1) {
    addLimbsInPlace(acc.limbs, a.limbs);
    return;
  }
  const size_t n = a.limbs.size();
  if (acc.limbs.size() < n + 1) acc.limbs.resize(n + 1, 0);
  uint64_t carry = addMulLimbsByWord(acc.limbs.data(), a.limbs, f.limbs[0]);
  for (size_t i = n; carry != 0; ++i) {
    if (i == acc.limbs.size()) acc.limbs.push_back(0);
    const uint64_t s = acc.limbs[i] + carry;
    carry = s >= kBase;
    acc.limbs[i] = s - carry * kBase;
  }
  trim(acc);
}

void BigInt::subMulInPlace(BigInt& acc, const BigInt& a, const BigInt& f) {
  // When a has more limbs than acc, the in-place steps below would index past acc's limbs, so such
  // a call takes the general path.
  if (f.limbs.size() > 1 || a.limbs.size() > acc.limbs.size()) {
    acc = subMagnitude(acc, mul(a, f));
    return;
  }
  if (f.limbs[0] == 1) {
    subtractLimbsInPlace(acc.limbs, a.limbs);
    if (BigInt::isZero(acc)) acc.sign = 1;
    return;
  }
  uint64_t borrow = subMulLimbsByWord(acc.limbs.data(), a.limbs, f.limbs[0]);
  for (size_t i = a.limbs.size(); borrow != 0; ++i) {
    // The result is not negative, so the borrow dies out inside acc.
    const uint64_t limb = acc.limbs[i];
    acc.limbs[i] = limb >= borrow ? limb - borrow : limb + kBase - borrow;
    borrow = limb >= borrow ? 0 : 1;
  }
  trim(acc);
}
