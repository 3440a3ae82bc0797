#pragma once

// The form in which place names are compared: accents and other marks
// dropped, letters in lower case, «ß» as «ss», «æ» as «ae», typographic
// apostrophes as plain ones. "Forlì" and "FORLI" both become "forli".
// Characters that are not letters (the % and _ wildcards among them) pass
// through unchanged. Standard C++ only, so that codfisc needs no Qt to use it.

#include <string>
#include <string_view>

namespace tessiora {

// Appends the search form of a UTF-8 text; a malformed sequence becomes U+FFFD.
void appendFoldedPlaceName(std::string_view utf8, std::string& out);
std::string foldPlaceName(std::string_view utf8);

} // namespace tessiora
