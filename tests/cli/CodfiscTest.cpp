/*
 * Runs the built codfisc as a separate process and checks single-person encoding, single-code
 * decoding, the command-line rules, output to a full disk, and the bulk line modes on standard
 * input. Most tests are tables of CodfiscCase handed to ExpectCodfisc, each giving the exact
 * standard output, a part of standard error and the exit status. By these cases, status 0 is
 * success, 1 is a rejected input or a failed write, and 2 is a usage error. In bulk mode each
 * input line is echoed with its answer after a tab, and a bad line does not stop the ones after
 * it.
 */
#include "CodfiscRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessiora {
namespace {

TEST(CodfiscEncode, OnePerson)
{
    // Short names are padded with X: "O'" loses its apostrophe and becomes "OXX", and the
    // one-letter first name becomes "MXX". A woman's day has 40 added: 5 December 1975 gives
    // "75T45", and 29 February 1980 gives "80B69". Invalid sex, a day its month lacks, a two-digit
    // year, and "H5011", which is read as an unknown place name, all give status 1.
    const CodfiscCase cases[] = {
        {"man", {"encode", "Rossi", "Mario", "M", "1980-01-01", "H501"}, "RSSMRA80A01H501U\n", "", 0},
        {"woman", {"encode", "Bianchi", "Maria", "F", "1975-12-05", "F205"}, "BNCMRA75T45F205K\n", "", 0},
        {"lower-case input",
         {"encode", "rossi", "mario", "m", "1980-01-01", "h501"},
         "RSSMRA80A01H501U\n",
         "",
         0},
        {"UTF-8 accented first name",
         {"encode", "Rossi", "Zoè", "F", "1980-02-29", "H501"},
         "RSSZOE80B69H501O\n",
         "",
         0},
        {"UTF-8 accented surname",
         {"encode", "Nicolò", "Mario", "M", "1980-01-01", "H501"},
         "NCLMRA80A01H501I\n",
         "",
         0},
        {"two-letter surname with an apostrophe",
         {"encode", "O'", "Mario", "M", "1980-01-01", "H501"},
         "OXXMRA80A01H501P\n",
         "",
         0},
        {"empty surname", {"encode", "", "Mario", "M", "1980-01-01", "H501"}, "", "manca il cognome", 1},
        {"one-letter first name padded with X",
         {"encode", "Rossi", "M", "M", "1980-01-01", "H501"},
         "RSSMXX80A01H501I\n",
         "",
         0},
        {"Romanian S with comma below as S",
         {"encode", "Popescu", "Ştefan", "M", "1980-01-01", "Z129"},
         "PPSSFN80A01Z129M\n",
         "",
         0},
        {"C with cedilla as C, in a first name",
         {"encode", "Dupont", "François", "M", "1980-01-01", "Z110"},
         "DPNFNC80A01Z110M\n",
         "",
         0},
        {"C with cedilla as C, in a surname, place by name",
         {"encode", "Çelik", "Mehmet", "M", "1980-01-01", "Turchia"},
         "CLKMMT80A01Z243Y\n",
         "",
         0},
        {"unknown sex",
         {"encode", "Rossi", "Mario", "X", "1980-01-01", "H501"},
         "",
         "sesso non valido: «X»",
         1},
        {"day its month lacks",
         {"encode", "Rossi", "Mario", "M", "1981-02-29", "H501"},
         "",
         "data di nascita",
         1},
        {"date day first, as people write it",
         {"encode", "Rossi", "Mario", "maschio", "01/01/1980", "H501"},
         "RSSMRA80A01H501U\n",
         "",
         0},
        {"two-digit year",
         {"encode", "Rossi", "Mario", "M", "1/1/80", "H501"},
         "",
         "data di nascita non valida: «1/1/80» (l'anno va scritto per intero",
         1},
        {"code with too many digits",
         {"encode", "Rossi", "Mario", "M", "1980-01-01", "H5011"},
         "",
         "luogo di nascita sconosciuto: «H5011»",
         1},
        {"too few arguments", {"encode", "Rossi", "Mario"}, "", "Uso:", 2},
    };
    // Each case is a separate process, started through ExpectCodfisc with the default options.
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

TEST(CodfiscDecode, OneCode)
{
    // Lower case decodes like upper case. The homonym code, with its digits replaced by letters,
    // decodes to the same date and place as RSSMRA80A01H501U. Day 45 reads as day 5 and sex F. A
    // wrong check character keeps every field and names the expected character.
    const CodfiscCase cases[] = {
        {"valid", {"decode", "RSSMRA80A01H501U"}, "1/01/80\tM\tH501\tRoma\tRM\tvalido\n", "", 0},
        {"woman in lower case",
         {"decode", "bncmra75t45f205k"},
         "5/12/75\tF\tF205\tMilano\tMI\tvalido\n",
         "",
         0},
        {"homonym", {"decode", "RSSMRAULALMHRLMD"}, "1/01/80\tM\tH501\tRoma\tRM\tvalido\n", "", 0},
        {"wrong check character",
         {"decode", "RSSMRA80A01H501V"},
         "1/01/80\tM\tH501\tRoma\tRM\tnon valido: carattere di controllo «V» errato: dovrebbe essere «U»\n",
         "",
         1},
        {"non-ASCII character",
         {"decode", "RSSMRÀ80A01H501U"},
         "1/01/80\tM\tH501\tRoma\tRM\tnon valido: in posizione 6 ci vuole una lettera, non «À»\n",
         "",
         1},
        {"too short to read",
         {"decode", "RSSMRA"},
         "\t\t\t\t\tnon valido: il codice ha 6 caratteri invece di 16\n",
         "",
         1},
        {"empty", {"decode", ""}, "\t\t\t\t\tnon valido: codice vuoto\n", "", 1},
        {"two codes", {"decode", "RSSMRA80A01H501U", "BNCMRA75T45F205K"}, "", "Uso:", 2},
    };
    // Same table-driven check as for encoding.
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

TEST(Codfisc, CommandLine)
{
    // Built from the TESSIORA_VERSION macro; both --version and -V must print exactly this line,
    // with nothing on standard error.
    const std::string version = std::string("codfisc (Tessiora) ") + TESSIORA_VERSION + "\n";
    // Every case here is a usage error with status 2, except the two version cases.
    const CodfiscCase cases[] = {
        {"no command", {}, "", "Uso:", 2},
        {"unknown command", {"calcola"}, "", "comando sconosciuto «calcola»", 2},
        {"version", {"--version"}, version, "", 0},
        {"version, short", {"-V"}, version, "", 0},
        {"unknown option", {"encode", "--luogo", "Roma"}, "", "opzione sconosciuta «--luogo»", 2},
        {"option without value", {"decode", "--archivio"}, "", "l'opzione «--archivio» vuole un valore", 2},
        {"repeated option",
         {"decode", "--archivio=a", "--archivio=b", "RSSMRA80A01H501U"},
         "",
         "opzione «--archivio» data più di una volta",
         2},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);

    // Help goes to standard output and says how every command is used.
    for (const char* help : {"--help", "-h", "help"}) {
        // Each of the three spellings of help must exit 0 with an empty standard error and contain
        // every listed usage line.
        const CodfiscResult result = RunCodfisc({help});
        EXPECT_EQ(result.status, 0) << help;
        EXPECT_EQ(result.err, "") << help;
        for (const char* usage :
             {"codfisc encode [--archivio FILE] COGNOME", "codfisc decode [--archivio FILE]",
              "codfisc card --pdf FILE", "codfisc --help | --version", "Uscita: 0"})
            EXPECT_NE(result.out.find(usage), std::string::npos) << help << " lacks " << usage;
    }
    for (const char* command : {"encode", "decode", "card"}) {
        // Per-command help must start its standard output, at position 0, with "Uso:" and the
        // command's own usage line.
        const CodfiscResult result = RunCodfisc({command, "--help"});
        EXPECT_EQ(result.status, 0) << command;
        EXPECT_EQ(result.out.find(std::string("Uso:\ncodfisc ") + command), 0u) << result.out;
    }
}

// "--" ends the options, for a surname that begins with two hyphens.
TEST(Codfisc, PositionalAfterDoubleHyphen)
{
    // After "--", "--Rossi" is taken as the surname; since hyphens are not letters, it gives the
    // same code as "Rossi".
    ExpectCodfisc({"surname with hyphens",
                   {"encode", "--", "--Rossi", "Mario", "M", "1980-01-01", "H501"},
                   "RSSMRA80A01H501U\n",
                   "",
                   0});
}

// Output lost on a full disk is a failure, whatever the command printed.
TEST(Codfisc, UnwritableOutputFails)
{
    // /dev/full exists on Linux but not on every system, so the test is skipped elsewhere.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    struct FullCase
    {
        std::vector<std::string> arguments;
        std::string input;
    };
    // Help and version, a valid and an invalid single answer, and both bulk modes must all exit 1
    // once their output cannot be written, whatever their usual status.
    const FullCase cases[] = {
        {{"--version"}, ""},
        {{"--help"}, ""},
        {{"decode", "--help"}, ""},
        {{"encode", "Rossi", "Mario", "M", "1980-01-01", "H501"}, ""},
        {{"decode", "RSSMRA80A01H501U"}, ""},
        {{"decode", "RSSMRA80A01H501V"}, ""},
        {{"encode"}, "Rossi\tMario\tM\t1980-01-01\tH501\n"},
        {{"decode"}, "RSSMRA80A01H501U\n"},
    };
    RunOptions full;
    full.stdoutPath = "/dev/full";
    for (const FullCase& c : cases) {
        const CodfiscResult result = RunCodfisc(c.arguments, c.input, full);
        // The first and last arguments are enough to tell the cases apart in a failure message.
        EXPECT_EQ(result.status, 1) << c.arguments.front() << " " << c.arguments.back();
    }
    // Told once, on standard error.
    const CodfiscResult result =
        RunCodfisc({"encode", "Rossi", "Mario", "M", "1980-01-01", "H501"}, {}, full);
    // The whole of standard error is this one line, so the failure is reported once and nothing
    // else is printed.
    EXPECT_EQ(result.err, "codfisc: impossibile scrivere sullo standard output: spazio esaurito sul disco\n");
}

TEST(CodfiscBulk, EncodeKeepsGoingPastBadLines)
{
    // The input ends without a newline and is still answered. "\r\n" is stripped before the fields
    // are split, so the Windows line reads as F205. An empty line counts as one field. Line errors
    // go to standard output, so standard error stays empty.
    const std::string input = "Rossi\tMario\tM\t1980-01-01\tH501\n"
                              "Rossi\tMario\tM\t1980-13-01\tH501\n"
                              "solo tre\tcampi\tqui\n"
                              "\n"
                              "Bianchi\tMaria\tF\t1975-12-05\tF205\r\n"
                              "Rossi\tZoè\tF\t1980-02-29\tH501";
    const CodfiscResult result = RunCodfisc({"encode"}, input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "Rossi\tMario\tM\t1980-01-01\tH501\tRSSMRA80A01H501U\n"
              "Rossi\tMario\tM\t1980-13-01\tH501\tERRORE: data di nascita non valida: «1980-13-01» "
              "(quel giorno non esiste)\n"
              "solo tre\tcampi\tqui\tERRORE: servono 5 campi separati da tabulazioni, trovati 3\n"
              "\tERRORE: servono 5 campi separati da tabulazioni, trovati 1\n"
              "Bianchi\tMaria\tF\t1975-12-05\tF205\tBNCMRA75T45F205K\n"
              "Rossi\tZoè\tF\t1980-02-29\tH501\tRSSZOE80B69H501O\n");
}

TEST(CodfiscBulk, DecodeKeepsGoingPastBadLines)
{
    // A 100 KiB line is past the line limit. Its answer has an empty echo column and the verdict
    // "riga troppo lunga". The padded lower-case code is echoed as given but decoded trimmed.
    const std::string tooLong(100 * 1024, 'A');
    const std::string input = "RSSMRA80A01H501U\n"
                              "RSSMRA80A32H501U\n" +
                              tooLong + "\n" +
                              "  bncmra75t45f205k  \r\n"
                              "RSSMRAULALMHRLMD";
    const CodfiscResult result = RunCodfisc({"decode"}, input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n"
              // The day field is broken: no date and no sex, as the window shows none.
              "RSSMRA80A32H501U\t\t\tH501\tRoma\tRM\tnon valido: giorno «32» non valido (ammessi da 01 a "
              "31 e da 41 a 71)\n"
              "\t\t\t\t\t\tnon valido: riga troppo lunga\n"
              "  bncmra75t45f205k  \t5/12/75\tF\tF205\tMilano\tMI\tvalido\n"
              "RSSMRAULALMHRLMD\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n");
}

// Empty input gives no output and status 0, just as all-good input does.
TEST(CodfiscBulk, AllGoodLinesExitWithSuccess)
{
    struct BulkCase
    {
        const char* command;
        std::string input;
        std::string out;
    };
    const BulkCase cases[] = {
        {"encode", "Rossi\tMario\tM\t1980-01-01\tH501\n",
         "Rossi\tMario\tM\t1980-01-01\tH501\tRSSMRA80A01H501U\n"},
        {"decode", "RSSMRA80A01H501U\n", "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n"},
        {"encode", "", ""},
        {"decode", "", ""},
    };
    for (const BulkCase& c : cases) {
        const CodfiscResult result = RunCodfisc({c.command}, c.input);
        EXPECT_EQ(result.status, 0) << c.command;
        EXPECT_EQ(result.out, c.out) << c.command;
    }
}

TEST(CodfiscBulk, StreamsManyLines)
{
    // Far more output than one write buffer, so every block boundary is crossed.
    std::string input;
    std::string expected;
    // Each answer line is 47 bytes, so 20000 of them make 940000 bytes of output.
    for (int i = 0; i < 20000; ++i) {
        input += "RSSMRA80A01H501U\n";
        expected += "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n";
    }
    const CodfiscResult result = RunCodfisc({"decode"}, input);
    EXPECT_EQ(result.status, 0);
    // EXPECT_TRUE on == keeps a failure from printing both strings of nearly a megabyte.
    EXPECT_TRUE(result.out == expected);
}

} // namespace
} // namespace tessiora
