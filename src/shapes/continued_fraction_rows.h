#pragma once

#include "exact/exact_stage.h"
#include "shapes/row_runs.h"

// The rows of x = T / U (U > 0, T of any sign) over every denominator
// 1 .. maxDen with all numerators, on the side: the exact stage's own rows
// (exact/exact_rows.h), as runs. A walk over a range of denominators that
// reaches one of them goes on with the rest of them (shaped_rows.cpp says
// why). `terms`, when given, are those of |x|, already known.
Runs continuedFractionRows(const fmpz* T, const fmpz* U, ExactSideChoice side, const fmpz* maxDen,
                           const std::vector<BigInt>* terms = nullptr);
