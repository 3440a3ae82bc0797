#pragma once

// Codes of homonyms (omocodia): when two people would get the same code, the
// tax office gives the later one a code with some digits written as letters
// (L M N P Q R S T U V for 0 to 9) and a check character of its own.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

// The positions whose digit the tax office replaces, in the order it replaces them.
inline constexpr std::array<int, 7> OmocodiaPositions = {15, 14, 13, 11, 10, 8, 7};

enum class OmocodeRange
{
    TaxOffice,  // the seven codes the tax office assigns, each replacing one more digit
    AllVariants // all 127: variant n (1..127) replaces the positions of the bits set in n,
                // bit 0 standing for position 15, bit 1 for 14 ... bit 6 for position 7
};

// The letter that writes digit '0'..'9' in a homonym's code; any other byte is returned unchanged.
char OmocodiaLetter(char digit);

// A valid code with its letters in digit positions turned back into digits and
// its check character recomputed; a plain code comes back as it is (upper-cased,
// blanks trimmed). An invalid code gives an empty text.
std::string BaseCode(std::string_view code);

// The codes of the homonyms of the person in a valid code (plain or itself a
// homonym's), in the order of range, each with its own check character.
// An invalid code gives none.
std::vector<std::string> omocodes(std::string_view code, OmocodeRange range = OmocodeRange::TaxOffice);

} // namespace tessiora
