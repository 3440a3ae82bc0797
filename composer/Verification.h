#pragma once

// Does a fiscal code belong to a person? The code is compared with the one
// the person's data give, part by part; a homonym's code (omocodia) belongs
// to its person as well.

#include "CodeFault.h"
#include "Composer.h"
#include "Person.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessiora {

// One part of the code in which the data and the code disagree.
struct CodeDifference
{
    enum class Part : unsigned char
    {
        Surname,   // positions 1-3
        FirstName, // positions 4-6
        Year,      // positions 7-8
        Month,     // position 9
        DayAndSex, // positions 10-11
        Birthplace // positions 12-15
    };

    Part part = Part::Surname;
    std::array<char, 4> fromData{}; // the part in the code the data give
    std::array<char, 4> inCode{};   // the part in the code, a homonym's letters turned back into digits
    std::uint8_t length = 0;        // characters of the part

    std::string_view dataText() const { return {fromData.data(), length}; }
    std::string_view codeText() const { return {inCode.data(), length}; }
    bool operator==(const CodeDifference&) const = default;
};

struct Verification
{
    enum class Outcome : unsigned char
    {
        Match,       // the code is the person's, or a homonym's code of the person
        Mismatch,    // differences() says where data and code disagree
        InvalidCode, // codeFault says why the code is not a valid code
        InvalidData, // dataFault says why the data give no code
        NumericCode  // a valid 11-digit code, which holds no person's data to compare
    };

    Outcome outcome = Outcome::InvalidCode;
    CodeFault codeFault;
    ComposeFault dataFault;
    std::array<CodeDifference, 6> found{};
    std::uint8_t foundCount = 0;

    bool matches() const { return outcome == Outcome::Match; }
    // In the order of the code's positions.
    std::span<const CodeDifference> differences() const { return {found.data(), foundCount}; }
};

// Compares code (UTF-8, either case, blanks around it ignored) with the data
// of person. An invalid code is judged first, then the data.
Verification verify(std::string_view code, const Person& person);
// The same, and a birth date after today is a fault of the data.
Verification verify(std::string_view code, const Person& person, const Date& today);
// Compares code with dataCode, the code a caller composed from the data.
Verification verify(std::string_view code, const FiscalCode& dataCode);

// The Italian sentence for a difference (UTF-8): "nome: dai dati MRA, nel codice MRO".
std::string describe(const CodeDifference& difference);

} // namespace tessiora
