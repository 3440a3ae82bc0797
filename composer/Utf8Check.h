#pragma once

#include <cstddef>
#include <string_view>

namespace tessiora {

// The position (from 1) of the first byte of text that does not belong to
// well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), or 0 when all of it is UTF-8.
std::size_t invalidUtf8Position(std::string_view text);

// Whether every byte is below 0x80.
bool isAscii(std::string_view text);

} // namespace tessiora
