/*
 * Runs codfisc on eleven-digit numeric codes and checks how each command treats them. decode must
 * accept or refuse a single code with a stated reason, and must handle a long mixed input on
 * standard input. verifica and omocodici must refuse numeric codes because they carry no person's
 * data. Table cases are CodfiscCase rows handed one at a time to ExpectCodfisc.
 */
#include "CodfiscRun.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

TEST(CodfiscNumeric, DecodeOneCode)
{
    // A numeric code leaves the five person fields empty, so the verdict follows five tabs; a
    // leading IT and surrounding spaces are accepted, and any invalid code gives status 1.
    const CodfiscCase cases[] = {
        {"firm", {"decode", "03189950961"}, "\t\t\t\t\tvalido (codice numerico)\n", "", 0},
        {"body beginning with 8", {"decode", "80213330584"}, "\t\t\t\t\tvalido (codice numerico)\n", "", 0},
        {"partita IVA with IT", {"decode", "IT03189950961"}, "\t\t\t\t\tvalido (codice numerico)\n", "", 0},
        {"office 999", {"decode", " 00140869991 "}, "\t\t\t\t\tvalido (codice numerico)\n", "", 0},
        {"wrong check digit",
         {"decode", "03189950962"},
         "\t\t\t\t\tnon valido: cifra di controllo «2» errata: dovrebbe essere «1»\n",
         "",
         1},
        {"office out of range",
         {"decode", "12345675008"},
         "\t\t\t\t\tnon valido: codice ufficio 500 inesistente (gli uffici sono da 001 a 100, 120, 121, 888 "
         "e "
         "999)\n",
         "",
         1},
        {"ten digits",
         {"decode", "0318995096"},
         "\t\t\t\t\tnon valido: il codice numerico ha 10 cifre invece di 11\n",
         "",
         1},
        {"twelve digits",
         {"decode", "031899509610"},
         "\t\t\t\t\tnon valido: il codice numerico ha 12 cifre invece di 11\n",
         "",
         1},
        {"letter among the digits",
         {"decode", "0318995O961"},
         "\t\t\t\t\tnon valido: in posizione 8 ci vuole una cifra, non «O»\n",
         "",
         1},
        {"a person's code is read as before",
         {"decode", "RSSMRA80A01H501U"},
         "1/01/80\tM\tH501\tRoma\tRM\tvalido\n",
         "",
         0},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

TEST(CodfiscNumeric, DecodeLinesMixingBothKinds)
{
    // Long enough for the archive to be read whole and the lines decoded on
    // two threads, where a valid person's code takes a shorter road.
    std::string input;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        // Each group of three input lines gives three output lines, each starting with the input
        // echoed back; the one invalid line in each group makes the whole run exit 1.
        input += "RSSMRA80A01H501U\n03189950961\nIT 03189950962\n";
        expected +=
            "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n"
            "03189950961\t\t\t\t\t\tvalido (codice numerico)\n"
            "IT 03189950962\t\t\t\t\t\tnon valido: cifra di controllo «2» errata: dovrebbe essere «1»\n";
    }
    const CodfiscResult result = RunCodfisc({"decode"}, input);
    EXPECT_EQ(result.status, 1);
    // Comparing with == inside EXPECT_TRUE keeps the large strings out of the failure message,
    // which shows only the output's first 400 characters.
    EXPECT_TRUE(result.out == expected) << result.out.substr(0, 400);
}

TEST(CodfiscNumeric, NoPersonToVerifyOrVary)
{
    // A valid numeric code in verifica is refused as not comparable, while an invalid one reports
    // its wrong check digit; omocodici writes its refusal only to stderr.
    const CodfiscCase cases[] = {
        {"verifica of a valid numeric code",
         {"verifica", "03189950961", "Rossi", "Mario", "M", "1980-01-01", "H501"},
         "non confrontabile: un codice numerico (società, ente o codice provvisorio) non riporta i dati di "
         "una "
         "persona\n",
         "",
         1},
        {"verifica of an invalid numeric code",
         {"verifica", "03189950962", "Rossi", "Mario", "M", "1980-01-01", "H501"},
         "non valido: cifra di controllo «2» errata: dovrebbe essere «1»\n",
         "",
         1},
        {"omocodici of a numeric code",
         {"omocodici", "03189950961"},
         "",
         "un codice numerico (società, ente o codice provvisorio) non riporta i dati di una persona",
         1},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

} // namespace
} // namespace tessiora
