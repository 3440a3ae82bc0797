/*
 * Tests verify(), which compares a fiscal code with a Person. The outcome is Match; Mismatch, with
 * one CodeDifference per differing part, each described in Italian; InvalidCode, carrying the
 * reading fault; or InvalidData, carrying the composing fault. The code is read before the data
 * are composed, so a bad code hides bad data and leaves dataCode empty. A homonym's code matches
 * its person. Names with diacritics are accepted whether or not the letters were converted, and
 * nameLetters says which way matched.
 */
#include "Verification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessiora {
namespace {

using Outcome = Verification::Outcome;

// The data behind RSSMRA80A01H501U. Every case in ComparesPartByPart is compared with them.
const Person RossiMario = {"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "H501"};

// Turns the differences into their Italian texts, in the order verification gives them, so a case
// can list what it expects as plain strings.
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
    // Each mismatch changes one part and carries the recomputed check character, so the code stays
    // readable and the result is a difference rather than InvalidCode. Day and sex share one
    // field: 42 is day 2 for a woman, so changing both gives one combined difference. A homonym's
    // birthplace letters F2LR are reported as the digits F205.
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
        {"day only", "RSSMRA80A02H501Z", Outcome::Mismatch, {"giorno: dai dati 01 (M), nel codice 02 (M)"}},
        {"sex only", "RSSMRA80A41H501Y", Outcome::Mismatch, {"sesso: dai dati 01 (M), nel codice 41 (F)"}},
        {"day and sex",
         "RSSMRA80A42H501D",
         Outcome::Mismatch,
         {"giorno e sesso: dai dati 01 (M), nel codice 42 (F)"}},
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
        // No date is given, unlike DataThatGiveNoCode, which passes a fixed today.
        const Verification verification = verify(c.code, RossiMario);
        EXPECT_EQ(verification.outcome, c.outcome) << c.name << ": " << describe(verification.codeFault);
        // matches() must agree with outcome == Match in every case.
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
    // position is 16 for a check character fault, 14 where a digit is needed, and 0 when the fault
    // belongs to no single character: empty input, wrong length or an impossible day. A homonym's
    // code needs its own check character, so H50M followed by the plain code's U fails. The
    // two-byte Ò is reported at 14, where it starts.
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
        // An invalid code never yields differences.
        EXPECT_TRUE(verification.differences().empty()) << c.name;
    }
    // The message quotes the whole character Ò, not one of its two bytes.
    EXPECT_EQ(describe(verify("RSSMRA80A01H5\xC3\x92"
                              "1U",
                              RossiMario)
                           .codeFault),
              "in posizione 14 ci vuole una cifra (o una lettera da L a V per omocodia), non «Ò»");
}

TEST(Verify, DataThatGiveNoCode)
{
    using Kind = ComposeFault::Kind;
    // A fixed today keeps the future-date and born-today cases stable whatever the clock says.
    const Date today = {2026, 12, 13};
    struct Case
    {
        const char* name;
        const char* code;
        Person person;
        Outcome outcome;
        Kind kind;
    };
    // Birth on today itself is allowed; only a later date is FutureDate. When both code and data
    // are bad, the outcome is InvalidCode and dataFault stays None, because the data are never
    // judged.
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

TEST(Verify, GivesTheCodeOfTheData)
{
    // dataCode is the plain code composed from the data, whatever code was given. That holds for a
    // homonym's code and for a code of someone else entirely.
    EXPECT_EQ(verify("RSSMRA80A01H50MM", RossiMario).dataCode.view(), "RSSMRA80A01H501U");
    EXPECT_EQ(verify("BNCMRA75T45F205K", RossiMario).dataCode.view(), "RSSMRA80A01H501U");
    EXPECT_TRUE(verify("RSSMRA80A01H501X", RossiMario).dataCode.empty()) << "the code is judged first";
    const Person noLetters = {"123", "Mario", {1980, 1, 1}, Sex::Male, "H501"};
    EXPECT_TRUE(verify("RSSMRA80A01H501U", noLetters).dataCode.empty());
}

// Codes made before the tax office converted letters with diacritics, or by
// offices that did not, drop them (Ç) or take the plain vowel (Ä as A).
TEST(Verify, AcceptsACodeMadeEitherWayAndSaysWhich)
{
    using Letters = Verification::NameLetters;
    struct Case
    {
        const char* name;
        const char* code;
        Person person;
        Outcome outcome;
        Letters letters;
        std::vector<std::string> differences;
    };
    // The three people cover dropped letters (Ç, Ş) and Ö. Converted, Öz gives ZOE. In the older
    // way, Çelik gives LKE, Ştefan gives TFN instead of SFN, and Ayşe gives YAE.
    const Person celik = {"Çelik", "Mehmet", {1980, 1, 1}, Sex::Male, "Z243"};
    const Person popescu = {"Popescu", "Ştefan", {1980, 1, 1}, Sex::Male, "Z129"};
    const Person oz = {"Öz", "Ayşe", {1975, 3, 12}, Sex::Female, "Z243"};
    // When the older way also has a wrong year, differences are reported against the converted key
    // and nameLetters stays Converted. A name with no diacritics has only one key, and Converted
    // is reported for it.
    const Case cases[] = {
        {"Çelik, the tax office's way", "CLKMMT80A01Z243Y", celik, Outcome::Match, Letters::Converted, {}},
        {"Çelik, the older way", "LKEMMT80A01Z243D", celik, Outcome::Match, Letters::Unconverted, {}},
        {"Çelik, the older way, a homonym's code",
         "LKEMMT80A01Z24PZ",
         celik,
         Outcome::Match,
         Letters::Unconverted,
         {}},
        {"Ştefan, the tax office's way", "PPSSFN80A01Z129M", popescu, Outcome::Match, Letters::Converted, {}},
        {"Ştefan, the older way", "PPSTFN80A01Z129N", popescu, Outcome::Match, Letters::Unconverted, {}},
        {"Öz as OE, the tax office's way", "ZOEYSA75C52Z243E", oz, Outcome::Match, Letters::Converted, {}},
        {"Öz, the older way", "ZOXYAE75C52Z243N", oz, Outcome::Match, Letters::Unconverted, {}},
        {"the older way elsewhere wrong: differences from the tax office's way",
         "LKEMMT81A01Z243E",
         celik,
         Outcome::Mismatch,
         Letters::Converted,
         {"cognome: dai dati CLK, nel codice LKE", "anno: dai dati 80, nel codice 81"}},
        {"no letter with diacritics: one way only",
         "RSSMRA80A01H501U",
         {"Bianchi", "Mario", {1980, 1, 1}, Sex::Male, "H501"},
         Outcome::Mismatch,
         Letters::Converted,
         {"cognome: dai dati BNC, nel codice RSS"}},
    };
    for (const Case& c : cases) {
        const Verification verification = verify(c.code, c.person);
        EXPECT_EQ(verification.outcome, c.outcome) << c.name << ": " << describe(verification.codeFault);
        EXPECT_EQ(verification.nameLetters, c.letters) << c.name;
        EXPECT_EQ(described(verification), c.differences) << c.name;
    }
    // Converted needs no remark, so its description is empty. Unconverted explains the older key.
    EXPECT_EQ(describe(Letters::Converted), "");
    EXPECT_EQ(describe(Letters::Unconverted),
              "codice fatto alla vecchia maniera, senza convertire le lettere con segni diacritici");
}

} // namespace
} // namespace tessiora
