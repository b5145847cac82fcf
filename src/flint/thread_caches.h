#pragma once

// FLINT and Arb keep caches per thread (the constants pi, e and the like at
// the precisions last asked for, and FLINT's own pools). They are freed only
// when the thread asks: a thread that evaluated expressions and then ends
// without this call leaks them. Harmless on a thread that never used them.
void releaseThreadArithmeticCaches();
