/*
 * Builds the sixteen-character code in a FixedText80 by inserting each part at its 1-based
 * position: surname key, first-name key, year digits, month letter, day (plus 40 for a woman) and
 * the place text's cadastral code. The first fifteen characters are then upper-cased and the check
 * character computed over them goes in at position 16. Since an insert past the end appends, a
 * missing part moves the later ones up and leaves the code short; a final test empties the code if
 * its first sixteen characters hold anything but A-Z and 0-9.
 */
#include "CodFiscImpl.h"

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

constexpr char Filler = 'X';
constexpr std::size_t MaxKeyLetters = 10;
// The check character covers positions 1 to 15; the sixteenth is the check itself.
constexpr int CheckedLength = 15;

// Values of the digits and capital letters at odd positions, from the
// conversion table of the 1976 decree; a digit counts as the letter at the
// same rank ('0' as 'A', '9' as 'J').
constexpr std::array<int, 26> OddValues = {
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21, // A..J
    2,  4,  18, 20, 11, 3,  6,  8,  12, 14, // K..T
    16, 10, 22, 25, 24, 23,                 // U..Z
};

bool isDigit(unsigned char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isUpper(unsigned char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

char toUpper(unsigned char ch)
{
    return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch);
}

// Odd positions: a digit takes the value of the letter at its rank, so '0' and 'A' both count 1;
// any other byte counts 0.
int oddValue(unsigned char ch)
{
    if (isDigit(ch))
        return OddValues[ch - '0'];
    if (isUpper(ch))
        return OddValues[ch - 'A'];
    return 0;
}

int evenValue(unsigned char ch)
{
    // Even positions: digits count their value and capitals their rank from 'A' as 0, so '1' and
    // 'B' both count 1.
    return isDigit(ch) ? ch - '0' : static_cast<int>(ch) - 'A';
}

} // namespace

FixedText80::FixedText80(std::string_view text)
    : m_text(text.substr(0, Capacity))
{}

FixedText80& FixedText80::operator=(std::string_view text)
{
    m_text.assign(text.substr(0, Capacity));
    return *this;
}

void FixedText80::insert(int position, std::string_view piece)
{
    // Positions clamp to 1..length+1: with a five-byte text, position 9 becomes 6 and appends. The
    // piece is cut to Capacity first and the grown text cut back after.
    const auto at = static_cast<std::size_t>(std::clamp(position, 1, length() + 1) - 1);
    m_text.insert(at, piece.substr(0, Capacity));
    if (m_text.size() > Capacity)
        m_text.resize(Capacity);
}

void FixedText80::set(int position, char ch)
{
    if (position >= 1 && position <= length())
        m_text[static_cast<std::size_t>(position - 1)] = ch;
}

void FixedText80::erase(int position, int count)
{
    if (position < 1 || position > length() || count <= 0)
        return;
    m_text.erase(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count));
}

int ClassifyLetter(unsigned char ch)
{
    switch (ch) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
        return Vowel;
    default:
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ? Consonant : Other;
    }
}

unsigned char FoldAccentedVowel(unsigned char ch)
{
    // Windows-1252 rows 0xC0 (capitals) and 0xE0 (small letters) share one layout.
    if (ch < 0xC0)
        return ch;
    // The small-letter row is moved onto the capital row: 0xE8 becomes 0xC8, falls in the E range
    // and comes back as 'e'.
    const bool small = ch >= 0xE0;
    const unsigned char base = small ? ch - 0x20 : ch;
    unsigned char plain = 0;
    if (base >= 0xC0 && base <= 0xC4)
        plain = 'A';
    else if (base >= 0xC8 && base <= 0xCB)
        plain = 'E';
    else if (base >= 0xCC && base <= 0xCF)
        plain = 'I';
    else if (base >= 0xD2 && base <= 0xD6)
        plain = 'O';
    else if (base >= 0xD9 && base <= 0xDC)
        plain = 'U';
    if (plain == 0)
        return ch;
    return small ? plain + ('a' - 'A') : plain;
}

std::string ExtractLetters(std::string_view text, int extra)
{
    // wanted is extra + 3 clamped to 0..10: three letters for a surname (extra 0), four for a
    // first name (extra 1).
    const auto wanted = static_cast<std::size_t>(std::clamp(extra + 3, 0, static_cast<int>(MaxKeyLetters)));
    std::string key;
    // Consonants first in text order, then a second scan adds vowels: "EVA" gives V, then E and A,
    // so "VEA".
    for (const int wantedClass : {Consonant, Vowel}) {
        for (std::size_t i = 0; i < text.size() && key.size() < wanted; ++i) {
            const unsigned char ch = FoldAccentedVowel(static_cast<unsigned char>(text[i]));
            if (ClassifyLetter(ch) == wantedClass)
                key.push_back(static_cast<char>(ch));
        }
    }
    // Fewer than three letters are padded with 'X', so a three-byte name "IA'" gives "IAX"; a
    // three-letter first-name key is not padded to four.
    if (key.size() < 3)
        key.append(3 - key.size(), Filler);
    return key;
}

void AppendTwoLetterKey(FixedText80& code, std::string_view text, int position)
{
    std::string letters;
    for (const char c : text) {
        const unsigned char ch = FoldAccentedVowel(static_cast<unsigned char>(c));
        if (ClassifyLetter(ch) != Other)
            letters.push_back(static_cast<char>(ch));
    }
    // A vowel before a consonant swaps, so that the consonant leads as in longer keys.
    if (letters.size() == 2 && ClassifyLetter(static_cast<unsigned char>(letters[0])) == Vowel &&
        ClassifyLetter(static_cast<unsigned char>(letters[1])) == Consonant)
        std::swap(letters[0], letters[1]);
    letters.resize(2, Filler);
    // Each insert lands right after the previous one, so "AL", swapped to "LA", at position 1
    // writes "LAX".
    code.insert(position, std::string_view(letters).substr(0, 1));
    code.insert(position + 1, std::string_view(letters).substr(1, 1));
    code.insert(position + 2, std::string_view(&Filler, 1));
}

