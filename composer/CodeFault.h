#pragma once

// Why a text is not a valid fiscal code, as a value: the kind of fault, where
// it is, what stands there and what should. describe() words it in Italian.

#include <array>
#include <string>

namespace tessiora {

struct CodeFault
{
    enum class Kind : unsigned char
    {
        None,
        Empty,               // nothing but blanks
        InvalidUtf8,         // position: the first byte that is not UTF-8 text
        ContainsBlank,       // a blank between other characters
        WrongLength,         // count: the number of characters
        LetterExpected,      // position, found
        DigitExpected,       // position, found (a homonym's letter L..V also counts as a digit)
        MonthLetterExpected, // position 9, found
        DayOutOfRange,       // text: positions 10-11 as they stand
        DayNotInMonth,       // count: the day, month: 1..12
        NoLeapDay,           // text: the year's two digits
        WrongCheckCharacter, // found, expected
        // An 11-digit code (positions within its digits, «IT» left out):
        NumericDigitExpected, // position, found
        WrongDigitCount,      // count: the number of digits
        OfficeNotIssued,      // position 8, count: the office number
        WrongCheckDigit,      // position 11, found, expected
        NotAPersonsCode       // a valid 11-digit code where a person's code is needed
    };

    Kind kind = Kind::None;
    int position = 0;           // counting from 1; 0 when the fault has no single place
    char32_t found = 0;         // the character found at position
    char expected = '\0';       // the check character the first fifteen (or ten) call for
    int count = 0;              // see Kind
    int month = 0;              // see Kind
    std::array<char, 2> text{}; // see Kind

    bool operator==(const CodeFault&) const = default;
};

// The Italian sentence for a fault (UTF-8), without a final full stop:
// "in posizione 9 ci vuole la lettera del mese (A B C D E H L M P R S T), non «F»".
std::string describe(const CodeFault& fault);

} // namespace tessiora
