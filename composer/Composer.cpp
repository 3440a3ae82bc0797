/*
 * Checks a person's fields and builds the sixteen-character code from them. readName walks each
 * name once, by a fast path for pure ASCII or by decoding UTF-8 and asking nameLetters under the
 * chosen rule, and feeds the letters to a KeyLetters. composeWith runs the checks in a fixed order
 * and returns the first fault. Only when all pass does it write the surname key, first-name key,
 * year, month letter, day, cadastral code and check character into a FiscalCode. compose uses the
 * Converted rule, its dated overload adds the future-date check, and describe renders a fault in
 * Italian.
 */
#include "Composer.h"

#include "CodeTables.h"
#include "NameLetters.h"
#include "Utf8Check.h"

#include <array>
#include <chrono>

namespace tessiora {

namespace {

using Kind = ComposeFault::Kind;
using Field = ComposeFault::Field;
namespace tables = codetables;

// Pads a key with fewer than three letters: surname "Fo" gives F, O, X.
constexpr char Filler = 'X';

// What an ASCII byte is worth to a key: the capital it counts as, or 0.
struct AsciiLetter
{
    char capital = 0;
    bool vowel = false;
};

constexpr bool isVowel(char capital)
{
    return capital == 'A' || capital == 'E' || capital == 'I' || capital == 'O' || capital == 'U';
}

// Both cases of A-Z map to the capital; every other byte keeps capital 0, so digits, blanks and
// apostrophes count as no letter.
constexpr std::array<AsciiLetter, 128> makeAsciiLetters()
{
    std::array<AsciiLetter, 128> table{};
    for (char capital = 'A'; capital <= 'Z'; ++capital) {
        const AsciiLetter letter{capital, isVowel(capital)};
        table[static_cast<unsigned char>(capital)] = letter;
        table[static_cast<unsigned char>(capital + ('a' - 'A'))] = letter;
    }
    return table;
}

constexpr std::array<AsciiLetter, 128> AsciiLetters = makeAsciiLetters();

// The letters of a name a key is drawn from: the first consonants and the
// first vowels, as many as any key can use.
class KeyLetters
{
public:
    // The fourth consonant is kept only so firstNameKey can tell a name of four or more consonants
    // from one of three.
    static constexpr std::size_t MaxConsonants = 4; // the fourth only tells a first name's key
    static constexpr std::size_t MaxVowels = 3;

    // Letters past the limits are dropped, and repeats are kept in order, so "Rossi" holds R, S, S
    // and gives RSS.
    void add(char capital, bool vowel)
    {
        if (!vowel) {
            if (m_consonantCount < MaxConsonants)
                m_consonants[m_consonantCount++] = capital;
        } else if (m_vowelCount < MaxVowels) {
            m_vowels[m_vowelCount++] = capital;
        }
    }
    bool full() const { return m_consonantCount == MaxConsonants; }
    bool empty() const { return m_consonantCount + m_vowelCount == 0; }

    // Consonants first, then vowels, filled with X: a name of one letter, as
    // the decree has it, gets two.
    void surnameKey(char* out) const { plainKey(out); }
    // The same, but a name of four or more consonants skips the second.
    void firstNameKey(char* out) const
    {
        // "Gianfranco" keeps G, N, F, R and gives GFR, skipping N.
        if (m_consonantCount == MaxConsonants) {
            out[0] = m_consonants[0];
            out[1] = m_consonants[2];
            out[2] = m_consonants[3];
            return;
        }
        plainKey(out);
    }

private:
    void plainKey(char* out) const
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < m_consonantCount && count < 3; ++i)
            out[count++] = m_consonants[i];
        for (std::size_t i = 0; i < m_vowelCount && count < 3; ++i)
            out[count++] = m_vowels[i];
        while (count < 3)
            out[count++] = Filler;
    }

    std::array<char, MaxConsonants> m_consonants{};
    std::array<char, MaxVowels> m_vowels{};
    std::size_t m_consonantCount = 0;
    std::size_t m_vowelCount = 0;
};

// Reads one name's letters; a fault names the field.
ComposeFault readName(std::string_view utf8, Field field, NameLetterRule rule, KeyLetters& letters)
{
    // Counts characters, not bytes, for the TooLong limit; the ASCII path takes the size up front
    // because its loop may stop early.
    std::size_t characters = 0;
    if (isAscii(utf8)) {
        characters = utf8.size();
        for (const char c : utf8) {
            const AsciiLetter& letter = AsciiLetters[static_cast<unsigned char>(c)];
            if (letter.capital != 0) {
                letters.add(letter.capital, letter.vowel);
                // Once four consonants are held, neither key can use a vowel, so the rest of the
                // name need not be read.
                if (letters.full())
                    break;
            }
        }
    } else {
        std::size_t i = 0;
        while (i < utf8.size()) {
            ++characters;
            const auto byte = static_cast<unsigned char>(utf8[i]);
            if (byte < 0x80) {
                const AsciiLetter& letter = AsciiLetters[byte];
                if (letter.capital != 0)
                    letters.add(letter.capital, letter.vowel);
                ++i;
                continue;
            }
            char32_t codePoint = 0;
            const std::size_t length = decodeUtf8Sequence(utf8.substr(i), codePoint);
            // An undecodable byte is reported at its 1-based byte offset, before any length or
            // emptiness check.
            if (length == 0)
                return {Kind::InvalidUtf8, field, i + 1};
            for (const char capital : nameLetters(codePoint, rule))
                letters.add(capital, isVowel(capital));
            i += length;
        }
    }
    // An empty text is Missing, while a text of only blanks or digits is NoLetters.
    if (characters > MaxNameCharacters)
        return {Kind::TooLong, field, 0};
    if (characters == 0)
        return {Kind::Missing, field, 0};
    if (letters.empty())
        return {Kind::NoLetters, field, 0};
    return {};
}

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

