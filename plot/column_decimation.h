#pragma once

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
// keys only.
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

// Appends to `kept`, in rising order, the index of the least and of the
// greatest key inside `bounds` of each column (one index when they are the
// same row); rows with x outside [xLow, xHigh] are not read.
template <class XAt, class KeyAt>
void decimateColumns(size_t count, const XAt& xAt, const KeyAt& keyAt, const ColumnSpan& span,
                     KeyBounds bounds, std::vector<uint32_t>& kept) {
  if (span.columns < 1 || !(span.xHigh >= span.xLow)) return;
  const double width = (span.xHigh - span.xLow) / span.columns;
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
    for (size_t i = begin; i < end; ++i) {
      const double key = keyAt(i);
      if (!(key >= bounds.low && key <= bounds.high)) continue;
      if (least == end || key < leastKey) {
        least = i;
        leastKey = key;
      }
      if (greatest == end || key > greatestKey) {
        greatest = i;
        greatestKey = key;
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
