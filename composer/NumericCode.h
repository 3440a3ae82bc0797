#pragma once

// The 11-digit fiscal code: that of a firm, an association or a public body
// (equal to its partita IVA), and the provisional code the tax office gives
// to a person. Seven digits of serial number, three of the office that gave
// it, and a check digit.

#include "CodeFault.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tessiora {

struct NumericCode
{
    static constexpr std::size_t Length = 11;

    std::string_view digits; // the code without «IT» and blanks; as many characters as were read
    std::string_view office; // positions 8-10, once the code is eleven digits
    int officeNumber = 0;    // the same as a number
    char expectedCheck = '\0';
};

// Whether text, blanks around it left out, is to be read as an 11-digit
// code: it begins with a digit, or with «IT» (either case, blanks allowed
// after it) and a digit. A text of sixteen characters is always read as a
// person's code, whatever it begins with.
bool isNumericCodeText(std::string_view text);

// Reads text (blanks around it left out) as an 11-digit code; positions in
// the fault count within the digits, «IT» left out. code views text.
CodeFault readNumericCode(std::string_view text, NumericCode& code);

// The check digit of the first ten digits.
char numericCheckDigit(std::string_view firstTen);

// Whether the tax office issues codes with this office number.
bool isIssuedOffice(int office);

} // namespace tessiora
