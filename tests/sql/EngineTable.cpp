/*
 * Builds the shared fixture that checks an SQL engine against the codfisc program. engineTable()
 * reads the people table and adds rows that go wrong in different ways; an engine test loads them
 * with n set to each row's index; answersQuery() asks for every answer per row in the engine's
 * dialect, ordered by n; codfiscAnswers() gets the same answers from codfisc; expectSameAnswers()
 * compares the two cell by cell. Rows are matched only by position, so both sides must keep the
 * order engineTable() returned.
 */
#include "EngineTable.h"

#include "CodfiscRun.h"
#include "Composer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tessiora {

namespace {

// std::getline drops a final empty field, so one is added after a trailing separator: "a\tb\t"
// gives a, b and an empty third field, while an empty line gives no fields.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// A trailing newline adds no empty last line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// codfisc leaves a missing answer empty, which stands for the engine's NULL.
Answer present(const std::string& text)
{
    return text.empty() ? Answer() : Answer(text);
}

// codfisc echoes each input line and a tab before its answer.
std::string afterEcho(const std::string& output, const std::string& input)
{
    // The echo and its tab are checked with EXPECT, and whatever follows them is returned.
    EXPECT_EQ(output.substr(0, input.size() + 1), input + "\t");
    return output.substr(input.size() + 1);
}

// "d/MM/yy", as codfisc decode writes a date, from AAAA-MM-GG.
std::string shortDate(const std::string& iso)
{
    // Anything not ten characters long is returned unchanged.
    if (iso.size() != 10)
        return iso;
    // The day loses its leading zero but the month keeps it: 1980-01-01 gives 1/01/80.
    const int day = std::stoi(iso.substr(8, 2));
    return std::to_string(day) + "/" + iso.substr(5, 2) + "/" + iso.substr(2, 2);
}

} // namespace

