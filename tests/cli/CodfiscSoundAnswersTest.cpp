// No wrong answer with exit status 0: every doubtful input gets its own
// Italian error or warning, and the lines around it are answered as usual.

#include "CodfiscRun.h"
#include "InProcessRun.h"
#include "LineReader.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessiora {
namespace {

using namespace std::string_literals;

// The literal joins with the build-defined TESSIORA_DATA_PRM, so that macro has to expand to a
// string literal. expect appends this option only to cases that name no archive of their own.
const std::string archive = "--archivio=" TESSIORA_DATA_PRM;

// The local calendar date 24 hours from now, as YYYY-MM-DD, which the "born tomorrow" case needs
// to be a date after today.
std::string tomorrow()
{
    std::time_t now = std::time(nullptr) + 24 * 60 * 60;
    // Ten characters for "YYYY-MM-DD" plus the terminating NUL. That is enough for any four-digit
    // year, which the current date plus one day gives.
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

// One in-process run: like CodfiscCase, but with the text fed to standard input, so the bulk line
// mode can be exercised.
struct Case
{
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;     // exact
    std::string errPart; // empty: nothing at all
    int status;
};

// Works on a copy so the table stays const. The starts_with test matches both "--archivio=PATH"
// and a bare "--archivio" followed by a separate value, and also the empty "--archivio=". Adding
// the default archive there too would turn those cases into the "given more than once" usage error
// instead of the error they expect.
void expect(const Case& c)
{
    std::vector<std::string> arguments = c.arguments;
    if (std::none_of(arguments.begin(), arguments.end(),
                     [](const std::string& a) { return a.starts_with("--archivio"); }))
        arguments.push_back(archive);
    const InProcessResult result = RunInProcess(arguments, c.input);
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
    EXPECT_EQ(result.out, c.out) << c.name;
    // An empty errPart means standard error must be exactly empty, not merely free of some text.
    // This is what makes a stray warning on a clean run fail the case.
    if (c.errPart.empty())
        EXPECT_EQ(result.err, "") << c.name;
    else
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << ": " << result.err;
}

TEST(SoundAnswers, Encode)
{
    // A sound line placed after a failing one proves that one bad line does not stop or shift the
    // answers that follow.
    const std::string good = "Rossi\tMario\tM\t1980-01-01\tH501";
    // 300 bytes, past the 200-byte limit that the expected error names.
    const std::string longPlace(300, 'x');
    // Bulk lines are echoed with a tab and then either the code or "ERRORE: …". Byte positions
    // count from 1: in "No\xe8…" the stray byte is the third, and in "Ro\x01ssi" the control byte
    // is the third as well. A failing line anywhere gives status 1, while a place warning leaves
    // status 0 and goes to standard error.
    const Case cases[] = {
        {"Windows-1252 byte: the line fails, the next is answered",
         {"encode"},
         "No\xe8\tMario\tM\t1980-01-01\tH501\n" + good + "\n",
         "No\xe8\tMario\tM\t1980-01-01\tH501\tERRORE: la riga non è testo UTF-8 valido (byte 3)\n" + good +
             "\tRSSMRA80A01H501U\n",
         "",
         1},
        {"NUL bytes in a surname: refused, not dropped",
         {"encode"},
         std::string(3, '\0') + "\tMario\tM\t1980-01-01\tH501\n",
         std::string(3, '\0') +
             "\tMario\tM\t1980-01-01\tH501\tERRORE: il cognome contiene un carattere di controllo (byte 1)\n",
         "",
         1},
        {"control character inside a surname fails its line only",
         {"encode"},
         "Ro\x01ssi\tMario\tM\t1980-01-01\tH501\n" + good + "\n",
         "Ro\x01ssi\tMario\tM\t1980-01-01\tH501\tERRORE: il cognome contiene un carattere di controllo (byte "
         "3)\n" +
             good + "\tRSSMRA80A01H501U\n",
         "",
         1},
        {"escape in a first name",
         {"encode", "Rossi", "Ma\x1b[0mrio", "M", "1980-01-01", "H501"},
         "",
         "",
         "il nome contiene un carattere di controllo (byte 3)",
         1},
        {"C1 control (U+0085) in a first name",
         {"encode", "Rossi", "Mario\xc2\x85", "M", "1980-01-01", "H501"},
         "",
         "",
         "il nome contiene un carattere di controllo (byte 6)",
         1},
        {"DEL in a place name",
         {"encode", "Rossi", "Mario", "M", "1980-01-01", "Ro\x7fma"},
         "",
         "",
         "il luogo di nascita contiene un carattere di controllo (byte 3)",
         1},
        {"verifica refuses the same names",
         {"verifica"},
         "RSSMRA80A01H501U\tRos\x00si\tMario\tM\t1980-01-01\tH501\n"s,
         "RSSMRA80A01H501U\tRos\x00si\tMario\tM\t1980-01-01\tH501\tERRORE: il cognome contiene un carattere "
         "di controllo (byte 4)\n"s,
         "",
         1},
        {"over-long place name fails on its line only",
         {"encode"},
         "Rossi\tMario\tM\t1980-01-01\t" + longPlace + "\n" + good + "\nRossi\tMario\tM\t1980-01-01\tRoma\n",
         "Rossi\tMario\tM\t1980-01-01\t" + longPlace +
             "\tERRORE: nome del luogo di nascita troppo lungo (più di 200 byte)\n" + good +
             "\tRSSMRA80A01H501U\nRossi\tMario\tM\t1980-01-01\tRoma\tRSSMRA80A01H501U\n",
         "",
         1},
        {"surname without letters",
         {"encode", "123", "Mario", "M", "1980-01-01", "H501"},
         "",
         "",
         "il cognome non contiene lettere",
         1},
        {"first name without letters",
         {"encode", "Rossi", "!!", "M", "1980-01-01", "H501"},
         "",
         "",
         "il nome non contiene lettere",
         1},
        {"born tomorrow",
         {"encode", "Rossi", "Mario", "M", tomorrow(), "H501"},
         "",
         "",
         "data di nascita nel futuro",
         1},
        {"born in 9999",
         {"encode", "Rossi", "Mario", "M", "9999-12-31", "H501"},
         "",
         "",
         "data di nascita nel futuro",
         1},
        {"cadastral code not in the archive",
         {"encode", "Rossi", "Mario", "M", "1980-01-01", "Z999"},
         "",
         "",
         "codice catastale «Z999» non presente nell'archivio dei comuni",
         1},
        {"place made after the birth: code and warning",
         {"encode", "Rossi", "Mario", "M", "1980-01-01", "Mappano"},
         "",
         "RSSMRA80A01M316J\n",
         "codfisc: attenzione: Mappano (TO) esiste dal 18/04/2017: per chi è nato prima di quel giorno il "
         "luogo di nascita è quello di allora. Controllare il luogo di nascita.\n",
         0},
        {"place suppressed before the birth: warning names the line",
         {"encode"},
         good + "\nRossi\tMario\tM\t2020-01-01\tA012\n",
         good + "\tRSSMRA80A01H501U\nRossi\tMario\tM\t2020-01-01\tA012\tRSSMRA20A01A012T\n",
         "codfisc: riga 2: attenzione: Abetone (PT) è stato soppresso il 01/01/2017: per chi è nato da quel "
         "giorno in poi il luogo di nascita è il comune che lo ha sostituito. Controllare il luogo di "
         "nascita.\n",
         0},
        {"empty archive path",
         {"encode", "--archivio=", "Rossi", "Mario", "M", "1980-01-01", "H501"},
         "",
         "",
         "--archivio vuole il percorso di un file",
         2},
        {"archive that is a directory",
         {"encode", "--archivio", std::filesystem::temp_directory_path().string(), "Rossi", "Mario", "M",
          "1980-01-01", "H501"},
         "",
         "",
         "è una cartella",
         2},
    };
    // Each case is checked separately, so one failing case still lets the rest report.
    for (const Case& c : cases)
        expect(c);
}

TEST(SoundAnswers, Decode)
{
    // Decode answers are date (day without a leading zero, as in "1/01/80"), sex, cadastral code,
    // place, province and verdict, each after a tab. Bulk input is echoed first. A field the code
    // does not hold soundly stays empty. A code whose place is missing from the archive is still
    // valid, with status 0.
    const Case cases[] = {
        {"place outside the archive: the form is right",
         {"decode", "RSSMRA80A01Z999Y"},
         "",
         "1/01/80\tM\tZ999\t\t\tvalido (luogo non in archivio)\n",
         "",
         0},
        {"not UTF-8",
         {"decode"},
         "RSS\xe8RA80A01H501U\n",
         "RSS\xe8RA80A01H501U\t\t\t\t\t\tnon valido: il codice non è testo UTF-8 valido (byte 4)\n",
         "",
         1},
        {"day field out of range: no date, no sex",
         {"decode", "RSSMRA80A32H501U"},
         "",
         "\t\tH501\tRoma\tRM\tnon valido: giorno «32» non valido (ammessi da 01 a 31 e da 41 a 71)\n",
         "",
         1},
        {"day its month lacks: no date, no sex",
         {"decode", "RSSMRA80D31H501U"},
         "",
         "\t\tH501\tRoma\tRM\tnon valido: il giorno 31 non esiste in aprile\n",
         "",
         1},
        // Only fields the code holds soundly: a field with characters that
        // do not fit it is left empty, and a text of the wrong length, whose
        // positions may belong to other fields, shows none.
        {"NUL in the place: the line is whole, the NUL only in the echo",
         {"decode"},
         "RSSMRA80A01H5\0001U\n"s,
         "RSSMRA80A01H5\0001U\t1/01/80\tM\t\t\t\tnon valido: in posizione 14 ci vuole una cifra (o una "
         "lettera "
         "da L a V per omocodia), non un carattere di controllo\n"s,
         "",
         1},
        {"NUL in the day: no date, no sex, the place still sound",
         {"decode"},
         "RSSMRA80A0\0H501U\n"s,
         "RSSMRA80A0\0H501U\t\t\tH501\tRoma\tRM\tnon valido: in posizione 11 ci vuole una cifra (o una "
         "lettera "
         "da L a V per omocodia), non un carattere di controllo\n"s,
         "",
         1},
        {"one character short: nothing",
         {"decode", "RSSMRA80A01H50"},
         "",
         "\t\t\t\t\tnon valido: il codice ha 14 caratteri invece di 16\n",
         "",
         1},
        {"one character too many: nothing",
         {"decode", "XRSSMRA80A01H501U"},
         "",
         "\t\t\t\t\tnon valido: il codice ha 17 caratteri invece di 16\n",
         "",
         1},
        {"blank inside: nothing",
         {"decode", "RSSMRA80A01 H501U"},
         "",
         "\t\t\t\t\tnon valido: il codice contiene spazi\n",
         "",
         1},
        {"archive that is a directory",
         {"decode", "--archivio", "/", "RSSMRA80A01H501U"},
         "",
         "",
         "è una cartella",
         2},
    };
    // As in Encode, every row runs on its own.
    for (const Case& c : cases)
        expect(c);
}

// Spreadsheets and Notepad start a UTF-8 file with a byte order mark: it is
// no part of the first line, for every command that reads lines.
TEST(SoundAnswers, ByteOrderMarkAtTheStartIsSkipped)
{
    // The three bytes of the UTF-8 byte order mark.
    const std::string bom = "\xef\xbb\xbf";
    const std::string person = "Rossi\tMario\tM\t1980-01-01\tH501";
    // "the mark alone" yields no line at all, just as empty input does. In the last case the mark
    // counts as one character: 1 plus 16 gives the 17 in the message, whereas its three bytes
    // would have made 19.
    const Case cases[] = {
        {"decode",
         {"decode"},
         bom + "RSSMRA80A01H501U\n",
         "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n",
         "",
         0},
        {"decode, Windows line ends",
         {"decode"},
         bom + "RSSMRA80A01H501U\r\nBNCMRA75T45F205K\r\n",
         "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\nBNCMRA75T45F205K\t5/12/"
         "75\tF\tF205\tMilano\tMI\tvalido\n",
         "",
         0},
        {"verifica",
         {"verifica"},
         bom + "RSSMRA80A01H501U\t" + person + "\n",
         "RSSMRA80A01H501U\t" + person + "\tcorrisponde\n",
         "",
         0},
        {"encode", {"encode"}, bom + person + "\n", person + "\tRSSMRA80A01H501U\n", "", 0},
        {"the mark alone", {"decode"}, bom, "", "", 0},
        // Only the very start: further on it is a character of the line.
        {"a mark on the second line stays",
         {"decode"},
         "RSSMRA80A01H501U\n" + bom + "RSSMRA80A01H501U\n",
         "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n" + bom +
             "RSSMRA80A01H501U\t\t\t\t\t\tnon valido: il codice ha 17 caratteri invece di 16\n",
         "",
         1},
    };
    // Every command that reads lines goes through here with the same mark rule.
    for (const Case& c : cases)
        expect(c);
}

// A read or write that fails says which stream and what the system said.
TEST(SoundAnswers, ReadAndWriteErrorsSayWhichAndWhy)
{
    // The scratch directory itself becomes standard input, so reading the first line fails on a
    // directory, not on a missing file.
    const ScratchDir dir;
    // Unlike Case, each run carries its own RunOptions, and standard error must match in full.
    struct IoCase
    {
        const char* name;
        std::vector<std::string> arguments;
        RunOptions options;
        std::string err;
    };
    RunOptions directoryIn;
    directoryIn.stdinPath = dir.path();
    // On Linux, every write to /dev/full fails with "no space left on device". That is the system
    // reason the expected Italian messages report.
    RunOptions fullOut;
    fullOut.stdoutPath = "/dev/full";
    const IoCase cases[] = {
        {"decode from a directory",
         {"decode", archive},
         directoryIn,
         "codfisc: impossibile leggere lo standard input: è una cartella, non un file\n"},
        {"encode from a directory",
         {"encode", archive},
         directoryIn,
         "codfisc: impossibile leggere lo standard input: è una cartella, non un file\n"},
        {"one code to a full disk",
         {"decode", archive, "RSSMRA80A01H501U"},
         fullOut,
         "codfisc: impossibile scrivere sullo standard output: spazio esaurito sul disco\n"},
        {"lines to a full disk",
         {"decode", archive},
         fullOut,
         "codfisc: impossibile scrivere sullo standard output: spazio esaurito sul disco\n"},
    };
    // All four runs get the same one-line input. Each must exit with status 1 and print exactly
    // one line naming the stream and the reason.
    for (const IoCase& c : cases) {
        const CodfiscResult result = RunCodfisc(c.arguments, "RSSMRA80A01H501U\n", c.options);
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, c.err) << c.name;
    }
}

// A places archive of the test's own, written with SQLite: one row a place.
void writeArchive(const std::filesystem::path& file, const std::vector<std::array<std::string, 3>>& rows)
{
    // Builds the Comuni table with the three text columns a places archive needs, then inserts one
    // row per array. The ASSERT_ macros return only from this function, so the calling test goes
    // on after a setup failure.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Comuni (Descrizione TEXT, CodiceFiscale TEXT, SiglaProv TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO Comuni VALUES (?1, ?2, ?3)", -1, &insert, nullptr),
              SQLITE_OK);
    for (const auto& row : rows) {
        for (int column = 0; column < 3; ++column) {
            const std::string& value = row[static_cast<std::size_t>(column)];
            // The explicit byte length stores an embedded NUL, as in "Ro\0ma", as part of the text
            // instead of ending it there. SQLITE_TRANSIENT has SQLite copy the bytes at bind time.
            sqlite3_bind_text(insert, column + 1, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Resetting rewinds the prepared statement so the next row can reuse it. Every column is
        // bound again on each pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Text an archive should never hold is reported, never copied to the output.
TEST(SoundAnswers, BrokenArchiveTextIsReported)
{
    const ScratchDir dir;
    struct ArchiveCase
    {
        const char* name;
        std::array<std::string, 3> row;
        std::string column;
    };
    // Each case spoils one column of the H501 row only. The first row, F205 Milano MI, stays sound
    // so the bulk run below still has lookups that must succeed.
    const ArchiveCase cases[] = {
        {"NUL inside a name",
         {"Ro\0ma"s, "H501", "RM"},
         "Descrizione un testo con un carattere di controllo"},
        {"name not UTF-8", {"Forl\xec", "H501", "RM"}, "Descrizione un testo che non è UTF-8 valido"},
        {"province not UTF-8", {"Roma", "H501", "R\xcd"}, "SiglaProv un testo che non è UTF-8 valido"},
    };
    // A new file name per case, so one archive's broken row never leaks into the next case.
    int i = 0;
    for (const ArchiveCase& c : cases) {
        const std::filesystem::path file = dir / ("broken" + std::to_string(i++) + ".prm");
        writeArchive(file, {{"Milano", "F205", "MI"}, c.row});
        const std::string option = "--archivio=" + file.string();
        // The exact sentence the program must print, naming the file and the broken column.
        const std::string reported = "Archivio dei comuni danneggiato: il file \"" + file.string() +
                                     "\" ha nella colonna " + c.column + ".";

        // The code is read all the same; its place stays empty, and why is said.
        const InProcessResult one = RunInProcess({"decode", option, "RSSMRA80A01H501U"});
        EXPECT_EQ(one.status, 0) << c.name;
        EXPECT_EQ(one.out, "1/01/80\tM\tH501\t\t\tvalido\n") << c.name;
        EXPECT_NE(one.err.find(reported), std::string::npos) << c.name << ": " << one.err;

        // 20000 lines alternating the broken H501 row and the sound F205 row. The bulk path must
        // report the damage and still print no NUL and no "Ro" prefix of the broken name.
        std::string lines;
        for (int n = 0; n < 20000; ++n)
            lines.append(n % 2 == 0 ? "RSSMRA80A01H501U\n" : "BNCMRA75T45F205K\n");
        const InProcessResult bulk = RunInProcess({"decode", option}, lines);
        EXPECT_EQ(bulk.status, 0) << c.name;
        EXPECT_EQ(bulk.out.find("Ro"), std::string::npos) << c.name;
        EXPECT_EQ(bulk.out.find('\0'), std::string::npos) << c.name;
        EXPECT_NE(bulk.err.find(reported), std::string::npos) << c.name << ": " << bulk.err;

        // Given the cadastral code directly, encode can still print the code while reporting the
        // archive it could not use.
        const InProcessResult named =
            RunInProcess({"encode", option, "Rossi", "Mario", "M", "1980-01-01", "H501"});
        // A code given as it stands needs no archive: written, with the reason
        // it went unchecked.
        EXPECT_EQ(named.status, 0) << c.name;
        EXPECT_EQ(named.out, "RSSMRA80A01H501U\n") << c.name;
        EXPECT_NE(named.err.find(reported), std::string::npos) << c.name << ": " << named.err;
    }
}

// An archive the user may not read: the system's reason in Italian, and
// SQLite's own words only after «dettaglio:».
TEST(SoundAnswers, UnreadableArchiveSaysWhy)
{
    const ScratchDir dir;
    const std::filesystem::path file = dir / "Data.prm";
    writeArchive(file, {{"Roma", "H501", "RM"}});
    namespace fs = std::filesystem;
    // The file gets no permissions at all. The directory gets mode 0711, so any user can reach the
    // file but only the owner can list the folder. The refusal then falls on the file, which is
    // what yields "permesso negato".
    fs::permissions(file, fs::perms::none);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The superuser reads any file: the run drops to an ordinary user.
    RunOptions options;
    std::vector<std::string> arguments = {"decode", "--archivio=" + file.string(), "RSSMRA80A01H501U"};
    // Root bypasses file modes. So the run goes through setpriv, with user and group 65534 and no
    // supplementary groups, and CODFISC_PATH as the program setpriv starts. The test is skipped
    // where setpriv is absent.
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "running as root without setpriv";
        options.program = "/usr/bin/setpriv";
        arguments.insert(arguments.begin(),
                         {"--reuid=65534", "--regid=65534", "--clear-groups", CODFISC_PATH});
    }
    const CodfiscResult result = RunCodfisc(arguments, {}, options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The message must open standard error, at position 0, not merely appear somewhere in it.
    EXPECT_EQ(result.err.find("codfisc: Impossibile leggere l'archivio dei comuni \"" + file.string() +
                              "\": permesso negato"),
              0u)
        << result.err;
    const std::size_t detail = result.err.find("(dettaglio: ");
    EXPECT_NE(detail, std::string::npos) << result.err;
    // The first "unable" must be the first one after "(dettaglio: ", or both searches must give
    // npos. SQLite's English text may therefore appear only inside the detail.
    EXPECT_EQ(result.err.find("unable"), result.err.find("unable", detail)) << result.err;
}

// Past one batch of lines decoding runs on two threads: every line's answer
// must still be its own and in its place.
TEST(SoundAnswers, LongBulkDecodeKeepsEveryLineInPlace)
{
    // Valid, invalid, out-of-archive, non-UTF-8, padded, empty and over-padded codes, so every
    // kind of answer has to stay on its own line.
    const std::vector<std::string> kinds = {"RSSMRA80A01H501U",
                                            "BNCMRA75T45F205K",
                                            "RSSMRA80A32H501U",
                                            "RSSMRA80A01Z999Y",
                                            "RSS\xe8RA80A01H501U",
                                            "  rssmra80a01h501u ",
                                            "",
                                            "RSSMRA80A01H501V",
                                            std::string(400, ' ') + "RSSMRA80A01H501U\t"};
    std::vector<std::string> expected;
    for (const std::string& kind : kinds)
        expected.push_back(RunInProcess({"decode", archive}, kind + "\n").out);
    std::string input;
    std::string output;
    for (std::size_t i = 0; i < 50000; ++i) {
        // Mostly valid codes, the others scattered unevenly.
        const std::size_t kind = i % 7 == 3 ? i % kinds.size() : i % 2;
        input.append(kinds[kind]).push_back('\n');
        output.append(expected[kind]);
    }
    const InProcessResult result = RunInProcess({"decode", archive}, input);
    EXPECT_EQ(result.status, 1);
    // EXPECT_TRUE on == rather than EXPECT_EQ, so a failure prints only the short message instead
    // of both strings of about a megabyte.
    EXPECT_TRUE(result.out == output) << "answers out of place";
}

// The same for encoding, whose warnings must also name their own lines.
TEST(SoundAnswers, LongBulkEncodeKeepsEveryLineInPlace)
{
    // Eleven kinds, including a line past LineReader::MaxLineLength and one with only four fields.
    // Only index 2, Mappano, answers with a warning; the exact match on result.err below depends
    // on that.
    const std::vector<std::string> kinds = {
        "Rossi\tMario\tM\t1980-01-01\tH501",
        "Çelik\tMehmet\tM\t1980-01-01\tTurchia",
        "Rossi\tMario\tM\t1980-01-01\tMappano",
        "Rossi\tMario\tX\t1980-01-01\tRoma",
        "Rossi\tMario\tM\t1980-02-30\tRoma",
        "Rossi\tMario\tM\t1980-01-01\tCastro",
        "Rossi\tMario\tM\t1980-01-01\tAtlantide",
        "Ross\xe8\tMario\tM\t1980-01-01\tH501",
        "Rossi\tMario\tM\t1980-01-01",
        std::string(LineReader::MaxLineLength + 10, 'x'),
        "Bianchi\tMaria\tF\t1975-12-05\tMilano",
    };
    std::vector<InProcessResult> expected;
    for (const std::string& kind : kinds)
        expected.push_back(RunInProcess({"encode", archive}, kind + "\n"));
    std::string input;
    std::string output;
    std::string warnings;
    for (std::size_t i = 0; i < 50000; ++i) {
        // Mostly good lines, the others scattered unevenly.
        const std::size_t kind = i % 7 == 3 ? i % kinds.size() : i % 2;
        input.append(kinds[kind]).push_back('\n');
        output.append(expected[kind].out);
        // The one-line warning begins "codfisc: riga 1", which is 15 characters. substr(15) keeps
        // everything from the ": " onward, and the prefix is rebuilt with the 1-based line number.
        // For i = 2 the result is "codfisc: riga 3: attenzione…".
        if (kind == 2)
            warnings.append("codfisc: riga " + std::to_string(i + 1) + expected[kind].err.substr(15));
    }
    // Guards the slicing above: if the warning format changes, this fails instead of producing
    // garbled expectations.
    ASSERT_EQ(expected[2].err.substr(0, 17), "codfisc: riga 1: ");
    const InProcessResult result = RunInProcess({"encode", archive}, input);
    EXPECT_EQ(result.status, 1);
    // Compared with == for the same reason as in the decode test: a failure should not print both
    // long strings.
    EXPECT_TRUE(result.out == output) << "answers out of place";
    EXPECT_EQ(result.err, warnings);
}

TEST(SoundAnswers, CardReportsWritesThatFail)
{
    const ScratchDir dir;
    // The "nessuna" subfolder is never created, so this write must fail with "la cartella non
    // esiste".
    const std::filesystem::path inMissingFolder = dir / "nessuna/tessera.pdf";
    const std::filesystem::path written = dir / "tessera.pdf";
    struct CardCase
    {
        const char* name;
        std::string target;
        std::string errPart;
        int status;
    };
    // The ordinary-file case expects status 0 and no particular error text; its errPart is empty,
    // so standard error goes unchecked.
    const CardCase cases[] = {
        {"full disk", "/dev/full", "impossibile scrivere il file PDF «/dev/full»: spazio esaurito sul disco",
         1},
        {"folder that does not exist", inMissingFolder.string(), "la cartella non esiste", 1},
        {"ordinary file", written.string(), "", 0},
    };
    for (const CardCase& c : cases) {
        const CodfiscResult result = RunCodfisc({"card", "--pdf", c.target, "--codice", "RSSMRA80A01H501U"});
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        if (!c.errPart.empty())
            EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << ": " << result.err;
    }
    // Nothing but the finished page is left in the folder.
    std::vector<std::string> names;
    // After all three runs the folder must hold only tessera.pdf. Neither the missing subfolder
    // nor any leftover partial file may have been created.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tessera.pdf"});
    // The finished page must be more than 1000 bytes, so an empty or truncated file fails the
    // test.
    EXPECT_GT(std::filesystem::file_size(written), 1000u);
}

} // namespace
} // namespace tessiora
