/*
 * Tests ComposeFiscalCode, which reads a ComposerState's surname, first name, year, month, day,
 * sex and place text and writes the code into its CodeText. The code is followed by what comes
 * after the cadastral code in the place text, such as the province letters. A Person supplies
 * Rossi Mario defaults, so each test changes only what it checks. DaysInMonth and CheckCharacter
 * are tested here as well.
 */
#include "CodFiscImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tessiora {
namespace {

struct Person
{
    const char* surname = "Rossi";
    const char* firstName = "Mario";
    const char* year = "1980";
    int month = 1;
    int day = 1;
    bool male = true;
    const char* place = "Roma H501 RM";
};

// Copies a Person into a fresh ComposerState, composes, and returns the text; the inputs that
// cannot be composed give an empty string.
std::string compose(const Person& person)
{
    ComposerState state;
    state.SurnameText = person.surname;
    state.FirstNameText = person.firstName;
    state.YearText = person.year;
    state.MonthNumber = person.month;
    state.DayNumber = person.day;
    state.IsMale = person.male;
    state.PlaceText = person.place;
    ComposeFiscalCode(state);
    return state.CodeText.str();
}

TEST(ComposeFiscalCode, WorkedExamples)
{
    struct Case
    {
        const char* name;
        Person person;
        const char* codeText;
    };
    // Short names take consonants, then vowels, then X: Al becomes LAX and Bo becomes BOX. The
    // apostrophe in O' is neither, so the result is OXX.
    const Case cases[] = {
        {"Rossi Mario", {}, "RSSMRA80A01H501URM"},
        {"Bianchi Maria", {"Bianchi", "Maria", "1975", 12, 5, false, "MILANO F205 MI"}, "BNCMRA75T45F205KMI"},
        // With no surname key every later piece moves up, and the day's zero lands after its digit.
        {"empty surname", {"", "Mario", "1980", 1, 1, true, "ROMA H501 RM"}, "MRA80A10H501RML"},
        {"one-letter first name", {"Rossi", "M", "1980", 1, 1, true, "ROMA H501 RM"}, "RSS80A10H501RMN"},
        {"no sex chosen reads as a woman",
         {"Rossi", "Mario", "1980", 1, 1, false, "ROMA H501 RM"},
         "RSSMRA80A41H501YRM"},
        {"two-letter names", {"Al", "Bo", "1980", 1, 1, true, "Roma H501 RM"}, "LAXBOX80A01H501ARM"},
        {"accented first name",
         {"Rossi", "Zo\xE8", "1980", 2, 29, false, "Roma H501 RM"},
         "RSSZOE80B69H501ORM"},
        {"apostrophe in a two-letter surname",
         {"O'", "Mario", "1980", 1, 1, true, "Roma H501 RM"},
         "OXXMRA80A01H501PRM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compose(c.person), c.codeText) << c.name;
}

TEST(ComposeFiscalCode, UpperCasesOnlyTheFirst15Characters)
{
    // Only the code part is upper-cased, so the trailing province letters keep their case. The
    // check character is the same U as for upper-case input.
    EXPECT_EQ(compose({"rossi", "mario", "1980", 1, 1, true, "roma h501 rm"}), "RSSMRA80A01H501Urm");
    EXPECT_EQ(compose({"ROSSI", "MARIO", "1980", 1, 1, true, "Roma H501 RM"}), "RSSMRA80A01H501URM");
}

TEST(ComposeFiscalCode, DayDigitsForMenAndWomen)
{
    struct Case
    {
        bool male;
        int day;
        const char* digits;
    };
    const Case cases[] = {
        {true, 1, "01"},  {true, 5, "05"},  {true, 9, "09"},  {true, 10, "10"},  {true, 25, "25"},
        {true, 31, "31"}, {false, 1, "41"}, {false, 5, "45"}, {false, 25, "65"}, {false, 31, "71"},
    };
    // A woman's day is the day plus 40, so the 25th becomes 65; a man's one-digit day gets a
    // leading zero.
    for (const Case& c : cases) {
        Person person;
        person.male = c.male;
        person.day = c.day;
        EXPECT_EQ(compose(person).substr(9, 2), c.digits)
            << (c.male ? "man" : "woman") << " born on " << c.day;
    }
}

TEST(ComposeFiscalCode, MonthLetters)
{
    const std::string letters = "ABCDEHLMPRST";
    // The month letter sits at index 8, after three surname, three name and two year characters.
    for (int month = 1; month <= 12; ++month) {
        Person person;
        person.month = month;
        EXPECT_EQ(compose(person)[8], letters[static_cast<std::size_t>(month - 1)]) << "month " << month;
    }
    // No date at all writes no month letter, so the text comes out short.
    Person noDate;
    noDate.month = 0;
    // A full result is 18 characters, so 17 means exactly the month letter is missing.
    EXPECT_EQ(compose(noDate).size(), 17u);
}

TEST(DaysInMonth, GregorianCalendar)
{
    struct Case
    {
        int month, year, days;
    };
    // 1900 is a common year and 2000 a leap year; month 0 is an empty date.
    const Case cases[] = {{1, 1980, 31},  {2, 1980, 29},  {2, 1981, 28}, {2, 1900, 28},
                          {2, 2000, 29},  {4, 1980, 30},  {6, 1980, 30}, {9, 1980, 30},
                          {11, 1980, 30}, {12, 1980, 31}, {0, 0, 0},     {13, 1980, 0}};
    // A month outside 1 to 12 gives 0 days.
    for (const Case& c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(ComposeFiscalCode, PlaceText)
{
    // What follows the day: positions 12 onwards with the check character at 16 taken out.
    struct Case
    {
        const char* place;
        const char* written;
    };
    // Town names are left out while the cadastral code and province are kept: "Reggio nell'Emilia
    // H223 RE" gives H223RE, and "Roma" alone adds nothing after the day.
    const Case cases[] = {
        {"Roma H501 RM", "H501RM"},
        {" H501 RM", "H501RM"},
        {"ROMA H501 RM", "H501RM"},
        {"Reggio nell'Emilia H223 RE", "H223RE"},
        {"Roma H501 ", "H501"},
        {"H501", "H501"},
        {"H501RM", "H501M"},
        {"501", "501"},
        {"Roma", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        Person person;
        person.place = c.place;
        std::string code = compose(person);
        ASSERT_FALSE(code.empty()) << c.place;
        ASSERT_EQ(code.substr(0, 11), "RSSMRA80A01") << c.place;
        ASSERT_GE(code.size(), 12u) << c.place;
        // Short texts put the check character last. "Roma" gives a 12-character code, so the check
        // character sits at index 11 and covers the 11 characters before it; full codes have it at
        // index 15.
        const std::size_t checkIndex = std::min<std::size_t>(code.size() - 1, 15);
        EXPECT_EQ(code[checkIndex], CheckCharacter(code.substr(0, checkIndex))) << c.place;
        code.erase(checkIndex, 1);
        EXPECT_EQ(code.substr(11), c.written) << c.place;
    }
}

TEST(ComposeFiscalCode, NothingButLettersAndDigitsOrNoCode)
{
    // Input no caller of ours sends, and a library user might: rather no code
    // than one holding blanks or signs.
    struct Case
    {
        const char* name;
        const char* year;
        int day;
        const char* place;
    };
    const Case cases[] = {
        {"blanks around a digit in the place text", "1980", 1, "Sesto 2 Z"},
        {"place code with a sign", "1980", 1, "Roma -501 RM"},
        {"year with a sign", "19-5", 1, "Roma H501 RM"},
        {"year with a blank", "19 5", 1, "Roma H501 RM"},
        {"negative day", "1980", -5, "Roma H501 RM"},
    };
    for (const Case& c : cases) {
        Person person;
        person.year = c.year;
        person.day = c.day;
        person.place = c.place;
        // Each of these inputs gives an empty text rather than a partial code.
        EXPECT_EQ(compose(person), "") << c.name;
    }
}

TEST(ComposeFiscalCode, LaterCompositionsDependOnlyOnTheirInputs)
{
    ComposerState state;
    state.SurnameText = "Bianchi";
    state.FirstNameText = "Maria";
    state.YearText = "1975";
    state.MonthNumber = 12;
    state.DayNumber = 5;
    state.IsMale = false;
    state.PlaceText = "MILANO F205 MI";
    ComposeFiscalCode(state);
    // Composing twice gives one code, not two, so CodeText is replaced on each call. The later
    // composition keeps nothing from the first person.
    ComposeFiscalCode(state);
    EXPECT_EQ(state.CodeText.view(), "BNCMRA75T45F205KMI");

    state.SurnameText = "Rossi";
    state.FirstNameText = "Mario";
    state.YearText = "1980";
    state.MonthNumber = 1;
    state.DayNumber = 1;
    state.IsMale = true;
    state.PlaceText = "Roma H501 RM";
    ComposeFiscalCode(state);
    EXPECT_EQ(state.CodeText.view(), "RSSMRA80A01H501URM");
}

TEST(ComposeFiscalCode, LongInputsStayWithin80Bytes)
{
    const std::string longText(200, 'b');
    ComposerState state;
    state.SurnameText = longText;
    state.FirstNameText = longText;
    state.YearText = longText;
    state.PlaceText = std::string(100, '1');
    state.MonthNumber = 1;
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int, so the minimum cannot
    // be a single negated literal.
    state.DayNumber = -2147483647 - 1;
    ComposeFiscalCode(state);
    // The surname is cut to 80 characters in the state itself.
    EXPECT_EQ(state.SurnameText.length(), 80);
    // The day's minus sign would reach the code: there is none.
    EXPECT_EQ(state.CodeText.view(), "");
}

TEST(CheckCharacter, ConversionTableOfTheDecree)
{
    // Odd positions count by the decree's table, even positions by rank.
    struct Row
    {
        char letter;
        char digit;
        int odd;
        int even;
    };
    const Row rows[] = {
        {'A', '0', 1, 0},  {'B', '1', 0, 1},  {'C', '2', 5, 2},  {'D', '3', 7, 3},  {'E', '4', 9, 4},
        {'F', '5', 13, 5}, {'G', '6', 15, 6}, {'H', '7', 17, 7}, {'I', '8', 19, 8}, {'J', '9', 21, 9},
        {'K', 0, 2, 10},   {'L', 0, 4, 11},   {'M', 0, 18, 12},  {'N', 0, 20, 13},  {'O', 0, 11, 14},
        {'P', 0, 3, 15},   {'Q', 0, 6, 16},   {'R', 0, 8, 17},   {'S', 0, 12, 18},  {'T', 0, 14, 19},
        {'U', 0, 16, 20},  {'V', 0, 10, 21},  {'W', 0, 22, 22},  {'X', 0, 25, 23},  {'Y', 0, 24, 24},
        {'Z', 0, 23, 25},
    };
    // "B" at odd and "A" at even positions count nothing, so the check
    // character spells out the value of the one character placed among them.
    const std::string zero = "BABABABABABABAB";
    for (const Row& row : rows) {
        for (const char ch : {row.letter, row.digit}) {
            if (ch == 0)
                continue;
            for (std::size_t position = 0; position < zero.size(); ++position) {
                std::string text = zero;
                text[position] = ch;
                const int value = position % 2 == 0 ? row.odd : row.even;
                EXPECT_EQ(CheckCharacter(text), 'A' + value) << ch << " at position " << position + 1;
            }
        }
    }
}

TEST(CheckCharacter, OtherCharactersAndShortTexts)
{
    struct Case
    {
        const char* text;
        char check;
    };
    // An empty text sums to 0 and gives A. The fourteen-character text is the empty-surname code
    // without its last letter, and L matches the check character composed there.
    const Case cases[] = {
        {"RSSMRA80A01H501", 'U'},    // odd positions 61, even 37
        {"RSSMRA80A01H501URM", 'U'}, // only the first 15 count
        {"'AB", 'A'},                // other characters count 0 at odd positions
        {"A'", '('},                 // 1 + (39 - 65) = -25
        {"B ", 'A' - 7},             // a negative sum keeps its sign: -33 % 26 is -7
        {"", 'A'},
        {"MRA80A10H501RM", 'L'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCharacter(c.text), c.check) << c.text;
}

} // namespace
} // namespace tessiora
