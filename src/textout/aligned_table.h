#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textout/text_buffer.h"

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
inline size_t displayWidth(const std::string& s) {
  size_t width = 0;
  for (char c : s) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// "label" padded with blanks or cut to `width`, the value, a line feed: the
// settings above a table.
inline void appendLabelledLine(TextBuffer& out, std::string label, std::string_view value,
                               size_t width) {
  label.resize(width, ' ');
  out += label;
  out += value;
  out += '\n';
}

// A table of text cells, each row a line: the first `rightAligned` columns
// (the numbers) aligned right, the others left, two spaces between columns,
// and no blanks after the last cell.
template <typename Row>
void appendAlignedTable(TextBuffer& out, const std::vector<Row>& table, size_t rightAligned) {
  std::vector<size_t> width;
  for (const Row& cells : table) {
    if (width.size() < cells.size()) width.resize(cells.size(), 0);
    for (size_t c = 0; c < cells.size(); ++c) width[c] = std::max(width[c], displayWidth(cells[c]));
  }
  for (const Row& cells : table) {
    for (size_t c = 0; c < cells.size(); ++c) {
      const size_t pad = width[c] - displayWidth(cells[c]);
      const bool right = c < rightAligned;
      if (c > 0) out += "  ";
      for (size_t i = 0; right && i < pad; ++i) out += ' ';
      out += cells[c];
      for (size_t i = 0; !right && c + 1 < cells.size() && i < pad; ++i) out += ' ';
    }
    out += '\n';
  }
}
