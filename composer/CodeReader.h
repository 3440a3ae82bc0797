#pragma once

// Reading an existing fiscal code back: what its positions hold, and whether
// it is a valid code at all.

#include <string>
#include <string_view>

namespace tessiora {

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
};

CodeReading ReadFiscalCode(std::string_view code);

} // namespace tessiora