std::vector<TableRow> engineTable()
{
    std::vector<TableRow> rows;
    std::ifstream people(PEOPLE_TABLE);
    for (std::string line; std::getline(people, line);) {
        // Blank lines and lines starting with # are skipped.
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = split(line, '\t');
        // The first six tab fields fill a row; a line with fewer throws from at().
        rows.push_back({f.at(0), f.at(1), f.at(2), f.at(3), f.at(4), f.at(5)});
    }
    // A valid code of a place the archive does not know.
    const ComposeResult unknownPlace = compose(Person{"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "Z998"});
    // Rows added after the table; several carry a code that is lowercase, cut short or holding a
    // character such as ?, or a person detail such as sex X.
    const std::vector<TableRow> wrong = {
        {"Rossi", "Mario", "M", "1980-01-01", "Roma", "RSSMRA80A01H501U"},
        {"Rossi", "Mario", "X", "1980-01-01", "Roma", "rssmra80a01h501u"},
        {"Rossi", "Mario", "M", "2090-01-01", "H501", "RSSMRA80A01H501X"},
        {"Rossi", "Mario", "M", "1980-01-01", "Atlantide", "RSSMRA80A01H50MM"},
        {"Rossi", "Mario", "M", "1980-01-01", "Castro", "RSSMRA80A01"},
        {"R", "Mario", "F", "1980-01-01", "H501", "RSSMRA80F01H501U"},
        {"Rossi", "Maria", "F", "1980-01-01", "H501", "RSSMRA80A01H501U"},
        {"Rossi", "Mario", "M", "1980-01-01", "Z998", std::string(unknownPlace.code.view())},
        {"Rossi", "Mario", "M", "1980-01-01", "Mappano", "RSSMRA80A01M316J"},
        {"Rossi", "Mario", "M", "1980-01-01", "H501", "RSSMRA80A31H501?"},
    };
    rows.insert(rows.end(), wrong.begin(), wrong.end());
    return rows;
}

std::vector<AnswerRow> codfiscAnswers(const std::vector<TableRow>& rows)
{
    // Only encode, decode and verifica are given the archive; omocodici below runs on the code
    // alone.
    const std::vector<std::string> archive = {"--archivio", TESSIORA_DATA_PRM};
    const auto run = [&archive](const std::string& command, const std::string& input) {
        std::vector<std::string> arguments{command};
        arguments.insert(arguments.end(), archive.begin(), archive.end());
        return lines(RunCodfisc(arguments, input).out);
    };
    // Every row goes to each command in one run, one line per row, so output line i answers row i;
    // the verifica lines put the code before the person.
    std::string people, codes, checks;
    for (const TableRow& r : rows) {
        const std::string person =
            r.surname + "\t" + r.firstName + "\t" + r.sex + "\t" + r.birthDate + "\t" + r.place;
        people += person + "\n";
        codes += r.code + "\n";
        checks += r.code + "\t" + person + "\n";
    }
    const std::vector<std::string> encoded = run("encode", people);
    const std::vector<std::string> decoded = run("decode", codes);
    const std::vector<std::string> verified = run("verifica", checks);
    // If a count differs, the loop below stops at the shortest output and later rows keep no
    // answers.
    EXPECT_EQ(encoded.size(), rows.size());
    EXPECT_EQ(decoded.size(), rows.size());
    EXPECT_EQ(verified.size(), rows.size());

    std::vector<AnswerRow> answers(rows.size());
    for (std::size_t i = 0;
         i < rows.size() && i < encoded.size() && i < decoded.size() && i < verified.size(); ++i) {
        const TableRow& r = rows[i];
        AnswerRow& a = answers[i];
        const std::string person =
            r.surname + "\t" + r.firstName + "\t" + r.sex + "\t" + r.birthDate + "\t" + r.place;
        const std::string code = afterEcho(encoded[i], person);
        // An encode answer fills exactly one of two columns: the text after the 8 characters of
        // ERRORE: is the reason, anything else is the code.
        if (code.rfind("ERRORE: ", 0) == 0)
            a[CodiceFiscaleErrore] = code.substr(8);
        else
            a[CodiceFiscale] = code;

        // date, sex, cadastral code, place, province, verdict
        const std::vector<std::string> d = split(afterEcho(decoded[i], r.code), '\t');
        EXPECT_EQ(d.size(), 6u) << decoded[i];
        // CfEsito keeps even an empty verdict, and CfValido is vero only when the verdict starts
        // with valido, matching the words the engine's boolean is turned into.
        if (d.size() == 6) {
            a[CfDataNascita] = present(d[0]);
            a[CfSesso] = present(d[1]);
            a[CfLuogo] = present(d[2]);
            a[CfComune] = present(d[3]);
            a[CfProvincia] = present(d[4]);
            a[CfEsito] = d[5];
            a[CfValido] = d[5].rfind("valido", 0) == 0 ? "vero" : "falso";
        }
        const std::string verdict = afterEcho(verified[i], r.code + "\t" + person);
        // An error from verifica leaves the column empty, to match NULL.
        if (verdict.rfind("ERRORE: ", 0) != 0)
            a[CfVerifica] = verdict;

        // omocodici runs once per row; a nonzero status leaves the list empty, and its lines are
        // joined by single spaces as homonymsAsText joins a list.
        const CodfiscResult homonyms = RunCodfisc({"omocodici", r.code});
        if (homonyms.status == 0) {
            std::string joined;
            for (const std::string& h : lines(homonyms.out))
                joined += (joined.empty() ? "" : " ") + h;
            a[CfOmocodici] = joined;
        }
    }
    return answers;
}

std::string answersQuery(const Dialect& dialect)
{
    // shape is a copy, so its first X can be replaced by the call; a shape without X makes find
    // return npos and replace throw.
    const auto wrap = [](std::string shape, const std::string& call) {
        return shape.replace(shape.find('X'), 1, call);
    };
    const std::string person = "cognome, nome, sesso, data, luogo";
    // Columns come in the order of names in expectSameAnswers, and ORDER BY n returns rows in load
    // order.
    return "SELECT codice_fiscale(" + person + "), codice_fiscale_errore(" + person + "), " +
           wrap(dialect.validAsText, "cf_valido(cf)") + ", cf_esito(cf), " +
           wrap(dialect.dateAsText, "cf_data_nascita(cf)") +
           ", cf_sesso(cf), cf_luogo(cf), cf_comune(cf), cf_provincia(cf), cf_verifica(cf, " + person +
           "), " + wrap(dialect.homonymsAsText, "cf_omocodici(cf)") + " FROM t ORDER BY n";
}

void expectSameAnswers(const std::vector<TableRow>& rows, const std::vector<AnswerRow>& engine,
                       const std::vector<AnswerRow>& codfisc)
{
    // Column names used only in failure messages.
    static const char* const names[ColumnCount] = {"codice_fiscale",  "codice_fiscale_errore",
                                                   "cf_valido",       "cf_esito",
                                                   "cf_data_nascita", "cf_sesso",
                                                   "cf_luogo",        "cf_comune",
                                                   "cf_provincia",    "cf_verifica",
                                                   "cf_omocodici"};
    ASSERT_EQ(engine.size(), rows.size());
    ASSERT_EQ(codfisc.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            Answer got = engine[i][c];
            // codfisc writes the date without its century; the century is checked below.
            if (c == CfDataNascita && got)
                got = shortDate(*got);
            EXPECT_EQ(got, codfisc[i][c])
                << names[c] << " of " << rows[i].code << " / " << rows[i].surname << " " << rows[i].place;
        }
        // A person's own valid code gives back the birth date with its century.
        if (engine[i][CodiceFiscale] == rows[i].code) {
            EXPECT_EQ(engine[i][CfDataNascita], rows[i].birthDate) << rows[i].code;
        }
    }
}

} // namespace tessiora
