#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Decimation to what the pixels can show. A scatter of a million rows on a
// plot a thousand pixels wide puts a thousand rows in each pixel column on
// average; of each column only the rows with the least and the greatest y
// inside the view can change what the column looks like at its edges, so
// those two are kept and the others are not drawn. The extremes of every
// column stay exactly where they are, so a decimated frame shows the same
// envelope as the full one.
//
// The rows come in non-decreasing x, as every stage yields them (rising
// denominators), so the rows of a column are one run of indices: its ends
// are found by binary search, and only the rows inside the view are read.
// The cost is O(columns log n + visible rows), and the inner loop compares
// keys only. With blocks of precomputed extremes (RowBlocks) a column reads
// two rows per whole block inside the view's y range: a frame of a million
// rows then reads some tens of thousands.
//
// `keyAt(i)` is any value that orders the rows as their y does (the error
// itself, say, where y is its logarithm): no logarithm is taken in the
// loop. Rows whose key lies in [keyLow, keyHigh] are those inside the view's
// y range.

struct ColumnSpan {
  double xLow = 0.0;   // the left edge of the first column
  double xHigh = 1.0;  // the right edge of the last one
  int columns = 1;
};

struct KeyBounds {
  double low = 0.0;
  double high = 0.0;
};

// The first index in [from, count) whose x is not below `x` (count when none).
template <class XAt>
size_t firstIndexAtOrAfter(size_t from, size_t count, const XAt& xAt, double x) {
  size_t low = from;
  size_t high = count;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (xAt(middle) < x) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The rows in blocks of kRows, each with its extremes precomputed, so that a
// column spanning whole blocks reads two entries per block instead of kRows
// rows. The keys here are raw: an exact hit has a raw key below every view
// (error 0, log -infinity) and a frame lifts it to the floor, bounds.low.
// So a block lies wholly inside the bounds when its least key among the
// rows that are not hits is at least bounds.low and its greatest at most
// bounds.high; its least row then has the key max(raw least, bounds.low).
// The keys sit beside the indices, so that a frame reads the blocks in
// order and never jumps into the rows.
struct RowBlocks {
  static constexpr size_t kRows = 64;
  std::vector<uint32_t> least;     // the first row of least raw key
  std::vector<uint32_t> greatest;  // the first row of greatest raw key
  std::vector<double> leastKey;    // their raw keys
  std::vector<double> greatestKey;
  std::vector<double> leastOfRest;  // the least raw key of rows not hits; +inf if none
};

// The blocks made whole by rows appended up to `count`: the blocks already
// built are kept, and only the rows after them are read. A last partial block
// is read row by row by a frame until it fills.
template <class RawKeyAt, class IsHitAt>
void extendRowBlocks(RowBlocks& blocks, size_t count, const RawKeyAt& rawKeyAt,
                     const IsHitAt& isHitAt) {
  const size_t built = blocks.least.size();
  const size_t n = count / RowBlocks::kRows;
  if (n <= built) return;
  blocks.least.resize(n);
  blocks.greatest.resize(n);
  blocks.leastKey.resize(n);
  blocks.greatestKey.resize(n);
  blocks.leastOfRest.resize(n);
  for (size_t b = built; b < n; ++b) {
    const size_t first = b * RowBlocks::kRows;
    size_t least = first;
    size_t greatest = first;
    double rest = HUGE_VAL;
    for (size_t i = first; i < first + RowBlocks::kRows; ++i) {
      const double key = rawKeyAt(i);
      if (key < rawKeyAt(least)) least = i;
      if (key > rawKeyAt(greatest)) greatest = i;
      if (!isHitAt(i) && key < rest) rest = key;
    }
    blocks.least[b] = static_cast<uint32_t>(least);
    blocks.greatest[b] = static_cast<uint32_t>(greatest);
    blocks.leastKey[b] = rawKeyAt(least);
    blocks.greatestKey[b] = rawKeyAt(greatest);
    blocks.leastOfRest[b] = rest;
  }
}

// Whether block b can stand for its rows: all of them inside the bounds, and
// no row that is not a hit sitting on the floor's very key beside hits lifted
// there, since which of those comes first decides the row a column keeps.
inline bool readsAsAWhole(const RowBlocks& blocks, size_t b, KeyBounds bounds) {
  const double rest = blocks.leastOfRest[b];
  if (!(rest >= bounds.low && blocks.greatestKey[b] <= bounds.high)) return false;
  const bool hasHits = blocks.leastKey[b] != rest;
  return rest > bounds.low || !hasHits;
}

// Appends to `kept`, in rising order, the index of the least and of the
// greatest key inside `bounds` of each column (one index when they are the
// same row); rows with x outside [xLow, xHigh] are not read. With `blocks`,
// a whole block inside the bounds is read through its extremes: the same
// rows are kept, since both ways keep the first row of each extreme.
template <class XAt, class KeyAt>
void decimateColumns(size_t count, const XAt& xAt, const KeyAt& keyAt, const ColumnSpan& span,
                     KeyBounds bounds, std::vector<uint32_t>& kept, const RowBlocks* blocks) {
  if (span.columns < 1 || !(span.xHigh >= span.xLow)) return;
  const double width = (span.xHigh - span.xLow) / span.columns;
  const size_t wholeBlocks = blocks != nullptr ? blocks->least.size() : 0;
  size_t begin = firstIndexAtOrAfter(0, count, xAt, span.xLow);
  for (int column = 0; column < span.columns && begin < count; ++column) {
    // The last column closes on xHigh itself: its end is the first x above it.
    const double edge = column + 1 == span.columns ? std::nextafter(span.xHigh, HUGE_VAL)
                                                   : span.xLow + width * (column + 1);
    const size_t end = firstIndexAtOrAfter(begin, count, xAt, edge);
    size_t least = end;
    size_t greatest = end;
    double leastKey = 0.0;
    double greatestKey = 0.0;
    const auto consider = [&](size_t i, double key) {
      if (!(key >= bounds.low && key <= bounds.high)) return;
      if (least == end || key < leastKey) {
        least = i;
        leastKey = key;
      }
      if (greatest == end || key > greatestKey) {
        greatest = i;
        greatestKey = key;
      }
    };
    for (size_t i = begin; i < end;) {
      const size_t b = i / RowBlocks::kRows;
      if (i % RowBlocks::kRows == 0 && b < wholeBlocks && i + RowBlocks::kRows <= end &&
          readsAsAWhole(*blocks, b, bounds)) {
        consider(blocks->least[b], std::max(blocks->leastKey[b], bounds.low));
        consider(blocks->greatest[b], std::max(blocks->greatestKey[b], bounds.low));
        i += RowBlocks::kRows;
      } else {
        consider(i, keyAt(i));
        ++i;
      }
    }
    if (least != end) {
      const size_t first = least < greatest ? least : greatest;
      const size_t second = least < greatest ? greatest : least;
      kept.push_back(static_cast<uint32_t>(first));
      if (second != first) kept.push_back(static_cast<uint32_t>(second));
    }
    begin = end;
  }
}

template <class XAt, class KeyAt>
void decimateColumns(size_t count, const XAt& xAt, const KeyAt& keyAt, const ColumnSpan& span,
                     KeyBounds bounds, std::vector<uint32_t>& kept) {
  decimateColumns(count, xAt, keyAt, span, bounds, kept, nullptr);
}
