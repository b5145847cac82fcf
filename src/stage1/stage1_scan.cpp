#include "stage1/stage1_scan.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "cancel/cancel_flag.h"
#include "stage1/stage1_kernel.h"

// The bounded scan on two threads.
//
// The range 1..N is cut into chunks of consecutive denominators. Let M_c be
// the best of one pass from 1 up to the start of chunk c (1e18 for the first
// chunk). Chunk c is scanned on its own from a starting best B >= M_c, and
// keeps its own strict improvements under the threshold (its local rows) and
// its final best. A denominator q of chunk c improves on every earlier one
// exactly when its error is below M_c and below the errors of the earlier q of
// its chunk; since M_c <= B, that is exactly a local improvement whose error
// is below M_c. Local errors fall strictly, so the rows that survive are a
// tail of the local rows: those below M_c. Merging the chunks in order, each
// against the M_c of the chunks merged before it, therefore gives the rows of
// one pass from 1 to N, with M_{c+1} = min(M_c, the chunk's final best).
//
// B is the merged best when the chunk is taken: the M of an earlier chunk,
// so at least M_c. Starting from 1e18 instead would be as exact but slow: a
// chunk would first list every q that comes closer than the ones before it
// within the chunk, which for a small target is a run of about 1/(2 |v|).
//
// The threads take chunks in turn and merge them strictly in order; a thread
// waits with its scanned chunk until the chunks before it are merged, so at
// most one chunk per thread is in flight and memory stays within one chunk's
// rows per thread beside the merged list. After an exact hit (error 0) in
// chunk c nothing later can improve, so no chunk after c is started.

namespace {

struct ChunkedScan {
  double target;
  double threshold;
  int64_t bound;
  int64_t chunkLength;
  int64_t chunkCount;

  std::mutex mutex;
  std::condition_variable merged;  // signalled after each merge
  int64_t nextChunk = 0;
  int64_t mergedChunks = 0;
  int64_t exactHitChunk = std::numeric_limits<int64_t>::max();
  double mergedBest = 1e18;
  RangeRowTail rows;
  const std::atomic<bool>* cancel;

  ChunkedScan(double target, double threshold, int64_t bound, int64_t chunkLength, size_t maxRows,
              const std::atomic<bool>* cancel)
      : target(target),
        threshold(threshold),
        bound(bound),
        chunkLength(chunkLength),
        chunkCount((bound + chunkLength - 1) / chunkLength),
        rows(maxRows),
        cancel(cancel) {}
};

// The tail of a chunk's local rows with errors below `best`.
std::span<const RangeEntry> rowsBelow(const std::vector<RangeEntry>& local, double best) {
  const auto first = std::find_if(local.begin(), local.end(),
                                  [best](const RangeEntry& row) { return row.error < best; });
  return std::span<const RangeEntry>(first, local.end());
}

void scanChunks(ChunkedScan& scan) {
  std::vector<RangeEntry> local;
  for (;;) {
    int64_t chunk = 0;
    double startingBest = 0.0;
    {
      std::lock_guard<std::mutex> lock(scan.mutex);
      if (scan.nextChunk >= scan.chunkCount || scan.nextChunk > scan.exactHitChunk) return;
      if (isCancelled(scan.cancel)) return;
      chunk = scan.nextChunk++;
      startingBest = scan.mergedBest;
    }
    const int64_t first = chunk * scan.chunkLength + 1;
    const int64_t last = std::min(scan.bound, first + scan.chunkLength - 1);
    Stage1Search search{scan.target, scan.threshold, startingBest};
    local.clear();
    scanDenominators(search, first, last, local);

    std::unique_lock<std::mutex> lock(scan.mutex);
    if (search.best == 0.0) scan.exactHitChunk = std::min(scan.exactHitChunk, chunk);
    scan.merged.wait(lock, [&] { return scan.mergedChunks == chunk; });
    scan.rows.append(rowsBelow(local, scan.mergedBest));
    scan.mergedBest = std::min(scan.mergedBest, search.best);
    ++scan.mergedChunks;
    scan.merged.notify_all();
  }
}

}  // namespace

bool roundsIntoInt64(double x) {
  return x >= -0x1p63 && x < 0x1p63;
}

bool testDenominator(Stage1Search& search, int64_t q, RangeEntry& row) {
  const double product = static_cast<double>(q) * search.target;
  if (!roundsIntoInt64(product)) return false;
  const long long p = std::llround(product);
  if (p == 0 && search.target != 0.0) return false;
  const double ratio = static_cast<double>(p) / static_cast<double>(q);
  const double error = std::fabs(ratio - search.target);
  if (!(error < search.best)) return false;
  search.best = error;
  if (!(error <= search.threshold)) return false;
  row = RangeEntry{p, q, ratio, error};
  return true;
}

std::vector<RangeEntry> scanBestApproximations(double target, int32_t bound, double threshold,
                                               uint64_t* droppedRows, const Stage1ScanPlan& plan) {
  if (droppedRows != nullptr) *droppedRows = 0;
  if (bound < 1) return {};
  ChunkedScan scan(target, threshold, bound, std::max<int64_t>(plan.chunkLength, 1), plan.maxRows,
                   plan.cancel);
  const bool twoThreads =
      plan.threads >= 2 && scan.chunkCount >= 2 && std::thread::hardware_concurrency() != 1;
  if (twoThreads) {
    std::thread helper(scanChunks, std::ref(scan));
    scanChunks(scan);
    helper.join();
  } else {
    scanChunks(scan);
  }
  if (droppedRows != nullptr) *droppedRows = scan.rows.dropped();
  return scan.rows.toVector();
}
