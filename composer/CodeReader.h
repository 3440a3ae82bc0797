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
// Texts are Windows-1252 bytes, like the composer's.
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
    char monthCharacter = '\0';   // position 9, upper-cased
    std::array<char, 2> year{};   // positions 7-8, a homonym's letters translated back
    std::array<char, 4> place{};  // positions 12-15 (as many as exist), translated back
    std::uint8_t placeLength = 0; //
    char expectedCheck = '\0';    // the check character, once the first fifteen are sound
    bool numeric = false;         // an 11-digit code, read into numericCode; no birth data
    NumericCode numericCode;      //

    bool valid() const { return fault.kind == CodeFault::Kind::None; }
    std::string_view cadastralCode() const { return {place.data(), placeLength}; }
    // Appends the date as the extraction page shows it, "d/MM/yy" (readable codes only).
    void appendDateText(std::string& out) const;
};

// Reads text (Windows-1252, either case, blanks around it ignored) by the
// layout of the code; fields of an unreadable code stay empty. A text that
// begins with a digit (or «IT» and a digit) is read as an 11-digit code
// instead, unless it has sixteen characters. The result views text.
CodeFields readCode(std::string_view text);

// All texts are Windows-1252, like the composer's.
struct CodeReading
{
    std::string code;          // trimmed and upper-cased (ASCII letters only)
    std::string yearText;      // positions 7-8, omocodia letters translated back
    std::string monthText;     // "01".."12", or the month character unchanged
    int dayNumber = 0;         // day of month (40 already subtracted for a woman)
    char sex = 'M';            // 'M' or 'F'
    std::string cadastralCode; // positions 12-15, omocodia letters translated back
    std::string dateText;      // "d/MM/yy" as the extraction page shows it
    bool readable = false;     // at least nine characters: there is a month letter
    bool valid = false;        // a well-formed code with the right check character
    std::string reason;        // Italian sentence saying why it is not valid (empty when valid)
    CodeFault fault;           // the same, as a value

    bool dateSound = false;    // year, month and day form a date that exists
    bool placeSound = false;   // the cadastral code is a letter and three digits
    char expectedCheck = '\0'; // the check character positions 1-15 call for (sixteen characters only)
};

// Reads the positions of a code; fields of an unreadable code (fewer than
// nine characters) stay empty.
CodeReading ReadFiscalCode(std::string_view code);
// The same, reusing reading's buffers (bulk work).
void ReadFiscalCode(std::string_view code, CodeReading& reading);

// Translates a letter that stands for a digit in a code changed for homonymy
// (L M N P Q R S T U V for 0 to 9); any other byte is returned unchanged.
char OmocodiaDigit(char ch);

} // namespace tessiora
