#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tessiora {

// Splits a line at its tabs into fields, filling as many as there are room
// for; returns how many fields the line has (one more than its tabs).
std::size_t splitFields(std::string_view line, std::span<std::string_view> fields);

} // namespace tessiora
