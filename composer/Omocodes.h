#pragma once

// Codes of homonyms (omocodia): when two people would get the same code, the
// tax office gives the later one a code with some digits written as letters
// (L M N P Q R S T U V for 0 to 9) and a check character of its own.

#include "CodeFault.h"
#include "Composer.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

// The positions whose digit the tax office replaces, in the order it replaces them.
inline constexpr std::array<int, 7> OmocodiaPositions = {15, 14, 13, 11, 10, 8, 7};

enum class OmocodeRange : unsigned char
{
    TaxOffice,  // the seven codes the tax office assigns, each replacing one more digit
    AllVariants // all 127: variant n (1..127) replaces the positions of the bits set in n,
                // bit 0 standing for position 15, bit 1 for 14 ... bit 6 for position 7
};

// The letter that writes digit '0'..'9' in a homonym's code; any other byte is returned unchanged.
char omocodiaLetter(char digit);

// Reads code (UTF-8, either case, blanks around it ignored). When it is valid,
// writes to base the person's plain code (a homonym's letters turned back into
// digits, the check character recomputed) and returns no fault; otherwise
// returns the reading's fault and leaves base alone. A valid 11-digit code
// holds no person and gives the fault NotAPersonsCode.
CodeFault readBaseCode(std::string_view code, FiscalCode& base);

// The codes of the homonyms of the person in code (plain, or itself a
// homonym's), in the order of range, each with its own check character.
// An invalid code gives none; readBaseCode says why.
std::vector<std::string> omocodes(std::string_view code, OmocodeRange range = OmocodeRange::TaxOffice);

} // namespace tessiora
