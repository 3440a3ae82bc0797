#pragma once

// Reading an existing fiscal code back: what its positions hold, and whether
// it is a valid code at all.

#include <string>
#include <string_view>

namespace tessiora {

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
