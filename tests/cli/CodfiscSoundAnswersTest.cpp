// No wrong answer with exit status 0: every doubtful input gets its own
// Italian error or warning, and the lines around it are answered as usual.

#include "CodfiscRun.h"
#include "InProcessRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessiora {
namespace {

const std::string archive = "--archivio=" TESSIORA_DATA_PRM;

std::string tomorrow()
{
    std::time_t now = std::time(nullptr) + 24 * 60 * 60;
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

struct Case
{
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;     // exact
    std::string errPart; // empty: nothing at all
    int status;
};

void expect(const Case& c)
{
    std::vector<std::string> arguments = c.arguments;
    if (std::none_of(arguments.begin(), arguments.end(),
                     [](const std::string& a) { return a.starts_with("--archivio"); }))
        arguments.push_back(archive);
    const InProcessResult result = RunInProcess(arguments, c.input);
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
    EXPECT_EQ(result.out, c.out) << c.name;
    if (c.errPart.empty())
        EXPECT_EQ(result.err, "") << c.name;
    else
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << ": " << result.err;
}

TEST(SoundAnswers, Encode)
{
    const std::string good = "Rossi\tMario\tM\t1980-01-01\tH501";
    const std::string longPlace(300, 'x');
    const Case cases[] = {
        {"Windows-1252 byte: the line fails, the next is answered",
         {"encode"},
         "No\xe8\tMario\tM\t1980-01-01\tH501\n" + good + "\n",
         "No\xe8\tMario\tM\t1980-01-01\tH501\tERRORE: la riga non è testo UTF-8 valido (byte 3)\n" + good +
             "\tRSSMRA80A01H501U\n",
         "",
         1},
        {"NUL byte is text, not a letter",
         {"encode"},
         std::string(3, '\0') + "\tMario\tM\t1980-01-01\tH501\n",
         std::string(3, '\0') + "\tMario\tM\t1980-01-01\tH501\tERRORE: il cognome non contiene lettere\n",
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
    for (const Case& c : cases)
        expect(c);
}

TEST(SoundAnswers, Decode)
{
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
        {"archive that is a directory",
         {"decode", "--archivio", "/", "RSSMRA80A01H501U"},
         "",
         "",
         "è una cartella",
         2},
    };
    for (const Case& c : cases)
        expect(c);
}

// Past one batch of lines decoding runs on two threads: every line's answer
// must still be its own and in its place.
TEST(SoundAnswers, LongBulkDecodeKeepsEveryLineInPlace)
{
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
    EXPECT_TRUE(result.out == output) << "answers out of place";
}

TEST(SoundAnswers, CardReportsWritesThatFail)
{
    const ScratchDir dir;
    const std::filesystem::path inMissingFolder = dir / "nessuna/tessera.pdf";
    const std::filesystem::path written = dir / "tessera.pdf";
    struct CardCase
    {
        const char* name;
        std::string target;
        std::string errPart;
        int status;
    };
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
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tessera.pdf"});
    EXPECT_GT(std::filesystem::file_size(written), 1000u);
}

} // namespace
} // namespace tessiora
