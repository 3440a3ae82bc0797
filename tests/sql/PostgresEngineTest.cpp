// The PostgreSQL extension in a real server, which ctest starts before
// these tests (postgres-server.sh) and stops after them whatever they gave.

#include "EngineTable.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace tessiora {

namespace {

// Owns one connection to the test server through the socket directory fixed at build time, and the
// constructor reinstalls the extension, so each test begins with the extension freshly created in
// the postgres database.
class PostgresEngine
{
public:
    PostgresEngine()
        : m_connection(PQconnectdb("host=" POSTGRES_SOCKET_DIR " user=postgres dbname=postgres"), PQfinish)
    {
        // EXPECT rather than ASSERT: a failed connection is recorded with the server's message,
        // and the constructor still goes on to the statements below.
        EXPECT_EQ(PQstatus(m_connection.get()), CONNECTION_OK) << PQerrorMessage(m_connection.get());
        // DROP ... IF EXISTS gives a notice when there is nothing to drop; raising the level to
        // warning keeps such notices out of the test output while warnings and errors still come
        // through.
        run("SET client_min_messages = warning");
        // Dropping first lets CREATE succeed even when an earlier test left the extension
        // installed in the same database.
        run("DROP EXTENSION IF EXISTS tessiora");
        run("CREATE EXTENSION tessiora");
    }

    // Every cell as text; a failed statement fails the test with the server's message.
    std::vector<std::vector<Answer>> run(const std::string& sql,
                                         const std::vector<std::string>& parameters = {})
    {
        // The pointers come from the strings in parameters, which outlive the PQexecParams call
        // below.
        std::vector<const char*> values;
        for (const std::string& p : parameters)
            values.push_back(p.c_str());
        // Null types, lengths and formats send every parameter as text, and the final 0 asks for a
        // text result, so each cell comes back as a string; PQclear frees the result when the
        // function returns.
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(
            PQexecParams(m_connection.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                         values.data(), nullptr, nullptr, 0),
            PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        // COMMAND_OK covers SET, DROP, CREATE and INSERT, which return no rows; TUPLES_OK covers
        // SELECT and EXPLAIN.
        EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            << sql << ": " << PQresultErrorMessage(result.get());
        std::vector<std::vector<Answer>> rows;
        // PQgetvalue gives an empty string for NULL as well, so PQgetisnull is asked first: NULL
        // becomes an empty Answer, kept apart from a real empty string.
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            std::vector<Answer>& row = rows.emplace_back();
            for (int c = 0; c < PQnfields(result.get()); ++c)
                row.push_back(PQgetisnull(result.get(), r, c) ? Answer()
                                                              : Answer(PQgetvalue(result.get(), r, c)));
        }
        return rows;
    }

    // Replaces table t with one row per TableRow; n is the row's index in rows, so the query can
    // order by it and line up with codfiscAnswers(rows).
    void load(const std::vector<TableRow>& rows)
    {
        run("DROP TABLE IF EXISTS t");
        // data is typed date, unlike the text column SQLite uses, so the server itself parses each
        // birthDate as it is inserted.
        run("CREATE TABLE t (n integer, cognome text, nome text, sesso text, data date, luogo text, cf "
            "text)");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TableRow& r = rows[i];
            run("INSERT INTO t VALUES ($1, $2, $3, $4, $5, $6, $7)",
                {std::to_string(i), r.surname, r.firstName, r.sex, r.birthDate, r.place, r.code});
        }
    }

private:
    std::unique_ptr<PGconn, void (*)(PGconn*)> m_connection;
};

// Copies up to ColumnCount cells per row into a fixed array; missing cells stay empty and extra
// ones are dropped, so a row of the wrong width shows up as mismatching cells in
// expectSameAnswers, not as a read past the end.
std::vector<AnswerRow> asAnswerRows(const std::vector<std::vector<Answer>>& rows)
{
    std::vector<AnswerRow> result;
    for (const auto& row : rows) {
        AnswerRow& a = result.emplace_back();
        for (std::size_t c = 0; c < ColumnCount && c < row.size(); ++c)
            a[c] = row[c];
    }
    return result;
}

// Each text replaces X in answersQuery: the boolean becomes vero or falso, the date is written
// AAAA-MM-GG by to_char, and the array of homonym codes is joined with single blanks, as codfisc
// writes them.
const Dialect PostgresDialect = {"CASE X WHEN true THEN 'vero' WHEN false THEN 'falso' END",
                                 "to_char(X, 'YYYY-MM-DD')", "array_to_string(X, ' ')"};

} // namespace

