// codfisc elenco: a spreadsheet's list worked through as the list window
// does, with the copy written beside it and the exit status a script needs.

#include "CodfiscRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tessiora {
namespace {

// Every run points at the same data archive, passed in the equals form so the path is a single
// argument.
const std::string Archive = std::string("--archivio=") + TESSIORA_DATA_PRM;

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode writes the bytes exactly, so CRLF endings and single-byte accented letters reach
    // the file unchanged on every platform; the temporary stream is flushed and closed at the end
    // of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& path)
{
    // Read in binary so the copy is compared byte for byte, including any BOM and line endings; a
    // file that cannot be opened yields an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Rows are numbered from the first data row, so the row without a code, on the third line of the
// file, is riga 2; two problem rows give status 1, yet the full copy is still written.
TEST(CodfiscList, CopyKeepsTheFilesWayAndProblemsAreCounted)
{
    ScratchDir dir;
    // Windows-1252, CRLF, semicolons; headers as an office writes them; one
    // code that belongs to the row, one that does not.
    writeFile(dir / "elenco.csv", "COGNOME;NOME;SESSO;DATA_NASCITA;COMUNE_NASCITA;Codice fiscale\r\n"
                                  "Rossi;Mario;maschio;01/01/1980;Roma;RSSMRA80A01H501U\r\n"
                                  "Nicol\xF2;Jos\xE8;M;1975-12-05;H501;\r\n"
                                  "Rossi;Marco;M;01/01/1980;H501;RSSMRA80A01H501U\r\n");
    const CodfiscResult result =
        RunCodfisc({"elenco", Archive, (dir / "elenco.csv").string(), (dir / "copia.csv").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // Each problem row is named, then a total follows: 3 data rows, 2 with problems. Row 1
    // matches; row 2 has no code; row 3 gives Mario's code for Marco, so the mismatch is reported
    // as nome.
    EXPECT_EQ(result.err, "codfisc: riga 2: codice mancante\n"
                          "codfisc: riga 3: non corrisponde: nome\n"
                          "codfisc: 3 righe, 2 con problemi\n");
    // The copy keeps the separator, the CRLF endings, the header's case and the non-UTF-8 bytes,
    // adds Codice calcolato and Esito, and fills in the computed code even where the given one is
    // missing.
    EXPECT_EQ(readFile(dir / "copia.csv"),
              "COGNOME;NOME;SESSO;DATA_NASCITA;COMUNE_NASCITA;Codice fiscale;Codice calcolato;Esito\r\n"
              "Rossi;Mario;maschio;01/01/1980;Roma;RSSMRA80A01H501U;RSSMRA80A01H501U;corrisponde\r\n"
              "Nicol\xF2;Jos\xE8;M;1975-12-05;H501;;NCLJSO75T05H501A;codice mancante\r\n"
              "Rossi;Marco;M;01/01/1980;H501;RSSMRA80A01H501U;RSSMRC80A01H501W;non corrisponde: nome\r\n");
}

TEST(CodfiscList, ColumnsNamedByOptionAndEveryRowFine)
{
    ScratchDir dir;
    writeFile(dir / "elenco.csv", "A,B,C,D,E,Codice\n"
                                  "Rossi,Mario,M,1980-01-01,H501,qualcosa d'altro\n"
                                  "Bianchi,Maria,F,05/12/1975,Milano,\n");
    // Columns are named by header in any letter case (a, C, e) or by a number counted from 1 (2 is
    // B, 4 is D); with --senza-codice the Codice column is plain data, so its text is kept but
    // never checked.
    const CodfiscResult result =
        RunCodfisc({"elenco", Archive, "--cognome", "a", "--nome=2", "--sesso", "C", "--data", "4", "--luogo",
                    "e", "--senza-codice", (dir / "elenco.csv").string(), (dir / "copia.csv").string()});
    // calcolato is not a problem, so every row being computed gives status 0 and empty stderr.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(dir / "copia.csv"),
              "A,B,C,D,E,Codice,Codice calcolato,Esito\n"
              "Rossi,Mario,M,1980-01-01,H501,qualcosa d'altro,RSSMRA80A01H501U,calcolato\n"
              "Bianchi,Maria,F,05/12/1975,Milano,,BNCMRA75T45F205K,calcolato\n");
}

TEST(CodfiscList, ManyProblemsAreNamedUpToALimitThenCounted)
{
    ScratchDir dir;
    std::string list = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita\n";
    // 25 identical rows with a year of two digits: the first 20 problems are named one by one,
    // riga 21 onward are not, and the remaining 25 − 20 = 5 are summed in one line before the
    // total.
    for (int i = 0; i < 25; ++i)
        list += "Rossi;Mario;M;1/1/80;Roma\n";
    writeFile(dir / "elenco.csv", list);
    const CodfiscResult result =
        RunCodfisc({"elenco", Archive, (dir / "elenco.csv").string(), (dir / "copia.csv").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("codfisc: riga 20: data di nascita non valida: «1/1/80»"), std::string::npos);
    EXPECT_EQ(result.err.find("riga 21:"), std::string::npos);
    EXPECT_NE(
        result.err.find("codfisc: … e altre 5 righe con problemi\ncodfisc: 25 righe, 25 con problemi\n"),
        std::string::npos)
        << result.err;
}

// Misuse exits 2, while a list that cannot be read, a copy that cannot be saved or an archive that
// cannot be opened exits 1; the archive case checks only the codfisc: prefix.
TEST(CodfiscList, UsageAndFailures)
{
    ScratchDir dir;
    const std::string list = (dir / "elenco.csv").string();
    const std::string copy = (dir / "copia.csv").string();
    writeFile(list, "Cognome;Nome;Sesso;Nato il;Comune\nRossi;Mario;M;01/01/1980;Roma\n");
    // This list has no sex column, so finding the columns on its own must fail for Sesso and for
    // nothing else.
    writeFile(dir / "senza-sesso.csv", "Cognome;Nome;Nato il;Comune\nRossi;Mario;01/01/1980;Roma\n");
    const CodfiscCase cases[] = {
        {"no files", {"elenco", Archive}, "", "elenco vuole il file dell'elenco e quello della copia", 2},
        {"one file", {"elenco", Archive, list}, "", "elenco vuole il file dell'elenco", 2},
        {"the copy over the list",
         {"elenco", Archive, list, list},
         "",
         "l'elenco non viene mai sovrascritto",
         2},
        {"a column no header names",
         {"elenco", Archive, "--sesso", "Genere", list, copy},
         "",
         "nessuna colonna «Genere» nell'elenco (intestazione: Cognome, Nome, Sesso, Nato il, Comune)",
         2},
        {"a column number past the last",
         {"elenco", Archive, "--sesso", "6", list, copy},
         "",
         "nessuna colonna «6»",
         2},
        {"a needed column not found",
         {"elenco", Archive, (dir / "senza-sesso.csv").string(), copy},
         "",
         "indicare in quale colonna dell'elenco si trova: Sesso (--sesso COL)",
         2},
        {"code column both named and refused",
         {"elenco", Archive, "--codice", "1", "--senza-codice", list, copy},
         "",
         "--codice e --senza-codice insieme",
         2},
        {"unknown option", {"elenco", "--foglio", "1", list, copy}, "", "opzione sconosciuta «--foglio»", 2},
        {"no such list",
         {"elenco", Archive, (dir / "manca.csv").string(), copy},
         "",
         "Impossibile leggere l'elenco",
         1},
        {"copy into a folder that does not exist",
         {"elenco", Archive, list, (dir / "manca" / "copia.csv").string()},
         "",
         "Impossibile salvare l'elenco",
         1},
        {"archive that cannot be opened",
         {"elenco", "--archivio", (dir / "elenco.csv").string(), list, copy},
         "",
         "codfisc: ",
         1},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
    // Every case shares the same copy path, so this one check after the loop covers all of them.
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// Lists as offices really keep them: each case is a way a list used to lose
// rows, compute codes from the wrong data or give a copy that spreadsheets
// misread.
struct ListCase
{
    // Passed to SCOPED_TRACE, so each failure names the case.
    const char* name;
    std::string list;
    // Placed after the archive option and before the two file names.
    std::vector<std::string> options;
    // With status 2 no copy may exist, and the copy field is ignored.
    int status;
    std::string copy;    // the whole copy, byte for byte
    std::string errPart; // part of standard error; empty means none at all
};

// Each case writes one list, runs elenco with its options and checks status and stderr, then,
// unless the status is 2, the whole copy.
TEST(CodfiscList, NothingLostNothingMiscoded)
{
    const std::string header = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita";
    // Every copy's header ends with these two added columns, whatever the list's own header was.
    const std::string added = ";Codice calcolato;Esito\n";
    const std::string rossi = "Rossi;Mario;M;01/01/1980;H501";
    const std::string bianchi = "Bianchi;Maria;F;05/12/1975;F205";
    // These are the two well-formed rows as the copy must write them, with the computed code and
    // calcolato appended.
    const std::string rossiDone = rossi + ";RSSMRA80A01H501U;calcolato\n";
    const std::string bianchiDone = bianchi + ";BNCMRA75T45F205K;calcolato\n";
    // The expected copy starts with this prefix only when the copy needs more than ASCII, for
    // example to hold the «» of an error message.
    const std::string bom = "\xEF\xBB\xBF";
    // For the blank rows, the data rows count rossi 1, empty 2, ;;;; 3, rossi 4, so the bad date
    // is riga 5; for provinces, rows 3 to 7 fail, giving 8 rows and 5 with problems.
    const ListCase cases[] = {
        {"a quote left open keeps every later row and marks its own",
         header + "\n" + rossi + "\nVerdi;\"Gigi;M;02/02/1970;Roma\n" + bianchi + "\n" + rossi + "\n" +
             bianchi + "\n" + rossi + "\n",
         {},
         1,
         header + added + rossiDone +
             "Verdi;\"\"\"Gigi\";M;02/02/1970;Roma;VRDGGI70B02H501B;virgolette aperte e non chiuse alla riga "
             "3 "
             "del file: campi letti come stanno fino a fine riga\n" +
             bianchiDone + rossiDone + bianchiDone + rossiDone,
         "codfisc: riga 2: virgolette aperte e non chiuse alla riga 3 del file"},
        {"quotes inside a field that is not quoted survive the copy",
         header + "\n\"Bobo\" Rossi;Mario;M;01/01/1980;H501\n",
         {},
         0,
         header + added + "\"\"\"Bobo\"\" Rossi\";Mario;M;01/01/1980;H501;BBRMRA80A01H501R;calcolato\n",
         ""},
        {"blank rows stay where they were, numbered",
         header + "\n" + rossi + "\n\n;;;;\n" + rossi + "\nRossi;Mario;M;1/1/80;H501\n",
         {},
         1,
         bom + header + added + rossiDone + ";;;;;;riga vuota\n;;;;;;riga vuota\n" + rossiDone +
             "Rossi;Mario;M;1/1/80;H501;;data di nascita non valida: «1/1/80» (l'anno va scritto per intero, "
             "per esempio 1980)\n",
         "codfisc: riga 5: data di nascita non valida"},
        {"a row that stops before its code still gets the computed code",
         header + ";Codice fiscale\n" + rossi + ";RSSMRA80A01H501U\n" + bianchi + "\n",
         {},
         1,
         header + ";Codice fiscale" + added + rossi + ";RSSMRA80A01H501U;RSSMRA80A01H501U;corrisponde\n" +
             bianchi + ";;BNCMRA75T45F205K;codice mancante\n",
         "codfisc: riga 2: codice mancante"},
        {"a copy worked again refreshes its two columns, never adds two more",
         header + ";Codice calcolato;Esito\n" + rossi + ";XXX;vecchio\n" + bianchi + "\n",
         {},
         0,
         header + added + rossiDone + bianchiDone,
         ""},
        {"Excel's sep= line is honoured and kept",
         "sep=,\nCognome,Nome,Sesso,Data di nascita,Luogo di nascita\nRossi,Mario,M,01/01/1980,H501\n",
         {},
         0,
         "sep=,\nCognome,Nome,Sesso,Data di nascita,Luogo di nascita,Codice calcolato,Esito\n"
         "Rossi,Mario,M,01/01/1980,H501,RSSMRA80A01H501U,calcolato\n",
         ""},
        {"a pure-ASCII list whose copy needs more is saved as UTF-8 with BOM",
         header + "\nRossi;Mario;M;01/01/1980;Z999\n",
         {},
         1,
         bom + header + added +
             "Rossi;Mario;M;01/01/1980;Z999;;codice catastale «Z999» non presente nell'archivio dei comuni\n",
         "codfisc: riga 1: codice catastale"},
        {"a pure-ASCII copy that stays ASCII is written as it came",
         header + "\n" + rossi + "\n",
         {},
         0,
         header + added + rossiDone,
         ""},
        {"a province column settles names several places share, and never yields to a contradiction",
         "COGNOME;NOME;SESSO;DATA;COMUNE;PROV\n"
         "Rossi;Mario;M;01/01/1980;Castro;LE\n"
         "Sanna;Anna;F;03/03/1985;San Teodoro;ss\n"
         "Rossi;Mario;M;01/01/1980;Roma;MI\n"
         "Rossi;Mario;M;01/01/1980;Castro;MI\n"
         "Rossi;Mario;M;01/01/1980;Castro (BG);LE\n"
         "Rossi;Mario;M;01/01/1980;H501;MI\n"
         "Rossi;Mario;M;01/01/1980;Roma;Roma\n"
         "Rossi;Mario;M;01/01/1980;Roma;\n",
         {},
         1,
         bom +
             "COGNOME;NOME;SESSO;DATA;COMUNE;PROV;Codice calcolato;Esito\n"
             "Rossi;Mario;M;01/01/1980;Castro;LE;RSSMRA80A01M261X;calcolato\n"
             "Sanna;Anna;F;03/03/1985;San Teodoro;ss;SNNNNA85C43I329A;calcolato\n"
             "Rossi;Mario;M;01/01/1980;Roma;MI;;provincia in contrasto: Roma è in provincia di RM, non di "
             "MI\n"
             "Rossi;Mario;M;01/01/1980;Castro;MI;;provincia in contrasto: nessun luogo «Castro» in provincia "
             "di MI\n"
             "Rossi;Mario;M;01/01/1980;Castro (BG);LE;;provincia in contrasto: il luogo «Castro (BG)», la "
             "colonna della provincia «LE»\n"
             "Rossi;Mario;M;01/01/1980;H501;MI;;provincia in contrasto: Roma è in provincia di RM, non di "
             "MI\n"
             "Rossi;Mario;M;01/01/1980;Roma;Roma;;provincia non valida: «Roma» (si aspetta una sigla di due "
             "lettere)\n"
             "Rossi;Mario;M;01/01/1980;Roma;;RSSMRA80A01H501U;calcolato\n",
         "codfisc: 8 righe, 5 con problemi"},
        {"the province column named by option",
         header + ";Pv\nRossi;Mario;M;01/01/1980;Castro;LE\n",
         {"--provincia", "pv"},
         0,
         header + ";Pv" + added + "Rossi;Mario;M;01/01/1980;Castro;LE;RSSMRA80A01M261X;calcolato\n",
         ""},
        {"one column named for two fields is refused",
         "COGNOME;NOME;SESSO;DATA;COMUNE\nRossi;Mario;M;01/01/1980;H501\n",
         {"--cognome", "1", "--nome", "COGNOME"},
         2,
         "",
         "La colonna «COGNOME» non può dare sia Cognome sia Nome"},
        {"a column named for a field is no longer guessed for another",
         "COGNOME;NOME;SESSO;DATA;COMUNE\nRossi;Mario;M;01/01/1980;H501\n",
         {"--nome", "COGNOME"},
         2,
         "",
         "indicare in quale colonna dell'elenco si trova: Cognome (--cognome COL)"},
    };
    for (const ListCase& c : cases) {
        // Tags every failure in this iteration with the case name.
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so a copy left by one case can never satisfy another
        // case's check.
        ScratchDir dir;
        writeFile(dir / "elenco.csv", c.list);
        std::vector<std::string> arguments{"elenco", Archive};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back((dir / "elenco.csv").string());
        arguments.push_back((dir / "copia.csv").string());
        const CodfiscResult result = RunCodfisc(arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        // An empty errPart requires stderr to be empty, not merely allowed to hold anything.
        if (c.errPart.empty())
            EXPECT_EQ(result.err, "");
        else
            EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
        // Status 2 stops the run before any row is worked, so no copy may exist; status 1 still
        // must produce the exact copy.
        if (c.status == 2)
            EXPECT_FALSE(std::filesystem::exists(dir / "copia.csv"));
        else
            EXPECT_EQ(readFile(dir / "copia.csv"), c.copy);
    }
}

// The people the window and codfisc encode share, as a list.
TEST(CodfiscList, SameCodesAsTheWindow)
{
    ScratchDir dir;
    // Each table line, after blank and # lines are skipped, ends with a tab and the expected code.
    std::ifstream table(PEOPLE_TABLE);
    ASSERT_TRUE(table.good());
    std::string list = "Cognome\tNome\tSesso\tData di nascita\tLuogo di nascita\n";
    std::string expected =
        "Cognome\tNome\tSesso\tData di nascita\tLuogo di nascita\tCodice calcolato\tEsito\n";
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        // The list keeps everything before the last tab, and the expected copy is the whole table
        // line plus calcolato, so each computed code must equal the table's.
        const std::size_t lastTab = line.rfind('\t');
        list += line.substr(0, lastTab) + "\n";
        expected += line + "\tcalcolato\n";
    }
    writeFile(dir / "persone.tsv", list);
    const CodfiscResult result =
        RunCodfisc({"elenco", Archive, (dir / "persone.tsv").string(), (dir / "copia.tsv").string()});
    // Status 0 requires every row to come out as calcolato.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(dir / "copia.tsv"), expected);
}

} // namespace
} // namespace tessiora
