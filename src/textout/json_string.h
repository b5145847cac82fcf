#pragma once

#include <string_view>

#include "textout/text_buffer.h"

// `s` as a JSON string, quotes included. The texts written are digits and
// names, but anything else is escaped all the same.
void appendJsonString(TextBuffer& out, std::string_view s);
