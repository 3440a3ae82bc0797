#pragma once

// Composing the fiscal code of one person as a value: the code, or the fault
// that keeps it from being composed. No allocation; safe on any input.

#include "Person.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tessiora {

// Why a person's code cannot be composed. position counts bytes of the field
// from 1 and is set for InvalidUtf8 only.
struct ComposeFault
{
    enum class Kind : unsigned char
    {
        None,
        InvalidUtf8,         // field holds bytes that are not UTF-8 text
        Missing,             // field is empty
        TooLong,             // field has more than MaxNameCharacters characters
        NoLetters,           // field has no letter at all
        InvalidDate,         // the birth date does not exist
        FutureDate,          // the birth date comes after today
        InvalidCadastralCode // not a letter followed by three digits
    };
    enum class Field : unsigned char
    {
        None,
        Surname,
        FirstName
    };

    Kind kind = Kind::None;
    Field field = Field::None;
    std::size_t position = 0;

    bool operator==(const ComposeFault&) const = default;
};

// No name is longer than this in any registry; a longer text is a mistake
// (a whole row pasted into one field), not a name.
inline constexpr std::size_t MaxNameCharacters = 200;

// The sixteen characters of a code, A-Z and 0-9 only, or no code at all.
class FiscalCode
{
public:
    static constexpr std::size_t Length = 16;

    // No code.
    FiscalCode() = default;
    // The code text is, when it is sixteen capitals and digits; otherwise no code.
    explicit FiscalCode(std::string_view text);

    // The sixteen characters, or an empty text for no code.
    std::string_view view() const { return {m_text.data(), empty() ? 0 : Length}; }
    bool empty() const { return m_text[0] == '\0'; }
    bool operator==(const FiscalCode&) const = default;

private:
    std::array<char, Length> m_text{};
};

struct ComposeResult
{
    FiscalCode code; // meaningful only when ok()
    ComposeFault fault;

    bool ok() const { return fault.kind == ComposeFault::Kind::None; }
};

// The code of person, by the rules of the decree of 23 December 1976.
// Letters with diacritics count as the tax office converts them: Ä as AE,
// Ç as C, Ł as L and so on; letters of other scripts count as no letter.
ComposeResult compose(const Person& person);
// The same, and a birth date after today is a fault.
ComposeResult compose(const Person& person, const Date& today);

// The Italian sentence for a fault (UTF-8), without a final full stop:
// "il cognome non contiene lettere".
std::string describe(const ComposeFault& fault);

} // namespace tessiora
