/*
 * Delegates to flint_cleanup, releasing the calling thread's FLINT and Arb caches.
 */
#include "flint/thread_caches.h"

#include <flint/flint.h>

void releaseThreadArithmeticCaches() {
  flint_cleanup();
}
