#pragma once

#include <cstdint>
#include <vector>

#include "bigint/big_int.h"
#include "exact/exact_stage.h"

// The fraction of a row rebuilt from the continued fraction alone, so that a
// list of rows can keep short texts and make the whole numbers only when
// they are asked for. `terms` are ExactResult::terms; kind, k and j as in
// ExactRow. Convergent k is p_k / q_k; intermediate (k, j) is
// (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}), with p_{-1} / q_{-1} = 1 / 0.
// The numerator is of |t|: the caller gives it the target's sign.
void exactRowFraction(const std::vector<BigInt>& terms, ExactRowKind kind, int32_t k,
                      const BigInt& j, BigInt& numerator, BigInt& denominator);
