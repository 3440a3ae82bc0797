#pragma once

// Conversions between UTF-8 and Windows-1252, the encoding of spreadsheets
// saved as CSV by older office programs.

#include <string>
#include <string_view>

namespace tessiora {

// A character that Windows-1252 lacks, or a malformed UTF-8 sequence, becomes
// '?'.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view text);

// The same conversions appending to out, for callers that reuse one buffer.
void AppendUtf8AsWindows1252(std::string_view utf8, std::string& out);
void AppendWindows1252AsUtf8(std::string_view text, std::string& out);

} // namespace tessiora
