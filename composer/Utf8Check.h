#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessiora {

// The position (from 1) of the first byte of text that does not belong to
// well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), or 0 when all of it is UTF-8.
std::size_t invalidUtf8Position(std::string_view text);

// The UTF-8 sequence at the start of text, whose first byte is 0x80 or
// above: its length in bytes with codePoint set, or 0 when it is not
// well-formed. The one decoder behind every UTF-8 check and fold here.
std::size_t decodeUtf8Sequence(std::string_view text, char32_t& codePoint);

// The position (from 1) of the first control character of UTF-8 text (C0
// controls with tab and NUL, DEL, and the C1 controls U+0080 to U+009F),
// or 0 when it has none. No name or place is written with one: they come
// from damaged files or pasted terminal output.
std::size_t controlCharacterPosition(std::string_view text);

// Appends codePoint (at most U+10FFFF) written in UTF-8.
void appendUtf8(char32_t codePoint, std::string& out);

// Whether every byte is below 0x80.
bool isAscii(std::string_view text);

} // namespace tessiora
