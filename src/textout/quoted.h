#pragma once

#include <string>
#include <string_view>

// `text` in single quotes, as an error message names what the user wrote:
// "unknown function 'sqr'". Nothing inside is escaped; callers that may hold
// control bytes describe those instead.
inline std::string quoted(std::string_view text) {
  std::string q(1, '\'');
  q.append(text);
  q.push_back('\'');
  return q;
}
