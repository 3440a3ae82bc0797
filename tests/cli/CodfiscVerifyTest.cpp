/*
 * Drives the codfisc command line through RunCodfisc and ExpectCodfisc, checking the verifica and
 * omocodici commands by their standard output, standard error and exit status. Each CodfiscCase
 * holds a name, the arguments, the expected output, the expected error text and the status. The
 * tables use status 0 for a match, 1 for a mismatch, an invalid code or bad data, and 2 for a
 * usage error. Codes printed by omocodici are fed back through the decode command to show they
 * name the same person. In line mode, verifica reads tab-separated records from standard input and
 * echoes each one with its verdict.
 */
#include "CodfiscRun.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tessiora {
namespace {

// Builds a verifica argument list whose defaults describe the person coded RSSMRA80A01H501U. The
// place defaults to the cadastral code H501, while some cases pass a town name instead, which
// verifica also accepts.
std::vector<std::string> verifica(const char* code, const char* surname = "Rossi",
                                  const char* firstName = "Mario", const char* sex = "M",
                                  const char* date = "1980-01-01", const char* place = "H501")
{
    return {"verifica", code, surname, firstName, sex, date, place};
}

// Splits text at newlines; getline drops each newline and still yields a last line that has none,
// so both "a\nb" and "a\nb\n" give two lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

TEST(CodfiscVerifica, OneCodeAndPerson)
{
    // Homonym codes swap digits for letters, with L for 0, M for 1 and so on up to R for 5. So
    // F2LR in the "someone else's" case reads back as F205, and it is the birthplace, not the
    // code, that fails. Day 41 is a woman born on the 1st, hence 01 (M) against 41 (F). When both
    // the code and the data are bad, the code's own verdict is printed: its day 32 wins over the
    // month-13 date.
    const CodfiscCase cases[] = {
        {"the person's code", verifica("RSSMRA80A01H501U"), "corrisponde\n", "", 0},
        {"place by name, as encode takes it",
         verifica("RSSMRA80A01H501U", "Rossi", "Mario", "M", "1980-01-01", "roma"), "corrisponde\n", "", 0},
        {"lower-case code", verifica("rssmra80a01h501u"), "corrisponde\n", "", 0},
        {"a homonym's code", verifica("RSSMRA80A01H50MM"), "corrisponde\n", "", 0},
        {"a homonym's code, every digit a letter", verifica("RSSMRAULALMHRLMD"), "corrisponde\n", "", 0},
        {"a woman's homonym code",
         verifica("BNCMRA75T45F2LRQ", "Bianchi", "Maria", "F", "1975-12-05", "Milano"), "corrisponde\n", "",
         0},
        {"surname", verifica("RSOMRA80A01H501T"), "non corrisponde\tcognome: dai dati RSS, nel codice RSO\n",
         "", 1},
        {"first name", verifica("RSSMRC80A01H501W"), "non corrisponde\tnome: dai dati MRA, nel codice MRC\n",
         "", 1},
        {"year", verifica("RSSMRA81A01H501V"), "non corrisponde\tanno: dai dati 80, nel codice 81\n", "", 1},
        {"month", verifica("RSSMRA80B01H501T"),
         "non corrisponde\tmese: dai dati A (gennaio), nel codice B (febbraio)\n", "", 1},
        {"day", verifica("RSSMRA80A02H501Z"), "non corrisponde\tgiorno: dai dati 01 (M), nel codice 02 (M)\n",
         "", 1},
        {"sex", verifica("RSSMRA80A41H501Y"), "non corrisponde\tsesso: dai dati 01 (M), nel codice 41 (F)\n",
         "", 1},
        {"Çelik's code, letters converted as the tax office does",
         verifica("CLKMMT80A01Z243Y", "Çelik", "Mehmet", "M", "1980-01-01", "Turchia"), "corrisponde\n", "",
         0},
        {"Çelik's code made the older way",
         verifica("LKEMMT80A01Z243D", "Çelik", "Mehmet", "M", "1980-01-01", "Turchia"),
         "corrisponde (codice fatto alla vecchia maniera, senza convertire le lettere con segni "
         "diacritici)\n",
         "", 0},
        {"one-letter names padded with X", verifica("RXXMXX80A01H501A", "R", "M"), "corrisponde\n", "", 0},
        {"birthplace", verifica("RSSMRA80A01F205X"),
         "non corrisponde\tluogo di nascita: dai dati H501, nel codice F205\n", "", 1},
        {"a homonym's code that is someone else's", verifica("RSSMRA80A01F2LRD"),
         "non corrisponde\tluogo di nascita: dai dati H501, nel codice F205\n", "", 1},
        {"several parts, one reason each", verifica("RSSMRA81A01F205Y"),
         "non corrisponde\tanno: dai dati 80, nel codice 81\tluogo di nascita: dai dati H501, nel codice "
         "F205\n",
         "", 1},
        {"wrong check character", verifica("RSSMRA80A01H501X"),
         "non valido: carattere di controllo «X» errato: dovrebbe essere «U»\n", "", 1},
        {"short code", verifica("RSSMRA80A01H501"), "non valido: il codice ha 15 caratteri invece di 16\n",
         "", 1},
        {"invalid code and invalid data: the code's verdict",
         verifica("RSSMRA80A32H501U", "Rossi", "Mario", "M", "1980-13-01"),
         "non valido: giorno «32» non valido (ammessi da 01 a 31 e da 41 a 71)\n", "", 1},
        {"date that does not exist", verifica("RSSMRA80A01H501U", "Rossi", "Mario", "M", "1980-02-30"), "",
         "codfisc: data di nascita non valida", 1},
        {"unknown sex", verifica("RSSMRA80A01H501U", "Rossi", "Mario", "X"), "", "sesso non valido: «X»", 1},
        {"unknown place", verifica("RSSMRA80A01H501U", "Rossi", "Mario", "M", "1980-01-01", "Atlantide"), "",
         "luogo di nascita sconosciuto: «Atlantide»", 1},
        {"archive that is not there",
         {"verifica", "--archivio", "/nonexistent/Data.prm", "RSSMRA80A01H501U", "Rossi", "Mario", "M",
          "1980-01-01", "Roma"},
         "",
         "Archivio dei comuni non trovato",
         1},
        {"five arguments",
         {"verifica", "RSSMRA80A01H501U", "Rossi", "Mario", "M", "1980-01-01"},
         "",
         "verifica vuole sei argomenti",
         2},
        {"unknown option",
         {"verifica", "--tutti", "RSSMRA80A01H501U"},
         "",
         "opzione sconosciuta «--tutti»",
         2},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

TEST(CodfiscVerifica, LinesOnStandardInput)
{
    // Each record holds the same six fields as the command-line form, separated by tabs. The
    // second record ends in a carriage return, which is absent from its echoed line. The last
    // record has no newline and is still checked. In the seventh, the code and its tab take 17
    // bytes and "Ross" 4 more, so the stray byte is byte 22, the one the error names.
    const std::string input = "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-01-01\tRoma\n"
                              "RSSMRA80A01H50MM\tRossi\tMario\tM\t1980-01-01\tH501\r\n"
                              "RSSMRA80A01H501U\tRossi\tMaria\tF\t1980-01-01\tH501\n"
                              "RSSMRA80A01H501X\tRossi\tMario\tM\t1980-01-01\tH501\n"
                              "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-13-01\tH501\n"
                              "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-01-01\n"
                              "RSSMRA80A01H501U\tRoss\xe8\tMario\tM\t1980-01-01\tH501\n"
                              "BNCMRA75T45F205K\tBianchi\tMaria\tF\t1975-12-05\tF205";
    // With several lines failing the status is 1. Errors about a line's data go to standard output
    // with an ERRORE prefix, so standard error stays empty.
    const CodfiscResult result = RunCodfisc({"verifica"}, input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(
        result.out,
        "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-01-01\tRoma\tcorrisponde\n"
        "RSSMRA80A01H50MM\tRossi\tMario\tM\t1980-01-01\tH501\tcorrisponde\n"
        "RSSMRA80A01H501U\tRossi\tMaria\tF\t1980-01-01\tH501\tnon corrisponde\t"
        "sesso: dai dati 41 (F), nel codice 01 (M)\n"
        "RSSMRA80A01H501X\tRossi\tMario\tM\t1980-01-01\tH501\tnon valido: carattere di controllo «X» "
        "errato: dovrebbe essere «U»\n"
        "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-13-01\tH501\tERRORE: data di nascita non valida: "
        "«1980-13-01» (quel giorno non esiste)\n"
        "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-01-01\tERRORE: servono 6 campi separati da tabulazioni, "
        "trovati 5\n"
        "RSSMRA80A01H501U\tRoss\xe8\tMario\tM\t1980-01-01\tH501\tERRORE: la riga non è testo UTF-8 valido "
        "(byte 22)\n"
        "BNCMRA75T45F205K\tBianchi\tMaria\tF\t1975-12-05\tF205\tcorrisponde\n");

    // Shows that the status 1 above comes from the failing lines and not from line mode itself.
    const CodfiscResult allMatch =
        RunCodfisc({"verifica"}, "RSSMRA80A01H501U\tRossi\tMario\tM\t1980-01-01\tRoma\n");
    EXPECT_EQ(allMatch.status, 0) << allMatch.err;
}

// Every code omocodici prints is valid and reads back, through decode, as
// the same person: date, sex and birthplace.
void ExpectSamePerson(const std::vector<std::string>& codes, const std::string& person)
{
    // All codes go to a single decode run, one per line, so output line i must belong to code i.
    // The person text is the date as d/mm/yy, the sex, the cadastral code, the town and the
    // province, and each line must end in valido.
    std::string input;
    for (const std::string& code : codes)
        input += code + "\n";
    const CodfiscResult decoded = RunCodfisc({"decode"}, input);
    EXPECT_EQ(decoded.status, 0) << decoded.out;
    const std::vector<std::string> results = lines(decoded.out);
    // ASSERT stops the check here if the counts differ, so the loop below never indexes past the
    // decoded lines.
    ASSERT_EQ(results.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(results[i], codes[i] + "\t" + person + "\tvalido");
}

TEST(CodfiscOmocodici, TaxOfficeOrder)
{
    // The tax office's order turns digits into letters from the right, one more in each code.
    // Position 15 goes first (H50M), then 14, 13, 11, 10, 8 and 7, so there is one code per digit
    // position, seven in all.
    const std::string rossi = "RSSMRA80A01H50MM\nRSSMRA80A01H5LMX\nRSSMRA80A01HRLMS\nRSSMRA80A0MHRLMK\n"
                              "RSSMRA80ALMHRLMV\nRSSMRA8LALMHRLMG\nRSSMRAULALMHRLMD\n";
    // The same seven lines come out whether the input is plain, already a homonym code or lower
    // case, because a homonym code is first turned back into its digits.
    const CodfiscCase cases[] = {
        {"plain code", {"omocodici", "RSSMRA80A01H501U"}, rossi, "", 0},
        {"a homonym's code is first brought back", {"omocodici", "RSSMRA8LALMHRLMG"}, rossi, "", 0},
        {"lower case", {"omocodici", "rssmra80a01h501u"}, rossi, "", 0},
        {"invalid code",
         {"omocodici", "RSSMRA80A01H501X"},
         "",
         "codfisc: non valido: carattere di controllo «X» errato: dovrebbe essere «U»",
         1},
        {"no code", {"omocodici"}, "", "omocodici vuole un codice", 2},
        {"two codes",
         {"omocodici", "RSSMRA80A01H501U", "RSSMRA80A01H501U"},
         "",
         "omocodici vuole un codice",
         2},
        {"--tutti takes no value",
         {"omocodici", "--tutti=si", "RSSMRA80A01H501U"},
         "",
         "l'opzione «--tutti» non vuole un valore",
         2},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);

    // BNCMRA75T4RFNLRA is itself a homonym code, so a plain input and a homonym input are both
    // shown to give seven codes for the right person. The code's first letter picks which person
    // text to expect.
    for (const char* code : {"RSSMRA80A01H501U", "BNCMRA75T4RFNLRA"}) {
        const CodfiscResult result = RunCodfisc({"omocodici", code});
        ASSERT_EQ(result.status, 0) << code << ": " << result.err;
        const std::vector<std::string> codes = lines(result.out);
        EXPECT_EQ(codes.size(), 7U) << code;
        ExpectSamePerson(codes,
                         code[0] == 'R' ? "1/01/80\tM\tH501\tRoma\tRM" : "5/12/75\tF\tF205\tMilano\tMI");
    }
}

TEST(CodfiscOmocodici, AllVariants)
{
    // With --tutti, each non-empty set of the seven digit positions is used once: 2^7 - 1 = 127
    // codes. The set check below shows they are all different.
    const CodfiscResult result = RunCodfisc({"omocodici", "--tutti", "BNCMRA75T45F205K"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> codes = lines(result.out);
    ASSERT_EQ(codes.size(), 127U);
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 127U);
    EXPECT_EQ(codes.front(), "BNCMRA75T45F20RF"); // position 15 alone
    EXPECT_EQ(codes.back(), "BNCMRATRTQRFNLRV");  // all seven
    ExpectSamePerson(codes, "5/12/75\tF\tF205\tMilano\tMI");
}

TEST(CodfiscVerifica, HelpDescribesBothCommands)
{
    // The help text must carry the usage line of both commands; find only requires each usage line
    // to appear somewhere in the output.
    const CodfiscResult result = RunCodfisc({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* usage : {"codfisc verifica [--archivio FILE] CODICE COGNOME NOME SESSO DATA LUOGO",
                              "codfisc omocodici [--tutti] CODICE"})
        EXPECT_NE(result.out.find(usage), std::string::npos) << usage;
}

} // namespace
} // namespace tessiora
