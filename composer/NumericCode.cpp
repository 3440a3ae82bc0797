#include "NumericCode.h"

#include "Utf8Check.h"

#include <algorithm>

namespace tessiora {

namespace {

constexpr std::size_t PersonCodeLength = 16;
constexpr std::size_t OfficeStart = 7;

bool isBlank(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

// The digits after an «IT» prefix of a partita IVA written for use abroad,
// or text itself.
std::string_view withoutPrefix(std::string_view text)
{
    if (text.size() < 2 || upper(text[0]) != 'I' || upper(text[1]) != 'T')
        return text;
    std::string_view rest = text.substr(2);
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    return rest;
}

// The offices that give 11-digit codes (positions 8-10): 001 to 100, the
// provincial offices, and 120, 121, 888 and 999 (the last two since
// 28 August 2013). Source: the rules for Italian VAT numbers in Oracle's
// published tax registration checks, which agree with the structure of the
// partita IVA as the Agenzia delle Entrate describes it (serial number,
// office, check digit). A number outside these is a typing error, not an
// office we do not know.
constexpr std::array<int, 4> LaterOffices = {120, 121, 888, 999};

// Characters of well-formed UTF-8 text: the bytes that begin one.
std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

} // namespace

bool isNumericCodeText(std::string_view text)
{
    if (characterCount(text) == PersonCodeLength)
        return false;
    const std::string_view digits = withoutPrefix(text);
    return !digits.empty() && isDigit(digits.front());
}

char numericCheckDigit(std::string_view firstTen)
{
    // Digits at odd positions count as they are, those at even positions
    // doubled, less 9 when the double has two digits; the check digit
    // brings the sum to a multiple of ten.
    int sum = 0;
    for (std::size_t i = 0; i < firstTen.size() && i < NumericCode::Length - 1; ++i) {
        int value = firstTen[i] - '0';
        if (i % 2 == 1) {
            value *= 2;
            if (value > 9)
                value -= 9;
        }
        sum += value;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool isIssuedOffice(int office)
{
    return (office >= 1 && office <= 100) ||
           std::find(LaterOffices.begin(), LaterOffices.end(), office) != LaterOffices.end();
}

CodeFault readNumericCode(std::string_view text, NumericCode& code)
{
    using Kind = CodeFault::Kind;
    code = {};
    code.digits = withoutPrefix(text);
    const std::string_view digits = code.digits;
    CodeFault fault;
    if (std::any_of(digits.begin(), digits.end(), isBlank)) {
        fault.kind = Kind::ContainsBlank;
        return fault;
    }
    if (const auto misfit = std::find_if_not(digits.begin(), digits.end(), isDigit); misfit != digits.end()) {
        const auto at = static_cast<std::size_t>(misfit - digits.begin());
        char32_t found = static_cast<unsigned char>(*misfit);
        if (found >= 0x80)
            decodeUtf8Sequence(digits.substr(at), found);
        fault.kind = Kind::NumericDigitExpected;
        fault.position = static_cast<int>(characterCount(digits.substr(0, at))) + 1;
        fault.found = found < 0x80 ? static_cast<unsigned char>(upper(static_cast<char>(found))) : found;
        return fault;
    }
    if (const std::size_t count = characterCount(digits); count != NumericCode::Length) {
        fault.kind = Kind::WrongDigitCount;
        fault.count = static_cast<int>(count);
        return fault;
    }
    code.office = digits.substr(OfficeStart, 3);
    code.officeNumber = (code.office[0] - '0') * 100 + (code.office[1] - '0') * 10 + (code.office[2] - '0');
    if (!isIssuedOffice(code.officeNumber)) {
        fault.kind = Kind::OfficeNotIssued;
        fault.position = static_cast<int>(OfficeStart) + 1;
        fault.count = code.officeNumber;
        return fault;
    }
    code.expectedCheck = numericCheckDigit(digits);
    if (digits.back() != code.expectedCheck) {
        fault.kind = Kind::WrongCheckDigit;
        fault.position = static_cast<int>(NumericCode::Length);
        fault.found = static_cast<unsigned char>(digits.back());
        fault.expected = code.expectedCheck;
    }
    return fault;
}

} // namespace tessiora
