#include "cli/printable_utf8.h"

namespace {

bool isContinuation(unsigned char c) {
  return c >= 0x80 && c <= 0xbf;
}

}  // namespace

size_t printableUtf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  // The lead byte fixes the length and the range of the second byte, which
  // rules out overlong forms (C0, C1, E0 80-9F, F0 80-8F), surrogates
  // (ED A0-BF) and code points past U+10FFFF (F4 90-BF, F5-FF).
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
  if (lead == 0xc2 && second <= 0x9f) return 0;
  return length;
}
