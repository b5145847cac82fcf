#pragma once

// The character classes of the decimal texts that targets and fractions are
// typed in, the same whatever locale the process runs in.

// The six characters that isspace accepts in the C locale; bytes of 128 and
// above never count.
inline bool isCLocaleSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool isDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}
