// codfisc with the places database: birthplaces given by name, places read
// out of codes, and where the database is found. Runs use the database the
// build makes (found beside the built program, as in an installation) unless
// a case makes its own small one.

#include "CodfiscRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessiora {
namespace {

namespace fs = std::filesystem;

// Builds the arguments of one encode run for a fixed person, in the order surname, given name,
// sex, birth date and birthplace, so that cases differ only in the date and the place.
std::vector<std::string> person(const std::string& date, const std::string& place)
{
    return {"encode", "Rossi", "Mario", "M", date, place};
}

// Each case is one codfisc run with empty standard input. A place that resolves gives the code on
// standard output, an empty standard error and status 0. A place that does not resolve gives no
// output, status 1 and a message on standard error.
TEST(CodfiscPlaces, EncodeByName)
{
    // The fields are case name, arguments, exact standard output, a part standard error must
    // contain (empty means standard error must be empty) and exit status. The birth date takes
    // part in the lookup: among places of the same name, only those that existed on that day
    // count, so "Castro" is ambiguous in one year and unique in another. A four-character
    // cadastral code, in any case, is taken as it is.
    const CodfiscCase cases[] = {
        {"name as written", person("1980-01-01", "Roma"), "RSSMRA80A01H501U\n", "", 0},
        {"lower case", person("1980-01-01", "roma"), "RSSMRA80A01H501U\n", "", 0},
        {"blanks around", person("1980-01-01", "  Roma "), "RSSMRA80A01H501U\n", "", 0},
        {"accent left out", person("1980-01-01", "Forli"), "RSSMRA80A01D704D\n", "", 0},
        {"accent typed", person("1980-01-01", "FORLÌ"), "RSSMRA80A01D704D\n", "", 0},
        {"shared name with province", person("1980-01-01", "Castro (LE)"), "RSSMRA80A01M261X\n", "", 0},
        {"province in lower case", person("1980-01-01", "castro (le)"), "RSSMRA80A01M261X\n", "", 0},
        {"foreign state", person("1980-01-01", "Francia"), "RSSMRA80A01Z110B\n", "", 0},
        {"name that ends in brackets", person("1980-01-01", "Isole Cook (NZ)"), "RSSMRA80A01Z703X\n", "", 0},
        // Bellagio was merged into a new Bellagio in 2014: a man born in 1980
        // was born in the suppressed municipality.
        {"born before a merger", person("1980-01-01", "Bellagio"), "RSSMRA80A01A744E\n", "", 0},
        {"born after a merger", person("2015-01-01", "Bellagio"), "RSSMRA15A01M335V\n", "", 0},
        // Castro (LE) exists since 1975: in 1960 only the other Castro did.
        {"only one of the name existed then", person("1960-01-01", "Castro"), "RSSMRA60A01C337Z\n", "", 0},
        {"cadastral code needs no lookup", person("1980-01-01", "h501"), "RSSMRA80A01H501U\n", "", 0},
        {"shared name without province", person("1980-01-01", "Castro"), "",
         "luogo di nascita ambiguo: «Castro» può essere Castro (BG), Castro (LE);", 1},
        {"both existed on the day of the change", person("1928-05-25", "Ponte Lambro"), "",
         "Ponte Lambro (CO, G847, dal 25/05/1928), Ponte Lambro (CO, G828, dal 29/12/1862 al 26/05/1928)", 1},
        {"neither existed then", person("1950-01-01", "Tremezzina"), "",
         "«Tremezzina» può essere Tremezzina (CO, M341, dal 04/02/2014), "
         "Tremezzina (CO, L370, dal 08/02/1929 al 04/10/1947)",
         1},
        {"unknown name", person("1980-01-01", "Xyzzy"), "", "luogo di nascita sconosciuto: «Xyzzy»", 1},
        {"province that has no such place", person("1980-01-01", "Castro (MI)"), "", "sconosciuto", 1},
        {"part of a name only", person("1980-01-01", "Rom"), "", "sconosciuto", 1},
        {"wildcard", person("1980-01-01", "R%"), "", "sconosciuto", 1},
        {"empty place", person("1980-01-01", ""), "", "luogo di nascita mancante", 1},
    };
    // ExpectCodfisc runs each case on its own, so a failing case is reported by its name and the
    // other cases still run.
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

// Names written as people type them: abbreviated, with or without an accent. An accent can pick
// one place out of two. The same name without its accent still matches both places and is
// ambiguous. An unknown name can carry suggestions after "; forse:".
TEST(CodfiscPlaces, PlacesAsPeopleWriteThem)
{
    // The same argument list as person() with the date fixed, taking a C string so each case can
    // pass a literal.
    const auto encode = [](const char* place) {
        return std::vector<std::string>{"encode", "Rossi", "Mario", "M", "1980-01-01", place};
    };
    const CodfiscCase cases[] = {
        {"accent tells Paternò from Paterno", encode("Paternò"), "RSSMRA80A01G371U\n", "", 0},
        {"Reggio Emilia", encode("Reggio Emilia"), "RSSMRA80A01H223V\n", "", 0},
        {"S.Antioco", encode("S.Antioco"), "RSSMRA80A01I294F\n", "", 0},
        {"without the accent, still both", encode("Paterno"), "", "Paterno (PZ), Paternò (CT)", 1},
        {"unknown, with what it may be", encode("Milanno"), "", "; forse: Milano (MI)", 1},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

// The places as they stand in 2026: Sardinia's new provinces, this year's
// fusion and renames, old codes that real fiscal codes carry, and states by
// the names people use, each meaning the code the tax office issues today.
TEST(CodfiscPlaces, PlacesOf2026)
{
    // A decode run of one code given on the command line.
    const auto decode = [](const std::string& code) { return std::vector<std::string>{"decode", code}; };
    // A province in brackets may be the earlier one or the current one, and decode shows the
    // current one. A place that had ceased before the birth date still encodes, but with a warning
    // on standard error and status 0. A renamed place answers to both of its names. States answer
    // to common and alternative names. An earlier code of a state still decodes as valid, with a
    // note in the place name.
    const CodfiscCase cases[] = {
        {"earlier province in brackets", person("1980-01-01", "Olbia (SS)"), "RSSMRA80A01G015V\n", "", 0},
        {"province of 2026 in brackets", person("1980-01-01", "Olbia (OT)"), "RSSMRA80A01G015V\n", "", 0},
        {"decoded with the province of 2026", decode("RSSMRA80A01G015V"),
         "1/01/80\tM\tG015\tOlbia\tOT\tvalido\n", "", 0},
        {"fusion of 2026", person("2026-03-01", "Castegnero Nanto"), "RSSMRA26C01M439P\n", "", 0},
        {"merged into it before that birth", person("2026-03-01", "Nanto"), "RSSMRA26C01F838Q\n",
         "attenzione: Nanto (VI) è stato soppresso il 21/02/2026", 0},
        {"born there before the fusion", person("2000-03-01", "Nanto"), "RSSMRA00C01F838G\n", "", 0},
        {"renamed, by the new name", person("1980-01-01", "Vallecrosia al Mare"), "RSSMRA80A01L599C\n", "",
         0},
        {"renamed, by the old name", person("1980-01-01", "Vallecrosia"), "RSSMRA80A01L599C\n", "", 0},
        {"old code, by its name", person("1980-01-01", "Lonato"), "RSSMRA80A01E667Q\n", "", 0},
        {"old code decoded", decode("RSSMRA80A01E667Q"), "1/01/80\tM\tE667\tLonato\tBS\tvalido\n", "", 0},
        {"old code after its end", person("2010-01-01", "Lonato"), "RSSMRA10A01E667X\n",
         "attenzione: Lonato (BS) è stato soppresso il 02/11/2007", 0},
        {"state of today, before it existed",
         {"encode", "Rossi", "Maria", "F", "1990-09-10", "Turkmenistan"},
         "RSSMRA90P50Z258M\n",
         "attenzione: Turkmenistan (estero) esiste dal 26/12/1991",
         0},
        {"the tax office's name of today", person("2000-01-01", "Kazakistan"), "RSSMRA00A01Z255E\n", "", 0},
        {"another name of a ceased state", person("1985-01-01", "URSS"), "RSSMRA85A01Z135U\n", "", 0},
        {"another name, another spelling", person("1980-01-01", "Iugoslavia"), "RSSMRA80A01Z118T\n", "", 0},
        {"a name people use", person("1980-01-01", "Stati Uniti"), "RSSMRA80A01Z404R\n", "", 0},
        {"an earlier code stays valid", decode("RSSMRA00A01Z152R"),
         "1/01/00\tM\tZ152\tKazakistan (codice precedente Z152)\tEE\tvalido\n", "", 0},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

// Decode prints tab-separated fields: birth date, sex, cadastral code, place name, province ("EE"
// for a foreign state) and a verdict. Letters that stand in for digits are read back, so H5L1
// gives H501. A code no place has leaves place and province empty and exits 1. A character that
// cannot stand in a digit position leaves the cadastral field empty too.
TEST(CodfiscPlaces, DecodeAddsPlaceAndProvince)
{
    const CodfiscCase cases[] = {
        {"municipality", {"decode", "RSSMRA80A01H501U"}, "1/01/80\tM\tH501\tRoma\tRM\tvalido\n", "", 0},
        {"accented name", {"decode", "RSSMRA80A01D704D"}, "1/01/80\tM\tD704\tForlì\tFC\tvalido\n", "", 0},
        {"suppressed municipality",
         {"decode", "RSSMRA80A01A744E"},
         "1/01/80\tM\tA744\tBellagio\tCO\tvalido\n",
         "",
         0},
        {"foreign state", {"decode", "RSSMRA80A01Z110B"}, "1/01/80\tM\tZ110\tFrancia\tEE\tvalido\n", "", 0},
        {"code changed for homonymy",
         {"decode", "RSSMRA80A01H5L1F"},
         "1/01/80\tM\tH501\tRoma\tRM\tvalido\n",
         "",
         0},
        {"cadastral code no place has",
         {"decode", "RSSMRA80A01Z999U"},
         "1/01/80\tM\tZ999\t\t\tnon valido: carattere di controllo «U» errato: dovrebbe essere «Y»\n",
         "",
         1},
        {"cadastral code that is not one",
         {"decode", "RSSMRA80A01H5X1U"},
         "1/01/80\tM\t\t\t\tnon valido: in posizione 14 ci vuole una cifra (o una lettera da L a V "
         "per omocodia), non «X»\n",
         "",
         1},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

// Each input line is one person, with tab-separated fields. Each output line repeats the input
// line and then appends either the code or "ERRORE: " and the message. A single failing line makes
// the whole run exit 1. The other lines are still answered, and standard error stays empty.
TEST(CodfiscPlaces, BulkEncodeWithNames)
{
    const std::string input = "Rossi\tMario\tM\t1980-01-01\tRoma\n"
                              "Rossi\tMario\tM\t1980-01-01\tCastro\n"
                              "Rossi\tMario\tM\t1980-01-01\tCastro (LE)\n"
                              "Rossi\tMario\tM\t1980-01-01\tNessun Luogo\n"
                              "Rossi\tMario\tM\t1980-01-01\troma\n"
                              "Rossi\tMario\tM\t2015-01-01\tBellagio\n"
                              "Rossi\tMario\tM\t1980-01-01\tBellagio\n"
                              "Rossi\tMario\tM\t1980-01-01\tH501\n";
    const CodfiscResult result = RunCodfisc({"encode"}, input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "Rossi\tMario\tM\t1980-01-01\tRoma\tRSSMRA80A01H501U\n"
              "Rossi\tMario\tM\t1980-01-01\tCastro\tERRORE: luogo di nascita ambiguo: «Castro» può essere "
              "Castro (BG), Castro (LE); indicare la provincia tra parentesi o il codice catastale\n"
              "Rossi\tMario\tM\t1980-01-01\tCastro (LE)\tRSSMRA80A01M261X\n"
              "Rossi\tMario\tM\t1980-01-01\tNessun Luogo\tERRORE: luogo di nascita sconosciuto: «Nessun "
              "Luogo» (né un comune né uno stato estero dell'archivio)\n"
              "Rossi\tMario\tM\t1980-01-01\troma\tRSSMRA80A01H501U\n"
              "Rossi\tMario\tM\t2015-01-01\tBellagio\tRSSMRA15A01M335V\n"
              "Rossi\tMario\tM\t1980-01-01\tBellagio\tRSSMRA80A01A744E\n"
              "Rossi\tMario\tM\t1980-01-01\tH501\tRSSMRA80A01H501U\n");
}

TEST(CodfiscPlaces, BulkRunsOverManyDistinctPlaces)
{
    // More distinct places than a run asks the database one by one, so that
    // the answers found in memory afterwards are checked too.
    struct Place
    {
        std::string name;
        std::string province;
        std::string code;
    };
    // Castro appears twice with different provinces, so by name each needs its province in
    // brackets; the loop below builds that form.
    const std::vector<Place> places = {
        {"Roma", "RM", "H501"},    {"Milano", "MI", "F205"},  {"Torino", "TO", "L219"},
        {"Napoli", "NA", "F839"},  {"Palermo", "PA", "G273"}, {"Genova", "GE", "D969"},
        {"Bologna", "BO", "A944"}, {"Firenze", "FI", "D612"}, {"Bari", "BA", "A662"},
        {"Catania", "CT", "C351"}, {"Venezia", "VE", "L736"}, {"Verona", "VR", "L781"},
        {"Messina", "ME", "F158"}, {"Padova", "PD", "G224"},  {"Trieste", "TS", "L424"},
        {"Brescia", "BS", "B157"}, {"Parma", "PR", "G337"},   {"Taranto", "TA", "L049"},
        {"Prato", "PO", "G999"},   {"Modena", "MO", "F257"},  {"Forlì", "FC", "D704"},
        {"Castro", "LE", "M261"},  {"Castro", "BG", "C337"},  {"Francia", "EE", "Z110"},
    };
    std::string byName;
    std::string byCode;
    std::string expectedCodes;
    std::string expectedPlaces;
    // Two rounds make 48 lines, so every place is asked a second time within the same run.
    for (int round = 0; round < 2; ++round) {
        for (const Place& place : places) {
            const std::string named = place.name == "Castro" ? "Castro (" + place.province + ")" : place.name;
            byName += "Rossi\tMario\tM\t1980-01-01\t" + named + "\n";
            byCode += "Rossi\tMario\tM\t1980-01-01\t" + place.code + "\n";
            // The expected code comes from a single encode by cadastral code. The test therefore
            // checks that names, codes and the bulk path agree with that run, not with fixed
            // strings.
            const std::string code = RunCodfisc(person("1980-01-01", place.code)).out;
            expectedCodes += code;
            // Bulk decode echoes each input code before its fields. The first 16 characters of the
            // encode output are the code without its newline.
            expectedPlaces += code.substr(0, 16) + "\t1/01/80\tM\t" + place.code + "\t" + place.name + "\t" +
                              place.province + "\tvalido\n";
        }
    }
    // Keeps only the text after the last tab of each line, which is the appended code, and drops
    // the echoed input fields.
    const auto resultColumn = [](const std::string& out) {
        std::istringstream lines(out);
        std::string line;
        std::string column;
        while (std::getline(lines, line))
            column += line.substr(line.rfind('\t') + 1) + "\n";
        return column;
    };
    const CodfiscResult named = RunCodfisc({"encode"}, byName);
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(resultColumn(named.out), expectedCodes);
    const CodfiscResult coded = RunCodfisc({"encode"}, byCode);
    EXPECT_EQ(coded.status, 0);
    EXPECT_EQ(resultColumn(coded.out), expectedCodes);

    // The codes just produced, one per line, become the standard input of a bulk decode.
    const CodfiscResult decoded = RunCodfisc({"decode"}, expectedCodes);
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.out, expectedPlaces);
}

// A name in two languages answers to either form, asked one by one and
// from the whole table read into memory alike.
TEST(CodfiscPlaces, EitherFormOfATwoLanguageName)
{
    struct NameCase
    {
        std::string typed;
        std::string result; // the code, or the start of the error after "ERRORE: "
    };
    // The expected codes come from encoding by cadastral code. substr(0, 16) drops the trailing
    // newline.
    const std::string bolzano = RunCodfisc(person("1980-01-01", "A952")).out.substr(0, 16);
    const std::string gais = RunCodfisc(person("1980-01-01", "D860")).out.substr(0, 16);
    const NameCase cases[] = {
        {"Bolzano/Bozen", bolzano},
        {"Bolzano", bolzano},
        {"bozen", bolzano},
        {"Bolzano (BZ)", bolzano},
        // Both forms alike: still one place.
        {"Gais", gais},
        {"Corvara",
         "luogo di nascita ambiguo: «Corvara» può essere Corvara (PE), Corvara in Badia/Corvara (BZ)"},
        {"Bolzano Bozen", "luogo di nascita sconosciuto"},
    };
    std::string firstRun;
    for (const NameCase& c : cases) {
        const CodfiscResult result = RunCodfisc(person("1980-01-01", c.typed));
        // A 16-character result is a code. Any other result is the start of an error, which must
        // open standard error right after "codfisc: ".
        if (c.result.size() == 16) {
            EXPECT_EQ(result.out, c.result + "\n") << c.typed << ": " << result.err;
        } else {
            EXPECT_EQ(result.status, 1) << c.typed;
            EXPECT_EQ(result.err.find("codfisc: " + c.result), 0u) << c.typed << ": " << result.err;
        }
    }

    // Enough other names first that the run reads every place at once.
    std::string input;
    // These 17 names come before the cases and are the same count skipped below; changing one
    // count means changing the other.
    for (const char* other :
         {"Roma", "Milano", "Torino", "Napoli", "Palermo", "Genova", "Bologna", "Firenze", "Bari", "Catania",
          "Venezia", "Verona", "Messina", "Padova", "Trieste", "Brescia", "Parma"})
        input += std::string("Rossi\tMario\tM\t1980-01-01\t") + other + "\n";
    for (const NameCase& c : cases)
        input += "Rossi\tMario\tM\t1980-01-01\t" + c.typed + "\n";
    const CodfiscResult bulk = RunCodfisc({"encode"}, input);
    std::istringstream lines(bulk.out);
    std::string line;
    // Skips the 17 output lines of the filler names, so the next lines line up with the cases.
    for (int skipped = 0; skipped < 17; ++skipped)
        std::getline(lines, line);
    for (const NameCase& c : cases) {
        ASSERT_TRUE(std::getline(lines, line)) << c.typed;
        // Takes the text after the last tab, which is the code or the "ERRORE: " message appended
        // to the echoed line.
        const std::string result = line.substr(line.rfind('\t') + 1);
        if (c.result.size() == 16)
            EXPECT_EQ(result, c.result) << c.typed;
        else
            EXPECT_EQ(result.find("ERRORE: " + c.result), 0u) << c.typed << ": " << result;
    }
}

// A places database of three rows made for the test, with a Roma that is not
// the real one, so that a run shows which database it read.
class CodfiscDatabaseFile : public ::testing::Test
{
protected:
    // Writes a CSV with a header and two places, one of them Roma with the code R999. It then
    // turns the CSV into a database with the program at MAKE_DATA_PRM_PATH, called with the CSV
    // path and the output path. If that build fails, the test stops here.
    void SetUp() override
    {
        const fs::path csv = m_dir / "places.csv";
        std::ofstream(csv)
            << "ID,Descrizione,CodiceFiscale,CAP,SiglaProv,ISTAT,Tipo,ValidoDal,ValidoAl,ElencoCAP\n"
               "1,Borgo Prova,B999,12345,PR,099001,comune,1861-03-17,,12345\n"
               "2,Roma,R999,00100,RM,099002,comune,1861-03-17,,00100\n";
        m_database = m_dir / "places.prm";
        // The builder's Qt plugins are not freed before it exits; that is no
        // fault of the file it writes.
        RunOptions builder;
        builder.program = MAKE_DATA_PRM_PATH;
        // Turns off leak detection for the builder run only. Any other inherited variables still
        // pass through.
        builder.setEnv = {"ASAN_OPTIONS=detect_leaks=0"};
        const CodfiscResult built = RunCodfisc({csv.string(), m_database.string()}, {}, builder);
        ASSERT_EQ(built.status, 0) << built.err;
    }

    // Encoding by the code the fixture gives Roma, which needs no database.
    std::string fixtureRomaCode()
    {
        // Encodes the fixed person by the fixture's code, so the result is what a run that read
        // the fixture database must print for "Roma". The real database would give a different
        // code.
        std::vector<std::string> arguments = person("1980-01-01", "R999");
        arguments.push_back("--archivio=" + m_database.string());
        return RunCodfisc(arguments).out;
    }

    // Removed with all its content when the fixture is destroyed, along with the CSV and the
    // database inside it.
    ScratchDir m_dir;
    fs::path m_database;
};

// --archivio can be given as a separate argument or with "=", and before or after the person's
// fields. A real code the fixture lacks still decodes as valid, with an empty place and a note in
// the verdict.
TEST_F(CodfiscDatabaseFile, ExplicitFile)
{
    const std::string archive = "--archivio=" + m_database.string();
    const CodfiscCase cases[] = {
        {"encode",
         {"encode", "--archivio", m_database.string(), "Rossi", "Mario", "M", "1980-01-01", "Roma"},
         fixtureRomaCode(),
         "",
         0},
        {"option after the fields",
         {"encode", "Rossi", "Mario", "M", "1980-01-01", "Roma", archive},
         fixtureRomaCode(),
         "",
         0},
        {"decode",
         {"decode", archive, "RSSMRA80A01B999A"},
         "1/01/80\tM\tB999\tBorgo Prova\tPR\tvalido\n",
         "",
         0},
        {"real code unknown here",
         {"decode", archive, "RSSMRA80A01H501U"},
         "1/01/80\tM\tH501\t\t\tvalido (luogo non in archivio)\n",
         "",
         0},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

// Without the option or the variable, a Data.prm in the working folder is ignored. unsetEnv
// removes TESSIORA_ARCHIVIO from the inherited environment, so a setting outside the test cannot
// change the result.
TEST_F(CodfiscDatabaseFile, ArchiveInTheCurrentFolderOnlyWhenAsked)
{
    // A stale or planted Data.prm where codfisc is started from: its Roma
    // has another code, and B999 is a place only it knows.
    fs::copy_file(m_database, m_dir / "Data.prm");
    RunOptions here;
    here.workDir = m_dir.path();
    here.unsetEnv = {"TESSIORA_ARCHIVIO"};
    ExpectCodfisc({"installed archive's Roma", person("1980-01-01", "Roma"), "RSSMRA80A01H501U\n", "", 0},
                  here);
    ExpectCodfisc({"installed archive's H501",
                   {"decode", "RSSMRA80A01H501U"},
                   "1/01/80\tM\tH501\tRoma\tRM\tvalido\n",
                   "",
                   0},
                  here);

    // Asked for by name, on the command line or through the environment.
    std::vector<std::string> asked = person("1980-01-01", "Roma");
    // A relative name, found in the working folder set by here.workDir.
    asked.push_back("--archivio=Data.prm");
    ExpectCodfisc({"--archivio", asked, fixtureRomaCode(), "", 0}, here);
    // Clearing unsetEnv is enough, because environmentFor also drops any inherited variable named
    // in setEnv.
    RunOptions named = here;
    named.unsetEnv.clear();
    named.setEnv = {"TESSIORA_ARCHIVIO=Data.prm"};
    ExpectCodfisc({"environment", person("1980-01-01", "Roma"), fixtureRomaCode(), "", 0}, named);
    ExpectCodfisc(
        {"decode", {"decode", "RSSMRA80A01B999A"}, "1/01/80\tM\tB999\tBorgo Prova\tPR\tvalido\n", "", 0},
        named);
    // The option wins over the environment.
    RunOptions both = named;
    // The variable now names a file that does not exist, so the fixture's Roma code can only come
    // from the --archivio option.
    both.setEnv = {"TESSIORA_ARCHIVIO=" + (m_dir / "manca.prm").string()};
    ExpectCodfisc({"option over environment", asked, fixtureRomaCode(), "", 0}, both);
}

// The copied program is run from the default working folder, so Data.prm can only be found beside
// the program.
TEST_F(CodfiscDatabaseFile, PortableCopyReadsTheArchiveBesideIt)
{
    // codfisc and Data.prm side by side, as a copy unpacked anywhere (or on Windows).
    const ScratchDir root;
    fs::copy_file(CODFISC_PATH, root / "codfisc");
    fs::copy_file(m_database, root / "Data.prm");
    RunOptions portable;
    portable.program = root / "codfisc";
    portable.unsetEnv = {"TESSIORA_ARCHIVIO"};
    ExpectCodfisc({"portable", person("1980-01-01", "Roma"), fixtureRomaCode(), "", 0}, portable);
}

TEST_F(CodfiscDatabaseFile, RelocatedInstallation)
{
    // bin/codfisc and share/tessiora/Data.prm, unpacked anywhere.
    const ScratchDir root;
    // The database folder is created empty at first, so the first runs find no database.
    fs::create_directories(root / "bin");
    fs::create_directories(root.path() / "share" / "tessiora");
    fs::copy_file(CODFISC_PATH, root / "bin/codfisc");
    RunOptions relocated;
    relocated.program = root / "bin/codfisc";

    // Without its database: codes still work, unchecked and said so, names
    // cannot be looked up, and decode leaves the place empty with a single warning.
    ExpectCodfisc({"code without database", person("1980-01-01", "H501"), "RSSMRA80A01H501U\n",
                   "I codici catastali non sono verificati.", 0},
                  relocated);
    ExpectCodfisc({"name without database", person("1980-01-01", "Roma"), "",
                   "impossibile cercare il luogo di nascita «Roma»: Archivio dei comuni non trovato", 1},
                  relocated);
    // Without a database, bulk decode still exits 0 and leaves place and province empty on every
    // line.
    const CodfiscResult decoded = RunCodfisc({"decode"}, "RSSMRA80A01H501U\nBNCMRA75T45F205K\n", relocated);
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.out, "RSSMRA80A01H501U\t1/01/80\tM\tH501\t\t\tvalido\n"
                           "BNCMRA75T45F205K\t5/12/75\tF\tF205\t\t\tvalido\n");
    // The warning must open standard error. Searching again from offset 20 must find no second
    // "Archivio", which shows the warning came once for both lines.
    EXPECT_EQ(decoded.err.find("codfisc: Archivio dei comuni non trovato"), 0u) << decoded.err;
    EXPECT_EQ(decoded.err.find("Archivio", 20), std::string::npos)
        << "warned more than once: " << decoded.err;

    // The same copied program, unchanged, finds the database once it is placed under
    // share/tessiora.
    fs::copy_file(m_database, root.path() / "share" / "tessiora" / "Data.prm");
    ExpectCodfisc({"name with database", person("1980-01-01", "Roma"), fixtureRomaCode(), "", 0}, relocated);
    ExpectCodfisc({"decode with database",
                   {"decode", "RSSMRA80A01B999A"},
                   "1/01/80\tM\tB999\tBorgo Prova\tPR\tvalido\n",
                   "",
                   0},
                  relocated);
}

// A named file that is missing or is not a database is an error with status 1. This holds even for
// encoding by cadastral code, which needs no database when none is asked for.
TEST_F(CodfiscDatabaseFile, ExplicitFileThatCannotBeUsed)
{
    const fs::path notADatabase = m_dir / "not-a-database.prm";
    std::ofstream(notADatabase) << "not a database\n";
    const std::string missing = (m_dir / "missing.prm").string();
    const CodfiscCase cases[] = {
        {"encode, missing file",
         {"encode", "--archivio", missing, "Rossi", "Mario", "M", "1980-01-01", "H501"},
         "",
         "il file \"" + missing + "\" non esiste",
         1},
        {"decode, missing file",
         {"decode", "--archivio", missing, "RSSMRA80A01H501U"},
         "",
         "il file \"" + missing + "\" non esiste",
         1},
        {"bulk decode, missing file", {"decode", "--archivio", missing}, "", "non esiste", 1},
        {"not a database",
         {"decode", "--archivio", notADatabase.string(), "RSSMRA80A01H501U"},
         "",
         "non è un archivio dei comuni",
         1},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

} // namespace
} // namespace tessiora
