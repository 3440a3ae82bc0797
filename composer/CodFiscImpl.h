#pragma once

// The fiscal-code composer: turns one person's data into the sixteen-character
// codice fiscale (decree of the Ministry of Finance, 23 December 1976).
// Text is single-byte Windows-1252; callers convert (see Windows1252.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace tessiora {

// A text of at most 80 bytes; anything longer is cut on assignment and insertion.
class FixedText80
{
public:
    static constexpr std::size_t Capacity = 80;

    FixedText80() = default;
    FixedText80(std::string_view text);
    FixedText80& operator=(std::string_view text);

    // Inserts piece so that its first byte lands at position (counting from 1);
    // a position of 0 or less counts as 1, a position past the end appends.
    void insert(int position, std::string_view piece);
    // Removes count bytes starting at position (counting from 1).
    void erase(int position, int count);
    void clear() { m_text.clear(); }
    // Replaces the byte at position (counting from 1); a position outside the text changes nothing.
    void set(int position, char ch);

    std::string_view view() const { return m_text; }
    const std::string& str() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    bool operator==(const FixedText80&) const = default;

private:
    std::string m_text;
};

enum LetterClass : int
{
    Consonant = 1,
    Vowel = 2,
    Other = 3
};

// ASCII-only: accented letters are of class Other here; the key builders fold
// accented vowels first (see FoldAccentedVowel).
int ClassifyLetter(unsigned char ch);
// The tax registry writes an accented vowel as the plain vowel plus an
// apostrophe, so for the keys À..Ü and à..ü (the vowels only) count as their
// plain vowel, in the same case. Every other byte is returned unchanged.
unsigned char FoldAccentedVowel(unsigned char ch);
std::string ExtractLetters(std::string_view text, int extra);
// Writes three letters at position; only letters reach the code, missing
// ones are filled with 'X'.
void AppendTwoLetterKey(FixedText80& code, std::string_view text, int position);
void AppendFirstNameKey(FixedText80& code, std::string_view name);

// The letter of month 1..12 (A B C D E H L M P R S T), or 0 for any other number.
char MonthLetter(int month);
// The Italian name of month 1..12 ("gennaio"), or an empty text for any other number.
std::string_view MonthName(int month);
// The check character over the first 15 bytes of text (missing positions count 0).
char CheckCharacter(std::string_view text);

struct ComposerState
{
    FixedText80 SurnameText;
    FixedText80 FirstNameText;
    FixedText80 YearText;
    std::int32_t MonthNumber = 0;
    std::int32_t DayNumber = 0;
    bool IsMale = false;
    FixedText80 PlaceText;
    FixedText80 CodeText;
};

// Days of a month in the Gregorian calendar; 0 for a month outside 1..12
// (an empty date), so that every day of it is invalid.
int DaysInMonth(int month, int year);

// Rebuilds state.CodeText from the input fields. Its first sixteen characters
// (or all, when fewer) are only A-Z and 0-9: input that would put anything
// else there (a year or place text that is not digits) leaves it empty.
void ComposeFiscalCode(ComposerState& state);

} // namespace tessiora