TEST(PostgresExtension, AnswersTheTableAsCodfiscDoes)
{
    const std::vector<TableRow> rows = engineTable();
    PostgresEngine db;
    db.load(rows);
    // Both sides follow the order of rows, the engine's through n in the query, so the i-th answer
    // of each belongs to the same person.
    expectSameAnswers(rows, asAnswerRows(db.run(answersQuery(PostgresDialect))), codfiscAnswers(rows));
}

// Workers of a parallel query each load the module and read the archive on
// their own; the answers are those of the leader.
TEST(PostgresExtension, ParallelWorkersGiveTheSameAnswers)
{
    const std::vector<TableRow> rows = engineTable();
    PostgresEngine db;
    db.load(rows);
    const std::string query = answersQuery(PostgresDialect);
    // The first run uses the default costs, so it serves as the answer given without workers.
    const auto serial = db.run(query);
    // With setup and tuple costs at zero and parallel mode forced, the planner puts a Gather with
    // workers even over this small table.
    db.run("SET parallel_setup_cost = 0");
    db.run("SET parallel_tuple_cost = 0");
    db.run("SET force_parallel_mode = on");
    EXPECT_EQ(db.run(query), serial);
    // EXPLAIN returns one text row per plan line; any line naming Gather shows that workers took
    // part in the plan.
    const auto plan = db.run("EXPLAIN " + query);
    bool gathered = false;
    for (const auto& line : plan)
        gathered = gathered || line[0].value_or("").find("Gather") != std::string::npos;
    EXPECT_TRUE(gathered) << "the query ran without workers";
}

TEST(PostgresExtension, NullInNullOutAndDatesBeyondTheRules)
{
    PostgresEngine db;
    auto rows =
        db.run("SELECT codice_fiscale(NULL, 'Mario', 'M', '1980-01-01', 'H501'), "
               "codice_fiscale_errore('Rossi', 'Mario', 'M', NULL, 'H501'), cf_valido(NULL), "
               "cf_esito(NULL), cf_data_nascita(NULL), cf_sesso(NULL), cf_luogo(NULL), cf_comune(NULL), "
               "cf_provincia(NULL), cf_verifica('RSSMRA80A01H501U', 'Rossi', 'Mario', 'M', '1980-01-01', "
               "NULL), cf_omocodici(NULL)");
    // One row with one cell per function; each function got a NULL argument, so each cell must be
    // NULL.
    ASSERT_EQ(rows.size(), 1u);
    // The cell is printed only when the check fails, that is when it holds a value.
    for (std::size_t c = 0; c < rows[0].size(); ++c)
        EXPECT_FALSE(rows[0][c].has_value()) << c << ": " << *rows[0][c];

    // Dates PostgreSQL holds and no person has: a reason, not an error.
    rows = db.run("SELECT codice_fiscale_errore('Rossi', 'Mario', 'M', d, 'Roma') FROM "
                  "(VALUES ('infinity'::date), ('0044-03-15 BC'::date)) AS v(d)");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], Answer("data di nascita non valida: «infinity» (gg/mm/aaaa)"));
    // rfind at position 0 tests a prefix: only the start of the reason is fixed for the BC date,
    // and value_or turns a NULL into text that fails the check.
    EXPECT_EQ(rows[1][0].value_or("NULL").rfind("data di nascita non valida: «", 0), 0u);
}

TEST(PostgresExtension, ArchiveNamedByTheSession)
{
    PostgresEngine db;
    // The setting lasts for this session; a path that cannot exist makes every search for a place
    // by name fail.
    db.run("SET tessiora.archivio = '/nonexistent/Data.prm'");
    // The first call needs the archive to find "Roma"; the second is given the cadastral code
    // H501, so it gives the code even without an archive.
    auto rows = db.run("SELECT codice_fiscale_errore('Rossi', 'Mario', 'M', '1980-01-01', 'Roma'), "
                       "codice_fiscale('Rossi', 'Mario', 'M', '1980-01-01', 'H501')");
    ASSERT_EQ(rows.size(), 1u);
    const std::string reason = rows[0][0].value_or("NULL");
    EXPECT_EQ(
        reason.rfind("impossibile cercare il luogo di nascita «Roma»: Archivio dei comuni non trovato", 0),
        0u)
        << reason;
    EXPECT_EQ(rows[0][1], Answer("RSSMRA80A01H501U"));
    // RESET goes back to the default archive, in which "Roma" is found again and gives the same
    // code as H501 above.
    db.run("RESET tessiora.archivio");
    rows = db.run("SELECT codice_fiscale('Rossi', 'Mario', 'M', '1980-01-01', 'Roma')");
    EXPECT_EQ(rows[0][0], Answer("RSSMRA80A01H501U"));
}

} // namespace tessiora
