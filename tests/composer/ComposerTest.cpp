#include "Composer.h"
#include "CodFiscImpl.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tessiora {
namespace {

Person rossiMario()
{
    return {"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "H501"};
}

TEST(Compose, KnownCodes)
{
    struct Case
    {
        const char* name;
        Person person;
        const char* code;
    };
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
        {"four consonants skip the second",
         {"D'Amato", "Gianfranco", {1966, 3, 31}, Sex::Male, "G273"},
         "DMTGFR66C31G273T"},
        {"year 2000", {"Rea", "Ugo", {2000, 2, 29}, Sex::Male, "H501"}, "REAGUO00B29H501P"},
    };
    for (const Case& c : cases) {
        const ComposeResult result = compose(c.person);
        ASSERT_TRUE(result.ok()) << c.name << ": " << describe(result.fault);
        EXPECT_EQ(result.code.view(), c.code) << c.name;
    }
}

// The new function and the composer state give the same code for every
// person the state can hold: both layers stay in use.
TEST(Compose, AgreesWithComposeFiscalCode)
{
    const std::array<const char*, 10> names = {"Rossi", "Al",     "Nicolò", "Zoè",    "D'Amato",
                                               "Ugo",   "O'Neil", "Ñuñez",  "Łukasz", "Anna Maria"};
    const std::array<const char*, 4> places = {"H501", "f205", "Z404", "A001"};
    ComposerState state;
    for (std::size_t i = 0; i < 4000; ++i) {
        const Person person{names[i % names.size()],
                            names[i / 10 % names.size()],
                            {1901 + static_cast<int>(i % 120), 1 + static_cast<int>(i / 7 % 12),
                             1 + static_cast<int>(i / 3 % 28)},
                            i % 2 == 0 ? Sex::Male : Sex::Female,
                            places[i / 100 % places.size()]};
        state.SurnameText = Utf8ToWindows1252(person.surname);
        state.FirstNameText = Utf8ToWindows1252(person.firstName);
        state.YearText = std::to_string(person.birthDate.year);
        state.MonthNumber = person.birthDate.month;
        state.DayNumber = person.birthDate.day;
        state.IsMale = person.sex == Sex::Male;
        state.PlaceText = " " + std::string(person.cadastralCode) + " XX";
        ComposeFiscalCode(state);
        const ComposeResult result = compose(person);
        ASSERT_TRUE(result.ok()) << person.surname << " " << person.firstName;
        EXPECT_EQ(result.code.view(), state.CodeText.view().substr(0, 16)) << person.surname << " " << i;
    }
}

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
    const auto with = [](auto change) {
        Person person = rossiMario();
        change(person);
        return person;
    };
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
        {"empty surname", with([](Person& p) { p.surname = ""; }), {Kind::TooShort, Field::Surname, 0}},
        {"one-letter first name",
         with([](Person& p) { p.firstName = "M"; }),
         {Kind::TooShort, Field::FirstName, 0}},
        {"one accented letter counts as one character",
         with([](Person& p) { p.firstName = "È"; }),
         {Kind::TooShort, Field::FirstName, 0}},
        {"surname without letters",
         with([](Person& p) { p.surname = "123"; }),
         {Kind::NoLetters, Field::Surname, 0}},
        {"two blanks", with([](Person& p) { p.firstName = "  "; }), {Kind::NoLetters, Field::FirstName, 0}},
        {"letters only outside the alphabet",
         with([](Person& p) { p.surname = "Ωμέγα"; }),
         {Kind::NoLetters, Field::Surname, 0}},
        {"29 February of a common year",
         with([](Person& p) {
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
        EXPECT_EQ(result.fault, c.fault) << c.name << ": " << describe(result.fault);
    }
}

TEST(Compose, BirthDateAfterTodayIsAFault)
{
    const Date today{2026, 12, 13};
    Person person = rossiMario();
    person.birthDate = today;
    EXPECT_TRUE(compose(person, today).ok()) << "born today";
    person.birthDate = {2026, 12, 14};
    EXPECT_EQ(compose(person, today).fault.kind, ComposeFault::Kind::FutureDate);
    person.birthDate = {9999, 12, 31};
    EXPECT_EQ(compose(person, today).fault.kind, ComposeFault::Kind::FutureDate);
    EXPECT_TRUE(compose(person).ok()) << "without a today any real date is taken";
}

TEST(Compose, DescribesFaultsInItalian)
{
    using Kind = ComposeFault::Kind;
    using Field = ComposeFault::Field;
    EXPECT_EQ(describe({Kind::InvalidUtf8, Field::Surname, 3}),
              "il cognome non è testo UTF-8 valido (byte 3)");
    EXPECT_EQ(describe({Kind::TooShort, Field::FirstName, 0}), "il nome deve avere almeno due caratteri");
    EXPECT_EQ(describe({Kind::NoLetters, Field::Surname, 0}), "il cognome non contiene lettere");
    EXPECT_EQ(describe({Kind::FutureDate}), "data di nascita nel futuro");
    EXPECT_EQ(describe({}), "");
}

} // namespace
} // namespace tessiora