void writeTwoDigits(int value, char* out)
{
    // Writes the last two decimal digits; the values used here are at most 71 (day 31 plus 40).
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

constexpr std::array<bool, 256> makeCodeCharacters()
{
    std::array<bool, 256> table{};
    for (char ch = 'A'; ch <= 'Z'; ++ch)
        table[static_cast<unsigned char>(ch)] = true;
    for (char ch = '0'; ch <= '9'; ++ch)
        table[static_cast<unsigned char>(ch)] = true;
    return table;
}

constexpr std::array<bool, 256> CodeCharacters = makeCodeCharacters();

} // namespace

FiscalCode::FiscalCode(std::string_view text)
{
    // Any other length leaves m_text zeroed, so empty() is true.
    if (text.size() != Length)
        return;
    // Every code composed passes through here: sixteen reads, no early way out.
    bool sound = true;
    // Reads all sixteen bytes; a single lowercase letter or other byte leaves the code empty.
    for (const char ch : text)
        sound &= CodeCharacters[static_cast<unsigned char>(ch)];
    if (sound)
        text.copy(m_text.data(), Length);
}

bool isValidDate(const Date& date)
{
    // Checked before the conversion: std::chrono keeps a day in one byte.
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > 31)
        return false;
    using namespace std::chrono;
    // ok() rejects dates that do not exist, such as 2023-02-29, and accepts 2024-02-29.
    return year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                          day(static_cast<unsigned>(date.day)))
        .ok();
}

bool isCadastralCode(std::string_view code)
{
    // A lowercase letter is accepted here; composeWith turns it into a capital.
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return code.size() == 4 && letter(code[0]) && digit(code[1]) && digit(code[2]) && digit(code[3]);
}

ComposeResult composeWith(const Person& person, NameLetterRule rule)
{
    ComposeResult result;
    KeyLetters surname;
    KeyLetters firstName;
    // Checks run surname, first name, date, place; only the first fault is returned, and date and
    // place faults leave field None.
    if (result.fault = readName(person.surname, Field::Surname, rule, surname); !result.ok())
        return result;
    if (result.fault = readName(person.firstName, Field::FirstName, rule, firstName); !result.ok())
        return result;
    if (!isValidDate(person.birthDate)) {
        result.fault.kind = Kind::InvalidDate;
        return result;
    }
    if (!isCadastralCode(person.cadastralCode)) {
        result.fault.kind = Kind::InvalidCadastralCode;
        return result;
    }

    // Left uninitialized: the writes below fill all sixteen slots, 0-2, 3-5, 6-7, 8, 9-10, 11,
    // 12-14 and 15.
    std::array<char, FiscalCode::Length> code;
    surname.surnameKey(&code[0]);
    firstName.firstNameKey(&code[3]);
    const Date& date = person.birthDate;
    // Year 1985 gives "85"; the month letter is never '\0' because the date was validated.
    writeTwoDigits(date.year % 100, &code[6]);
    code[8] = tables::monthLetter(date.month);
    // A woman born on the 5th gets "45".
    writeTwoDigits(person.sex == Sex::Male ? date.day : date.day + tables::WomanDayOffset, &code[9]);
    code[11] = upper(person.cadastralCode[0]);
    // substr(1) holds exactly three digits, since isCadastralCode required four characters.
    person.cadastralCode.substr(1).copy(&code[12], 3);
    // The first fifteen are all capitals and digits here, so the check table applies and
    // FiscalCode accepts the text.
    code[15] = tables::checkCharacter(code.data());
    result.code = FiscalCode(std::string_view(code.data(), code.size()));
    return result;
}

ComposeResult compose(const Person& person)
{
    return composeWith(person, NameLetterRule::Converted);
}

ComposeResult compose(const Person& person, const Date& today)
{
    ComposeResult result = compose(person);
    // FutureDate is set only after a successful compose, so an earlier fault takes precedence;
    // field stays None.
    if (result.ok() && today < person.birthDate)
        result.fault.kind = Kind::FutureDate;
    return result;
}

std::string describe(const ComposeFault& fault)
{
    // Any field other than Surname reads "il nome"; this text is only used by the name faults
    // below.
    const std::string field = fault.field == Field::Surname ? "il cognome" : "il nome";
    switch (fault.kind) {
    case Kind::None:
        return {};
    case Kind::InvalidUtf8:
        return field + " non è testo UTF-8 valido (byte " + std::to_string(fault.position) + ")";
    case Kind::Missing:
        return fault.field == Field::Surname ? "manca il cognome" : "manca il nome";
    case Kind::TooLong:
        return field + " è troppo lungo (più di " + std::to_string(MaxNameCharacters) + " caratteri)";
    case Kind::NoLetters:
        return field + " non contiene lettere";
    case Kind::InvalidDate:
        return "data di nascita inesistente";
    case Kind::FutureDate:
        return "data di nascita nel futuro";
    case Kind::InvalidCadastralCode:
        return "codice catastale non valido: ci vogliono una lettera e tre cifre, come H501";
    }
    // Reached only for a value of Kind outside its enumerators.
    return {};
}

} // namespace tessiora
