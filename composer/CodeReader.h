#pragma once

// Reading an existing fiscal code back: what its positions hold, and whether
// it is a valid code at all.

#include "CodeFault.h"
#include "NumericCode.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessiora {

// What the positions of a code hold, read without copying or allocating.
struct CodeFields
{
    CodeFault fault;              // kind None for a valid code
    std::string_view code;        // the text read, blanks around it left out, case as given
    bool readable = false;        // at least nine characters: there is a month letter
    bool dateSound = false;       // year, month and day form a date that exists
    bool placeSound = false;      // the cadastral code is a letter and three digits
    char sex = 'M';               // 'M' or 'F' (the day field above 31)
    int dayNumber = 0;            // leading digits of positions 10-11, 40 taken off for a woman
    int month = 0;                // 1..12, or 0 when position 9 is no month letter
    std::array<char, 2> year{};   // positions 7-8, a homonym's letters translated back
    std::array<char, 16> place{}; // positions 12-15 (as many as exist) in UTF-8, translated back
    std::uint8_t placeLength = 0; // bytes of place in use
    char expectedCheck = '\0';    // the check character, once the first fifteen are sound
    bool numeric = false;         // an 11-digit code, read into numericCode; no birth data
    NumericCode numericCode;      //

    bool valid() const { return fault.kind == CodeFault::Kind::None; }
    // Positions 12-15; a letter and three digits when placeSound.
    std::string_view cadastralCode() const { return {place.data(), placeLength}; }
    // Appends the date as the extraction page shows it, "d/MM/yy"; nothing
    // unless the date is sound.
    void appendDateText(std::string& out) const;
};

// Reads text (UTF-8, either case, blanks around it ignored) by the layout of
// the code; fields of an unreadable code stay empty. Positions and lengths
// count characters. A text that begins with a digit (or «IT» and a digit) is
// read as an 11-digit code instead, unless it has sixteen characters. The
// result views text.
CodeFields readCode(std::string_view text);

} // namespace tessiora
