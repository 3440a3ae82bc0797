#pragma once

// The tables of the decree of 23 December 1976 that composing, reading and
// checking a code all need, each written once. Internal: not installed.

#include <array>
#include <cstddef>
#include <string_view>

namespace tessiora::codetables {

inline constexpr std::size_t CodeLength = 16;
inline constexpr std::size_t CheckedLength = 15; // the check character covers these

// Months 1 to 12 in order.
inline constexpr std::string_view MonthLetters = "ABCDEHLMPRST";

inline constexpr std::array<std::string_view, 12> MonthNames = {
    "gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
    "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre",
};

// A homonym's code writes digits 0 to 9 with these letters.
inline constexpr std::string_view OmocodiaLetters = "LMNPQRSTUV";

// What the day field may hold: the day, or for a woman the day plus 40.
inline constexpr int WomanDayOffset = 40;
constexpr bool isDayField(int value)
{
    return (value >= 1 && value <= 31) || (value > WomanDayOffset && value <= WomanDayOffset + 31);
}

// The letter of month 1..12, or '\0' for any other number.
constexpr char monthLetter(int month)
{
    return month >= 1 && month <= 12 ? MonthLetters[static_cast<std::size_t>(month - 1)] : '\0';
}

// The month of a capital letter, or 0 when it names none.
constexpr int monthOfLetter(char letter)
{
    const std::size_t at = MonthLetters.find(letter);
    return at == std::string_view::npos || letter == '\0' ? 0 : static_cast<int>(at) + 1;
}

// The Italian name of month 1..12, or an empty text for any other number.
constexpr std::string_view monthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)] : std::string_view();
}

// The digit a homonym's letter stands for; any other character unchanged.
constexpr char omocodiaDigit(char ch)
{
    const std::size_t at = OmocodiaLetters.find(ch);
    return at == std::string_view::npos || ch == '\0' ? ch : static_cast<char>('0' + at);
}

// The letter that writes digit '0'..'9' in a homonym's code; any other character unchanged.
constexpr char omocodiaLetter(char digit)
{
    return digit >= '0' && digit <= '9' ? OmocodiaLetters[static_cast<std::size_t>(digit - '0')] : digit;
}

// What each character is worth to the check: at odd positions by the
// conversion table of the decree, at even ones by its rank. Digits count as
// the letters of the same rank ('0' as 'A'). Characters that no code holds
// count nothing.
struct CheckValues
{
    std::array<unsigned char, 256> odd{};
    std::array<unsigned char, 256> even{};
};

constexpr CheckValues makeCheckValues()
{
    constexpr std::array<unsigned char, 26> OddValues = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                         20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    CheckValues values;
    for (unsigned i = 0; i < 26; ++i) {
        values.odd['A' + i] = OddValues[i];
        values.even['A' + i] = static_cast<unsigned char>(i);
    }
    for (unsigned i = 0; i < 10; ++i) {
        values.odd['0' + i] = OddValues[i];
        values.even['0' + i] = static_cast<unsigned char>(i);
    }
    return values;
}

inline constexpr CheckValues Check = makeCheckValues();

// The check character of the first fifteen characters of code, which must
// be capitals and digits.
inline char checkCharacter(const char* code)
{
    const auto odd = [code](std::size_t i) { return Check.odd[static_cast<unsigned char>(code[i])]; };
    const auto even = [code](std::size_t i) { return Check.even[static_cast<unsigned char>(code[i])]; };
    // Written out: fifteen table reads, which compilers otherwise turn into slow gathers.
    const int sum = odd(0) + odd(2) + odd(4) + odd(6) + odd(8) + odd(10) + odd(12) + odd(14) + even(1) +
                    even(3) + even(5) + even(7) + even(9) + even(11) + even(13);
    return static_cast<char>('A' + sum % 26);
}

} // namespace tessiora::codetables