void AppendFirstNameKey(FixedText80& code, std::string_view name)
{
    const std::string key = ExtractLetters(name, 1);
    // The key's first letter goes to position 4, after a three-letter surname key; with a shorter
    // code the insert appends.
    code.insert(4, std::string_view(key).substr(0, 1));
    // With four consonants the second one is skipped.
    const bool fourConsonants =
        key.size() == 4 && ClassifyLetter(static_cast<unsigned char>(key[3])) == Consonant;
    // "GIANFRANCO" gives key GNFR and writes G, F, R; "MARIO" gives MRAI, whose fourth letter is a
    // vowel, and writes M, R, A.
    code.insert(5, std::string_view(key).substr(fourConsonants ? 2 : 1, 2));
}

int DaysInMonth(int month, int year)
{
    switch (month) {
    case 2:
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
    }
}

char MonthLetter(int month)
{
    constexpr std::string_view Letters = "ABCDEHLMPRST";
    return month >= 1 && month <= 12 ? Letters[static_cast<std::size_t>(month - 1)] : '\0';
}

std::string_view MonthName(int month)
{
    constexpr std::array<std::string_view, 12> Names = {
        "gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
        "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre",
    };
    return month >= 1 && month <= 12 ? Names[static_cast<std::size_t>(month - 1)] : std::string_view();
}

char CheckCharacter(std::string_view text)
{
    int sum = 0;
    const int count = std::min(static_cast<int>(text.size()), CheckedLength);
    for (int position = 1; position <= count; ++position) {
        const auto ch = static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
        // Position 1 is odd; the sum modulo 26 picks the letter, so a sum of 27 gives 'B'.
        sum += position % 2 == 1 ? oddValue(ch) : evenValue(ch);
    }
    return static_cast<char>('A' + sum % 26);
}

void ComposeFiscalCode(ComposerState& state)
{
    FixedText80& code = state.CodeText;
    code.clear();

    const std::string_view surname = state.SurnameText.view();
    // Lengths are in bytes: a surname of zero or one byte writes nothing, so every later insert
    // clamps to the end and the code comes out short.
    if (surname.size() > 2)
        code.insert(1, ExtractLetters(surname, 0));
    else if (surname.size() == 2)
        AppendTwoLetterKey(code, surname, 1);

    const std::string_view firstName = state.FirstNameText.view();
    if (firstName.size() > 2)
        AppendFirstNameKey(code, firstName);
    else if (firstName.size() == 2)
        AppendTwoLetterKey(code, firstName, 4);

    const std::string_view year = state.YearText.view();
    // Bytes 3 and 4 of the year text: "1985" gives "85"; a text of two bytes or fewer writes
    // nothing.
    if (year.size() > 2)
        code.insert(7, year.substr(2, 2));

    // A month outside 1..12 (no date at all) writes nothing: the code comes out short.
    if (const char month = MonthLetter(state.MonthNumber); month != '\0')
        code.insert(9, std::string_view(&month, 1));

    const std::int64_t day = state.DayNumber;
    // A woman's day adds 40: day 5 becomes "45". With nine characters before it, position 11
    // clamps to 10, so the day appends; for a man's day 5 the "5" lands at 10 and the "0" then
    // inserted at 10 pushes it to 11, giving "05".
    code.insert(11, std::to_string(state.IsMale ? day : day + 40));
    // The leading zero goes in after the digit, at the position before it.
    if (state.IsMale && day < 10)
        code.insert(10, "0");

    // The place text is "name code province": keep from the letter before the
    // first digit, dropping the blank between code and province.
    std::string_view place = state.PlaceText.view();
    const auto digit = std::find_if(place.begin(), place.end(),
                                    [](char c) { return isDigit(static_cast<unsigned char>(c)); });
    if (digit != place.end()) {
        // With "PAESE Z123 XY" the first digit is at index 7, so the kept text starts at index 6,
        // "Z123 XY"; dropping its index 4, the blank, gives "Z123XY".
        const auto digitIndex = static_cast<std::size_t>(digit - place.begin());
        place.remove_prefix(digitIndex > 0 ? digitIndex - 1 : 0);
        std::array<char, FixedText80::Capacity> piece{};
        std::size_t length = 0;
        for (std::size_t i = 0; i < place.size(); ++i) {
            if (i != 4)
                piece[length++] = place[i];
        }
        // Position 14 clamps to the end, so the cadastral code follows the day at 12 to 15 and any
        // province letters come after it.
        code.insert(14, std::string_view(piece.data(), length));
    }

    // Only the first fifteen are upper-cased, and only ASCII a-z; the check below reads the same
    // fifteen.
    for (int position = 1; position <= std::min(code.length(), CheckedLength); ++position)
        code.set(position,
                 toUpper(static_cast<unsigned char>(code.view()[static_cast<std::size_t>(position - 1)])));

    const char check = CheckCharacter(code.view());
    // Inserted at 16, the check lands after the cadastral code and before any province letters,
    // which stay past the sixteenth character.
    code.insert(16, std::string_view(&check, 1));

    // A year or place text that is not digits, or a day outside the month,
    // would put other characters into the code: such input gives no code at
    // all, which every caller already treats as an error.
    const std::string_view composed = code.view().substr(0, 16);
    if (!std::all_of(composed.begin(), composed.end(), [](char c) {
            return isDigit(static_cast<unsigned char>(c)) || isUpper(static_cast<unsigned char>(c));
        }))
        code.clear();
}

} // namespace tessiora
