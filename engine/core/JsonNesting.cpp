/*
 * Counts open brackets in one pass and stops at the first that exceeds the limit, without checking
 * that bracket kinds match.
 */
#include "engine/core/JsonNesting.h"

namespace eng {

std::string JsonNestingError(std::string_view text, int maxDepth, size_t* at) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash skips the next byte, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        if (at) *at = i;
        return "nested deeper than " + std::to_string(maxDepth) + " levels at byte " +
               std::to_string(i);
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

}  // namespace eng
