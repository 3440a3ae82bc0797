/*
 * Checks how readCode handles the eleven-digit numeric codes of firms and bodies alongside
 * sixteen-character personal codes. An IT prefix and surrounding blanks are accepted. The check
 * digit and the office in positions 8-10 are validated, and faults name one-based positions. A
 * numeric code carries no person, so readBaseCode, omocodes and verify each decline to treat it as
 * one.
 */
#include "CodeReader.h"
#include "Omocodes.h"
#include "Verification.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tessiora {
namespace {

struct NumericCase
{
    const char* name;
    const char* text;
    bool numeric;       // read as an 11-digit code
    const char* reason; // empty for a valid code
    const char* office; // positions 8-10 of a code with eleven digits
};

// The reasons are the Italian texts describe gives for each fault; accepted offices are 001 to
// 100, 120, 121, 888 and 999, as the messages list. Text that fails as a numeric code still has
// numeric set, while a letter after IT or sixteen digits makes it read as a personal code.
const NumericCase NumericCases[] = {
    {"firm", "03189950961", true, "", "096"},
    {"public body", "06363391001", true, "", "100"},
    {"body without partita IVA, beginning with 8", "80213330584", true, "", "058"},
    {"office 001", "01234560017", true, "", "001"},
    {"office 120", "12345671205", true, "", "120"},
    {"office 121", "12345671213", true, "", "121"},
    {"office 888", "80000008880", true, "", "888"},
    {"office 999", "00140869991", true, "", "999"},
    {"partita IVA with IT", "IT03189950961", true, "", "096"},
    {"partita IVA with it and a blank", "it 03189950961", true, "", "096"},
    {"blanks around", " \t03189950961 \r\n", true, "", "096"},
    {"wrong check digit", "03189950962", true, "cifra di controllo «2» errata: dovrebbe essere «1»", "096"},
    {"wrong check digit after IT", "IT03189950960", true,
     "cifra di controllo «0» errata: dovrebbe essere «1»", "096"},
    {"office 000", "12345670009", true,
     "codice ufficio 000 inesistente (gli uffici sono da 001 a 100, 120, 121, 888 e 999)", "000"},
    {"office 101", "12345671015", true,
     "codice ufficio 101 inesistente (gli uffici sono da 001 a 100, 120, 121, 888 e 999)", "101"},
    {"office 500", "12345675008", true,
     "codice ufficio 500 inesistente (gli uffici sono da 001 a 100, 120, 121, 888 e 999)", "500"},
    {"ten digits", "0318995096", true, "il codice numerico ha 10 cifre invece di 11", ""},
    {"twelve digits", "031899509610", true, "il codice numerico ha 12 cifre invece di 11", ""},
    {"IT and twelve digits", "IT031899509610", true, "il codice numerico ha 12 cifre invece di 11", ""},
    {"letter among the digits", "0318995O961", true, "in posizione 8 ci vuole una cifra, non «O»", ""},
    {"lower-case letter among the digits", "031899509a1", true, "in posizione 10 ci vuole una cifra, non «A»",
     ""},
    {"accented letter among the digits", "0318995à961", true, "in posizione 8 ci vuole una cifra, non «à»",
     ""},
    {"letter after IT", "ITX3189950961", false, "il codice ha 13 caratteri invece di 16", ""},
    {"blank among the digits", "03189 950961", true, "il codice contiene spazi", ""},
    {"sixteen digits stay a person's code", "0318995096103189", false,
     "in posizione 1 ci vuole una lettera, non «0»", ""},
};

// gtest calls PrintTo to show a parameter, so failure messages print the code under test.
void PrintTo(const NumericCase& c, std::ostream* out)
{
    *out << c.text;
}

class NumericCodeReading : public testing::TestWithParam<NumericCase>
{
};

TEST_P(NumericCodeReading, ReadsTheCodeAndSaysWhyNot)
{
    const NumericCase& c = GetParam();
    const CodeFields fields = readCode(c.text);
    EXPECT_EQ(fields.numeric, c.numeric);
    EXPECT_EQ(describe(fields.fault), c.reason);
    EXPECT_EQ(fields.valid(), std::string(c.reason).empty());
    if (c.numeric) {
        // The office is taken even when the code is faulty, as long as eleven digits were found.
        EXPECT_EQ(fields.numericCode.office, c.office);
        // Such a code holds no birth data: nothing of a person may be read from it.
        EXPECT_FALSE(fields.readable);
        EXPECT_FALSE(fields.dateSound);
        EXPECT_FALSE(fields.placeSound);
        EXPECT_TRUE(fields.cadastralCode().empty());
    }
}

// gtest test names may hold only letters, digits and underscores, so every other character of a
// case name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Table, NumericCodeReading, testing::ValuesIn(NumericCases),
                         [](const testing::TestParamInfo<NumericCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
                             return name;
                         });

TEST(NumericCode, FaultsCarryPositionAndExpectedDigit)
{
    // The position counts only the digits, after IT and the blank are removed, so the check digit
    // is at 11.
    const CodeFault check = readCode("IT 03189950962").fault;
    EXPECT_EQ(check.kind, CodeFault::Kind::WrongCheckDigit);
    EXPECT_EQ(check.position, 11);
    EXPECT_EQ(check.found, '2');
    EXPECT_EQ(check.expected, '1');

    // For an office that was never issued, the fault carries its position and the office number in
    // count.
    const CodeFault office = readCode("12345675008").fault;
    EXPECT_EQ(office.kind, CodeFault::Kind::OfficeNotIssued);
    EXPECT_EQ(office.position, 8);
    EXPECT_EQ(office.count, 500);
}

TEST(NumericCode, EveryWrongLastDigitIsCaught)
{
    // The check digit follows from the first ten: exactly one last digit fits.
    int fitting = 0;
    // For 0318995096, the partita IVA rule sums the odd-placed digits 0+1+9+5+9 = 24. It doubles
    // the even-placed digits, taking 9 off any result above 9: 6+7+9+0+3 = 25. The total of 49
    // needs 1 to reach a multiple of ten.
    for (char last = '0'; last <= '9'; ++last) {
        std::string code = "0318995096";
        code.push_back(last);
        fitting += readCode(code).valid() ? 1 : 0;
    }
    EXPECT_EQ(fitting, 1);
}

TEST(NumericCode, HoldsNoPersonToCompareOrVary)
{
    FiscalCode base;
    // readBaseCode answers NotAPersonsCode, and omocodes gives no variants, since there is no
    // personal code to vary.
    EXPECT_EQ(readBaseCode("03189950961", base).kind, CodeFault::Kind::NotAPersonsCode);
    EXPECT_TRUE(omocodes("03189950961").empty());

    const Person person{"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "H501"};
    // A valid numeric code gives the NumericCode outcome, since it holds no birth data to compare
    // with the person.
    EXPECT_EQ(verify("03189950961", person).outcome, Verification::Outcome::NumericCode);
    // An invalid 11-digit code is still judged as an invalid code.
    const Verification invalid = verify("03189950962", person);
    EXPECT_EQ(invalid.outcome, Verification::Outcome::InvalidCode);
    EXPECT_EQ(invalid.codeFault.kind, CodeFault::Kind::WrongCheckDigit);
    EXPECT_TRUE(verify("RSSMRA80A01H501U", person).matches());
}

} // namespace
} // namespace tessiora
