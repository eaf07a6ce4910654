#pragma once
// How deep JSON text nests, found without parsing it: text nested too deep is refused before it
// reaches code that walks it recursively (turning it to text, building it), which would run out
// of stack.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Empty when `text` nests no deeper than maxDepth; else what was found, with the byte where the
// limit was passed in `at` (when given).
std::string JsonNestingError(std::string_view text, int maxDepth, size_t* at = nullptr);

}  // namespace eng
