#pragma once

#include <cstddef>
#include <string_view>

// The length in bytes of the character at the start of `text` when it is
// well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF)
// and printable (not a C0 or C1 control, not DEL); 0 otherwise, and for an
// empty text. A terminal shows such a character as itself; any other byte
// could be read as part of a command to it (0x9b opens one on an 8-bit
// terminal), so messages show those bytes escaped.
size_t printableUtf8Length(std::string_view text);
