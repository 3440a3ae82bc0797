#pragma once

#include <span>
#include <string_view>

namespace tessiora {

// Splits a line of standard input at its tabs into fields, as many as fit;
// returns how many fields the line has, so that a caller can tell a line
// with too few or too many.
std::size_t splitTabFields(std::string_view line, std::span<std::string_view> fields);

} // namespace tessiora
