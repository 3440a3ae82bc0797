/*
 * Checks compose, which turns a Person (surname, first name, birth date, sex and cadastral place
 * code) into a sixteen-character FiscalCode or a ComposeFault. It also checks isValidDate,
 * describe and the FiscalCode type. Known codes pin the whole output at once. The day, month and
 * key tables pin single fields by their offsets: surname key at 0-2, first name key at 3-5, month
 * letter at 8 and day at 9-10. CodesReadBack closes the loop by feeding each composed code to
 * readCode and checking that date, sex and place come back. Faults are compared as whole values,
 * so kind, field and byte position must all match.
 */
#include "Composer.h"
#include "CodeReader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tessiora {
namespace {

// Shared baseline person: each test copies it and changes one field, so any change in the code
// comes from that field alone.
Person rossiMario()
{
    return {"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "H501"};
}

// Each case pairs a person with the full expected code, so the keys, date digits, place and final
// character are all checked together.
TEST(Compose, KnownCodes)
{
    struct Case
    {
        const char* name;
        Person person;
        const char* code;
    };
    // Worked cases: for the woman, day 5 becomes 45 and month 12 becomes T. For 'Al Bo', the
    // consonant L comes before the vowel A and X fills the third place, giving LAX. 'Gianfranco'
    // has more than three consonants (G, N, F, R, N, C), so the second is dropped and GFR remains.
    // Lower-case places such as 'h501' still yield upper-case place letters.
    const Case cases[] = {
        {"Rossi Mario", rossiMario(), "RSSMRA80A01H501U"},
        {"woman, day plus 40", {"Bianchi", "Maria", {1975, 12, 5}, Sex::Female, "F205"}, "BNCMRA75T45F205K"},
        {"lower-case names and place",
         {"rossi", "mario", {1980, 1, 1}, Sex::Male, "h501"},
         "RSSMRA80A01H501U"},
        {"accented vowel counts as plain",
         {"Nicolò", "Zoè", {1990, 6, 15}, Sex::Female, "L219"},
         "NCLZOE90H55L219E"},
        {"two-letter names", {"Al", "Bo", {2001, 10, 9}, Sex::Male, "A944"}, "LAXBOX01R09A944Z"},
        {"one-letter names padded with X", {"R", "M", {1980, 1, 1}, Sex::Male, "H501"}, "RXXMXX80A01H501A"},
        {"one accented letter", {"Rossi", "È", {1980, 1, 1}, Sex::Male, "H501"}, "RSSEXX80A01H501A"},
        {"four consonants skip the second",
         {"D'Amato", "Gianfranco", {1966, 3, 31}, Sex::Male, "G273"},
         "DMTGFR66C31G273T"},
        {"year 2000", {"Rea", "Ugo", {2000, 2, 29}, Sex::Male, "H501"}, "REAGUO00B29H501P"},
        {"Bianchi Maria of the decree's example",
         {"BIANCHI", "MARIA", {1975, 12, 5}, Sex::Female, "f205"},
         "BNCMRA75T45F205K"},
        {"accented first name, woman born on 29 February",
         {"Rossi", "Zoè", {1980, 2, 29}, Sex::Female, "H501"},
         "RSSZOE80B69H501O"},
        {"apostrophe in a two-character surname",
         {"O'", "Mario", {1980, 1, 1}, Sex::Male, "H501"},
         "OXXMRA80A01H501P"},
    };
    for (const Case& c : cases) {
        const ComposeResult result = compose(c.person);
        // ASSERT aborts the test at the first person that fails to compose, since comparing an
        // empty code would add nothing. describe turns the fault into readable text for the
        // message.
        ASSERT_TRUE(result.ok()) << c.name << ": " << describe(result.fault);
        EXPECT_EQ(result.code.view(), c.code) << c.name;
    }
}

// Men's days are zero-padded to two digits, while women's days are the day plus 40, so 1 gives 41
// and 31 gives 71.
TEST(Compose, DayDigitsForMenAndWomen)
{
    struct Case
    {
        Sex sex;
        int day;
        const char* digits;
    };
    const Case cases[] = {
        {Sex::Male, 1, "01"},    {Sex::Male, 5, "05"},    {Sex::Male, 9, "09"},   {Sex::Male, 10, "10"},
        {Sex::Male, 25, "25"},   {Sex::Male, 31, "31"},   {Sex::Female, 1, "41"}, {Sex::Female, 5, "45"},
        {Sex::Female, 25, "65"}, {Sex::Female, 31, "71"},
    };
    for (const Case& c : cases) {
        Person person = rossiMario();
        person.sex = c.sex;
        person.birthDate.day = c.day;
        // Offsets 9 and 10 hold the day; every other field comes from rossiMario and stays fixed.
        EXPECT_EQ(compose(person).code.view().substr(9, 2), c.digits)
            << (c.sex == Sex::Male ? "man" : "woman") << " born on " << c.day;
    }
}

TEST(Compose, MonthLetters)
{
    // Month letters run from January to December, and month m maps to letters[m - 1], so 1 gives A
    // and 12 gives T.
    const std::string letters = "ABCDEHLMPRST";
    for (int month = 1; month <= 12; ++month) {
        Person person = rossiMario();
        person.birthDate.month = month;
        EXPECT_EQ(compose(person).code.view()[8], letters[static_cast<std::size_t>(month - 1)])
            << "month " << month;
    }
}

// isValidDate is checked directly. Years run only from 1 to 9999 and months from 1 to 12, and days
// go up to the month's real length, so 31 April, 31 September and 31 November fail while 30 June
// passes.
TEST(Compose, ValidDatesOfTheGregorianCalendar)
{
    struct Case
    {
        Date date;
        bool valid;
    };
    // 1900 is a common year and 2000 a leap year.
    const Case cases[] = {
        {{1980, 1, 31}, true},   {{1980, 2, 29}, true},  {{1981, 2, 29}, false},  {{1900, 2, 29}, false},
        {{2000, 2, 29}, true},   {{1980, 4, 31}, false}, {{1980, 6, 30}, true},   {{1980, 9, 31}, false},
        {{1980, 11, 31}, false}, {{1980, 12, 31}, true}, {{0, 0, 0}, false},      {{1980, 13, 1}, false},
        {{1980, 1, 0}, false},   {{1980, 1, 32}, false}, {{1980, 1, 257}, false}, {{1980, -1, 1}, false},
        {{1, 1, 1}, true},       {{9999, 12, 31}, true}, {{10000, 1, 1}, false},  {{0, 1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidDate(c.date), c.valid) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// Every code composed reads back as a valid code of the same date, sex and place.
TEST(Compose, CodesReadBack)
{
    // The names mix plain ASCII, apostrophes, accented vowels and letters beyond Latin-1, so each
    // kind of key building is read back.
    const char* const names[] = {"Rossi", "Al",     "Nicolò", "Zoè",   "D'Amato",
                                 "Ugo",   "O'Neil", "Ñuñez",  "Łukasz"};
    const char* const places[] = {"H501", "f205", "Z404", "A001"};
    // Each field is picked by a different divisor of i, so they vary at different rates. For i =
    // 123 the person is O'Neil Zoè, female, born 14 June 1904, place f205. Days stop at 28, so
    // every date is valid in any month.
    for (std::size_t i = 0; i < 2000; ++i) {
        const Person person{names[i % std::size(names)],
                            names[i / 10 % std::size(names)],
                            {1901 + static_cast<int>(i % 120), 1 + static_cast<int>(i / 7 % 12),
                             1 + static_cast<int>(i / 3 % 28)},
                            i % 2 == 0 ? Sex::Male : Sex::Female,
                            places[i / 100 % std::size(places)]};
        const ComposeResult result = compose(person);
        ASSERT_TRUE(result.ok()) << person.surname << " " << person.firstName;
        // readCode parses the composed text on its own terms, so a field composed wrongly shows up
        // here as a fault or a mismatch.
        const CodeFields fields = readCode(result.code.view());
        ASSERT_TRUE(fields.valid()) << result.code.view() << ": " << describe(fields.fault);
        EXPECT_EQ(fields.dayNumber, person.birthDate.day) << result.code.view();
        EXPECT_EQ(fields.month, person.birthDate.month) << result.code.view();
        // readCode reports sex as the character 'M' or 'F'.
        EXPECT_EQ(fields.sex, person.sex == Sex::Male ? 'M' : 'F') << result.code.view();
        // Clearing bit 0x20 upper-cases the ASCII place letter, so 'f205' must read back as
        // 'F205', with the digits after it unchanged.
        EXPECT_EQ(fields.cadastralCode()[0], person.cadastralCode[0] & ~0x20) << result.code.view();
        EXPECT_EQ(fields.cadastralCode().substr(1), person.cadastralCode.substr(1)) << result.code.view();
    }
}

// A name is read whole, however long, up to a length that no name has.
TEST(Compose, LongNamesAreReadWhole)
{
    Person person = rossiMario();
    // 150 vowels come before the consonants, so the key BCD is found only if compose reads past
    // the first 150 bytes.
    const std::string vowelsThenConsonant = std::string(150, 'a') + "bcd";
    person.surname = vowelsThenConsonant;
    EXPECT_EQ(compose(person).code.view().substr(0, 3), "BCD");
    // À and à take two bytes each and 96 e's follow them, so Ł starts at byte 100. The key LAA
    // shows Ł counted as the consonant L and both accented A's as plain vowels.
    const std::string accented = "Àà" + std::string(96, 'e') + "Ł";
    person.surname = accented;
    EXPECT_EQ(compose(person).code.view().substr(0, 3), "LAA") << "Ł beyond the 80th byte";

    // MaxNameCharacters is the largest length accepted; one more character gives TooLong for the
    // surname, with position 0.
    const std::string longest(MaxNameCharacters, 'b');
    person.surname = longest;
    EXPECT_TRUE(compose(person).ok());
    const std::string tooLong(MaxNameCharacters + 1, 'b');
    person.surname = tooLong;
    EXPECT_EQ(compose(person).fault,
              (ComposeFault{ComposeFault::Kind::TooLong, ComposeFault::Field::Surname, 0}));
    // Counted in characters, not bytes.
    std::string accentedLongest;
    // Each è is two bytes in UTF-8, so this surname is twice MaxNameCharacters bytes long and must
    // still be accepted.
    for (std::size_t i = 0; i < MaxNameCharacters; ++i)
        accentedLongest += "è";
    person.surname = accentedLongest;
    EXPECT_TRUE(compose(person).ok());
}

// FiscalCode keeps text only when it is exactly sixteen upper-case letters or digits. Shorter,
// longer, lower-case, blank-padded or non-ASCII text leaves it empty with an empty view, just as
// default construction does.
TEST(FiscalCode, HoldsSixteenCapitalsAndDigitsOrNothing)
{
    EXPECT_EQ(FiscalCode("RSSMRA80A01H501U").view(), "RSSMRA80A01H501U");
    EXPECT_FALSE(FiscalCode("RSSMRA80A01H501U").empty());
    for (const char* text : {"", "RSSMRA80A01H501", "RSSMRA80A01H501UX", "rssmra80a01h501u",
                             "RSSMRA80A01H501 ", "RSSMRA80A01H50\xc3\xa8"}) {
        EXPECT_TRUE(FiscalCode(text).empty()) << text;
        EXPECT_EQ(FiscalCode(text).view(), "") << text;
    }
    EXPECT_TRUE(FiscalCode().empty());
}

// Each case breaks one field of rossiMario and expects the whole fault back.
TEST(Compose, FaultsAreValues)
{
    using Kind = ComposeFault::Kind;
    using Field = ComposeFault::Field;
    struct Case
    {
        const char* name;
        Person person;
        ComposeFault fault;
    };
    // with copies the baseline and applies a lambda to it, keeping each case to the one field
    // under test.
    const auto with = [](auto change) {
        Person person = rossiMario();
        change(person);
        return person;
    };
    // Empty text is Missing, while text with no usable letter (signs, blanks, digits or Greek) is
    // NoLetters. For UTF-8 faults the position is the one-based offset of the first bad byte, so a
    // sequence cut after the four bytes of 'Mari' reports 5.
    const Case cases[] = {
        {"Windows-1252 byte in the surname",
         with([](Person& p) { p.surname = "No\xe8"; }),
         {Kind::InvalidUtf8, Field::Surname, 3}},
        {"cut UTF-8 sequence ends the first name",
         with([](Person& p) { p.firstName = "Mari\xc3"; }),
         {Kind::InvalidUtf8, Field::FirstName, 5}},
        {"overlong encoding",
         with([](Person& p) { p.surname = "R\xc0\xafssi"; }),
         {Kind::InvalidUtf8, Field::Surname, 2}},
        {"surrogate",
         with([](Person& p) { p.surname = "R\xed\xa0\x80ssi"; }),
         {Kind::InvalidUtf8, Field::Surname, 2}},
        {"empty surname", with([](Person& p) { p.surname = ""; }), {Kind::Missing, Field::Surname, 0}},
        {"empty first name", with([](Person& p) { p.firstName = ""; }), {Kind::Missing, Field::FirstName, 0}},
        {"one sign for a surname",
         with([](Person& p) { p.surname = "'"; }),
         {Kind::NoLetters, Field::Surname, 0}},
        {"name longer than any",
         with([](Person& p) {
             // This first name runs well over two hundred characters, past the limit that describe
             // names, so the fault is TooLong for FirstName.
             p.firstName = "Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria "
                           "Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria Maria "
                           "Maria Maria Maria Maria Maria Maria Maria Maria Maria";
         }),
         {Kind::TooLong, Field::FirstName, 0}},
        {"surname without letters",
         with([](Person& p) { p.surname = "123"; }),
         {Kind::NoLetters, Field::Surname, 0}},
        {"two blanks", with([](Person& p) { p.firstName = "  "; }), {Kind::NoLetters, Field::FirstName, 0}},
        {"letters only outside the alphabet",
         with([](Person& p) { p.surname = "Ωμέγα"; }),
         {Kind::NoLetters, Field::Surname, 0}},
        {"29 February of a common year",
         with([](Person& p) {
             // Date and place faults give only the kind; field and position keep their defaults
             // and must still compare equal.
             p.birthDate = {1981, 2, 29};
         }),
         {Kind::InvalidDate}},
        {"month 13",
         with([](Person& p) {
             p.birthDate = {1980, 13, 1};
         }),
         {Kind::InvalidDate}},
        {"year 0",
         with([](Person& p) {
             p.birthDate = {0, 1, 1};
         }),
         {Kind::InvalidDate}},
        {"year 10000",
         with([](Person& p) {
             p.birthDate = {10000, 1, 1};
         }),
         {Kind::InvalidDate}},
        {"three-character place",
         with([](Person& p) { p.cadastralCode = "H50"; }),
         {Kind::InvalidCadastralCode}},
        {"place with a letter O for zero",
         with([](Person& p) { p.cadastralCode = "H5O1"; }),
         {Kind::InvalidCadastralCode}},
        {"place text with a name",
         with([](Person& p) { p.cadastralCode = "Roma H501 RM"; }),
         {Kind::InvalidCadastralCode}},
    };
    for (const Case& c : cases) {
        const ComposeResult result = compose(c.person);
        EXPECT_FALSE(result.ok()) << c.name;
        // Faults compare with ==, so a wrong field or byte position fails as surely as a wrong
        // kind.
        EXPECT_EQ(result.fault, c.fault) << c.name << ": " << describe(result.fault);
    }
}

TEST(Compose, BirthDateAfterTodayIsAFault)
{
    // today is passed explicitly so the result does not depend on the clock. A birth on that very
    // day is accepted, and one day later is FutureDate.
    const Date today{2026, 12, 13};
    Person person = rossiMario();
    person.birthDate = today;
    EXPECT_TRUE(compose(person, today).ok()) << "born today";
    person.birthDate = {2026, 12, 14};
    EXPECT_EQ(compose(person, today).fault.kind, ComposeFault::Kind::FutureDate);
    // Even the last valid date is refused when it lies after the given today.
    person.birthDate = {9999, 12, 31};
    EXPECT_EQ(compose(person, today).fault.kind, ComposeFault::Kind::FutureDate);
    EXPECT_TRUE(compose(person).ok()) << "without a today any real date is taken";
}

TEST(Compose, DescribesFaultsInItalian)
{
    using Kind = ComposeFault::Kind;
    using Field = ComposeFault::Field;
    // Messages are in Italian: the UTF-8 fault quotes its byte position, and TooLong quotes the
    // 200-character limit.
    EXPECT_EQ(describe(ComposeFault{Kind::InvalidUtf8, Field::Surname, 3}),
              "il cognome non è testo UTF-8 valido (byte 3)");
    EXPECT_EQ(describe(ComposeFault{Kind::Missing, Field::FirstName, 0}), "manca il nome");
    EXPECT_EQ(describe(ComposeFault{Kind::Missing, Field::Surname, 0}), "manca il cognome");
    EXPECT_EQ(describe(ComposeFault{Kind::NoLetters, Field::Surname, 0}), "il cognome non contiene lettere");
    EXPECT_EQ(describe(ComposeFault{Kind::TooLong, Field::Surname, 0}),
              "il cognome è troppo lungo (più di 200 caratteri)");
    EXPECT_EQ(describe(ComposeFault{Kind::FutureDate}), "data di nascita nel futuro");
    // A default ComposeFault describes as the empty string, which is what a successful result
    // prints.
    EXPECT_EQ(describe(ComposeFault{}), "");
}

} // namespace
} // namespace tessiora
