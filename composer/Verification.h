#pragma once

// Does a fiscal code belong to a person? The code is compared with the one
// the person's data give, part by part; a homonym's code (omocodia) belongs
// to its person as well, and so does a code whose name keys were made the
// older way, before letters with diacritics were converted.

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
        DayAndSex, // positions 10-11: described as "giorno", "sesso" or both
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

    // How the name keys of the code were made, for a match.
    enum class NameLetters : unsigned char
    {
        // Letters with diacritics converted as the tax office has done since
        // its circular 34/E of 2011: Ç as C, Ä as AE, Ł as L.
        Converted,
        // The older way, which codes issued before, or by offices that did
        // not convert, still carry: only accented vowels count (Ä as A),
        // Ç, Š, Ł and the like count as no letter.
        Unconverted
    };

    Outcome outcome = Outcome::InvalidCode;
    NameLetters nameLetters = NameLetters::Converted;
    FiscalCode dataCode; // the code the data give, whenever they give one
    CodeFault codeFault;
    ComposeFault dataFault;
    std::array<CodeDifference, 6> found{};
    std::uint8_t foundCount = 0;

    bool matches() const { return outcome == Outcome::Match; }
    // In the order of the code's positions.
    std::span<const CodeDifference> differences() const { return {found.data(), foundCount}; }
};

// Compares code (UTF-8, either case, blanks around it ignored) with the data
// of person. An invalid code is judged first, then the data. Where the two
// ways of taking the name keys give different codes, a code made either way
// matches, and nameLetters says which; differences are those from the code
// made the tax office's way.
Verification verify(std::string_view code, const Person& person);
// The same, and a birth date after today is a fault of the data.
Verification verify(std::string_view code, const Person& person, const Date& today);

// The Italian sentence for a difference (UTF-8): "nome: dai dati MRA, nel codice MRO".
std::string describe(const CodeDifference& difference);
// What to add to "corrisponde" for a match made the older way (UTF-8), or an
// empty text: "codice fatto alla vecchia maniera, senza convertire le lettere
// con segni diacritici".
std::string_view describe(Verification::NameLetters nameLetters);

} // namespace tessiora
