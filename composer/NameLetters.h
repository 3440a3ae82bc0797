#pragma once

// Which capitals a letter outside ASCII counts as in a name key. Internal:
// not installed.

#include "Composer.h"

#include <string_view>

namespace tessiora {

enum class NameLetterRule : unsigned char
{
    // The tax office's conversion (its circular 34/E of 2011): Ä as AE, Ç as
    // C, Ł as L, other accented vowels plain; see NameLetterTable.inc.
    Converted,
    // As codes were made before that table, and still are by some offices:
    // the accented vowels of Latin-1 count as plain vowels (Ä as A), every
    // other letter with a mark as no letter.
    AccentedVowelsOnly
};

// The capitals (at most two) that codePoint, above U+007F, counts as; an
// empty text when it counts as no letter.
std::string_view nameLetters(char32_t codePoint, NameLetterRule rule);

// compose(), its names read by rule.
ComposeResult composeWith(const Person& person, NameLetterRule rule);

} // namespace tessiora
