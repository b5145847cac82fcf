#pragma once

#include <vector>

#include "flint/flint_numbers.h"

// Rows (p, q) + j (dp, dq) for j in [0, n), in increasing q: a run of
// intermediate fractions is one, a lone row has n = 1 and dp = dq = 0.
struct Run {
  Integer p, q, dp, dq, n;
};

using Runs = std::vector<Run>;

// Row j of the run: p + j dp over q + j dq.
void rowOfRun(fmpz* p, fmpz* q, const Run& run, const fmpz* j);

// The run from its row j on (0 <= j < n).
Run runFrom(const Run& run, const fmpz* j);
