#include "Verification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessiora {
namespace {

using Outcome = Verification::Outcome;

const Person RossiMario = {"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "H501"};

std::vector<std::string> described(const Verification& verification)
{
    std::vector<std::string> texts;
    for (const CodeDifference& difference : verification.differences())
        texts.push_back(describe(difference));
    return texts;
}

TEST(Verify, ComparesPartByPart)
{
    struct Case
    {
        const char* name;
        const char* code;
        Outcome outcome;
        std::vector<std::string> differences;
    };
    const Case cases[] = {
        {"the person's code", "RSSMRA80A01H501U", Outcome::Match, {}},
        {"lower case, blanks around", " rssmra80a01h501u\t", Outcome::Match, {}},
        {"a homonym's code", "RSSMRA80A01H50MM", Outcome::Match, {}},
        {"a homonym's code, every digit a letter", "RSSMRAULALMHRLMD", Outcome::Match, {}},
        {"surname", "RSOMRA80A01H501T", Outcome::Mismatch, {"cognome: dai dati RSS, nel codice RSO"}},
        {"first name", "RSSMRC80A01H501W", Outcome::Mismatch, {"nome: dai dati MRA, nel codice MRC"}},
        {"year", "RSSMRA81A01H501V", Outcome::Mismatch, {"anno: dai dati 80, nel codice 81"}},
        {"month",
         "RSSMRA80B01H501T",
         Outcome::Mismatch,
         {"mese: dai dati A (gennaio), nel codice B (febbraio)"}},
        {"day",
         "RSSMRA80A02H501Z",
         Outcome::Mismatch,
         {"giorno e sesso: dai dati 01 (M), nel codice 02 (M)"}},
        {"sex",
         "RSSMRA80A41H501Y",
         Outcome::Mismatch,
         {"giorno e sesso: dai dati 01 (M), nel codice 41 (F)"}},
        {"birthplace",
         "RSSMRA80A01F205X",
         Outcome::Mismatch,
         {"luogo di nascita: dai dati H501, nel codice F205"}},
        {"a homonym's code names its digits",
         "RSSMRA80A01F2LRD",
         Outcome::Mismatch,
         {"luogo di nascita: dai dati H501, nel codice F205"}},
        {"every part but the check character",
         "RSOMRC81B42F205H",
         Outcome::Mismatch,
         {"cognome: dai dati RSS, nel codice RSO", "nome: dai dati MRA, nel codice MRC",
          "anno: dai dati 80, nel codice 81", "mese: dai dati A (gennaio), nel codice B (febbraio)",
          "giorno e sesso: dai dati 01 (M), nel codice 42 (F)",
          "luogo di nascita: dai dati H501, nel codice F205"}},
    };
    for (const Case& c : cases) {
        const Verification verification = verify(c.code, RossiMario);
        EXPECT_EQ(verification.outcome, c.outcome) << c.name << ": " << describe(verification.codeFault);
        EXPECT_EQ(verification.matches(), c.outcome == Outcome::Match) << c.name;
        EXPECT_EQ(described(verification), c.differences) << c.name;
    }
}

TEST(Verify, InvalidCodeGetsTheReadingFault)
{
    using Kind = CodeFault::Kind;
    struct Case
    {
        const char* name;
        const char* code;
        Kind kind;
        int position;
    };
    const Case cases[] = {
        {"empty", "", Kind::Empty, 0},
        {"wrong check character", "RSSMRA80A01H501X", Kind::WrongCheckCharacter, 16},
        {"homonym's code with the plain code's check character", "RSSMRA80A01H50MU",
         Kind::WrongCheckCharacter, 16},
        {"fifteen characters", "RSSMRA80A01H501", Kind::WrongLength, 0},
        {"letter O where a digit goes", "RSSMRA80A01H5O1U", Kind::DigitExpected, 14},
        {"accented letter",
         "RSSMRA80A01H5\xC3\x92"
         "1U",
         Kind::DigitExpected, 14},
        {"day that does not exist", "RSSMRA80B30H501U", Kind::DayNotInMonth, 0},
    };
    for (const Case& c : cases) {
        const Verification verification = verify(c.code, RossiMario);
        EXPECT_EQ(verification.outcome, Outcome::InvalidCode) << c.name;
        EXPECT_EQ(verification.codeFault.kind, c.kind) << c.name << ": " << describe(verification.codeFault);
        EXPECT_EQ(verification.codeFault.position, c.position) << c.name;
        EXPECT_TRUE(verification.differences().empty()) << c.name;
    }
    EXPECT_EQ(describe(verify("RSSMRA80A01H5\xC3\x92"
                              "1U",
                              RossiMario)
                           .codeFault),
              "in posizione 14 ci vuole una cifra (o una lettera da L a V per omocodia), non «Ò»");
}

TEST(Verify, DataThatGiveNoCode)
{
    using Kind = ComposeFault::Kind;
    const Date today = {2026, 12, 13};
    struct Case
    {
        const char* name;
        const char* code;
        Person person;
        Outcome outcome;
        Kind kind;
    };
    const Case cases[] = {
        {"surname without letters",
         "RSSMRA80A01H501U",
         {"123", "Mario", {1980, 1, 1}, Sex::Male, "H501"},
         Outcome::InvalidData,
         Kind::NoLetters},
        {"date that does not exist",
         "RSSMRA80A01H501U",
         {"Rossi", "Mario", {1980, 2, 30}, Sex::Male, "H501"},
         Outcome::InvalidData,
         Kind::InvalidDate},
        {"birth after today",
         "RSSMRA80A01H501U",
         {"Rossi", "Mario", {2080, 1, 1}, Sex::Male, "H501"},
         Outcome::InvalidData,
         Kind::FutureDate},
        {"born today",
         "RSSMRA26T13H501H",
         {"Rossi", "Mario", today, Sex::Male, "H501"},
         Outcome::Match,
         Kind::None},
        {"the code is judged first",
         "RSSMRA80A01H501X",
         {"123", "Mario", {1980, 1, 1}, Sex::Male, "H501"},
         Outcome::InvalidCode,
         Kind::None},
    };
    for (const Case& c : cases) {
        const Verification verification = verify(c.code, c.person, today);
        EXPECT_EQ(verification.outcome, c.outcome) << c.name;
        EXPECT_EQ(verification.dataFault.kind, c.kind) << c.name;
    }
}

TEST(Verify, AgainstACodeTheCallerComposed)
{
    const FiscalCode bianchi("BNCMRA75T45F205K");
    EXPECT_TRUE(verify("BNCMRA75T45F2LRQ", bianchi).matches());
    const Verification other = verify("RSSMRA80A01H501U", bianchi);
    EXPECT_EQ(other.outcome, Outcome::Mismatch);
    EXPECT_EQ(other.differences().size(), 5U); // Mario and Maria share MRA
}

} // namespace
} // namespace tessiora
