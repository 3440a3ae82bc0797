// The DuckDB extension, loaded by libduckdb into a database of its own.

#include "CodfiscRun.h"
#include "EngineTable.h"

#include <duckdb.h>
#include <gtest/gtest.h>

namespace tessiora {

namespace {

// Owns an in-memory database and one connection, with the extension under test loaded; gtest
// expectations record each failure instead of stopping, so a test goes on and reports what failed.
class DuckdbEngine
{
public:
    DuckdbEngine()
    {
        duckdb_config config = nullptr;
        duckdb_create_config(&config);
        // DUCKDB_EXTENSION is loaded from a file path, and DuckDB refuses unsigned extensions
        // unless this setting is on.
        duckdb_set_config(config, "allow_unsigned_extensions", "true");
        char* error = nullptr;
        // A null path opens an in-memory database; DuckDB's error text, if any, is reported and
        // then freed with duckdb_free.
        m_opened = duckdb_open_ext(nullptr, &m_db, config, &error) == DuckDBSuccess;
        // The config is destroyed whether or not the database opened.
        duckdb_destroy_config(&config);
        EXPECT_TRUE(m_opened) << (error ? error : "");
        duckdb_free(error);
        if (m_opened) {
            EXPECT_EQ(duckdb_connect(m_db, &m_connection), DuckDBSuccess);
        }
        // LOAD runs last, on the connection just made.
        run(std::string("LOAD '") + DUCKDB_EXTENSION + "'");
    }
    // The connection is closed before the database it belongs to.
    ~DuckdbEngine()
    {
        if (m_connection)
            duckdb_disconnect(&m_connection);
        if (m_opened)
            duckdb_close(&m_db);
    }
    // Copying is deleted because two copies would disconnect and close the same handles twice.
    DuckdbEngine(const DuckdbEngine&) = delete;
    DuckdbEngine& operator=(const DuckdbEngine&) = delete;

    // Every cell as text; a failed query fails the test with DuckDB's message.
    std::vector<std::vector<Answer>> run(const std::string& sql)
    {
        std::vector<std::vector<Answer>> rows;
        duckdb_result result;
        // The result is destroyed below even when the query fails, since it then holds the error
        // message.
        const bool ok = duckdb_query(m_connection, sql.c_str(), &result) == DuckDBSuccess;
        EXPECT_TRUE(ok) << sql << ": " << duckdb_result_error(&result);
        if (ok) {
            const idx_t columns = duckdb_column_count(&result);
            // duckdb_value_* take the column index before the row index.
            for (idx_t r = 0; r < duckdb_row_count(&result); ++r) {
                std::vector<Answer>& row = rows.emplace_back();
                for (idx_t c = 0; c < columns; ++c) {
                    // A NULL cell becomes an empty Answer, the same as a missing answer from
                    // codfisc.
                    if (duckdb_value_is_null(&result, c, r)) {
                        row.emplace_back();
                        continue;
                    }
                    // Lists have no text here: a query turns them into text itself.
                    char* text = duckdb_value_varchar(&result, c, r);
                    // The text is allocated by DuckDB and must be freed with duckdb_free; a null
                    // one is shown as a fixed Italian marker.
                    row.emplace_back(text ? text : "(nessun testo)");
                    duckdb_free(text);
                }
            }
        }
        duckdb_destroy_result(&result);
        return rows;
    }

    void load(const std::vector<TableRow>& rows)
    {
        // n records each row's position, so a query ordered by n gives rows back in the order they
        // were loaded.
        run("CREATE TABLE t (n INTEGER, cognome VARCHAR, nome VARCHAR, sesso VARCHAR, data DATE, luogo "
            "VARCHAR, "
            "cf VARCHAR)");
        duckdb_prepared_statement insert = nullptr;
        // ASSERT returns from load at once if the statement cannot be prepared, leaving t empty.
        ASSERT_EQ(
            duckdb_prepare(m_connection, "INSERT INTO t VALUES (?, ?, ?, ?, CAST(? AS DATE), ?, ?)", &insert),
            DuckDBSuccess);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TableRow& r = rows[i];
            // Parameters count from 1: the first is n, the zero-based index, and the six text
            // fields take 2 to 7.
            duckdb_bind_int32(insert, 1, static_cast<int32_t>(i));
            idx_t column = 2;
            // The fields go in the table's column order; the birth date is bound as text and the
            // statement casts it to DATE.
            for (const std::string* field :
                 {&r.surname, &r.firstName, &r.sex, &r.birthDate, &r.place, &r.code})
                duckdb_bind_varchar_length(insert, column++, field->data(), field->size());
            duckdb_result result;
            // Each execution has its own result, destroyed before the next row is bound.
            EXPECT_EQ(duckdb_execute_prepared(insert, &result), DuckDBSuccess)
                << duckdb_result_error(&result);
            duckdb_destroy_result(&result);
        }
        duckdb_destroy_prepare(&insert);
    }

private:
    duckdb_database m_db = nullptr;
    duckdb_connection m_connection = nullptr;
    bool m_opened = false;
};

// Copies each row into a fixed AnswerRow: extra cells are dropped and missing ones stay empty.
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

// Each shape holds one X, which answersQuery replaces with a call: booleans become vero or falso
// as codfiscAnswers writes them, dates become text, and homonym lists are joined by spaces.
const Dialect DuckdbDialect = {"CASE X WHEN true THEN 'vero' WHEN false THEN 'falso' END",
                               "CAST(X AS VARCHAR)", "array_to_string(X, ' ')"};

} // namespace

// The expected answers come from the codfisc program on the same rows, so the extension must agree
// with it cell by cell.
TEST(DuckdbExtension, AnswersTheTableAsCodfiscDoes)
{
    const std::vector<TableRow> rows = engineTable();
    DuckdbEngine db;
    db.load(rows);
    expectSameAnswers(rows, asAnswerRows(db.run(answersQuery(DuckdbDialect))), codfiscAnswers(rows));
}

TEST(DuckdbExtension, TakesTheBirthDateAsDateOrText)
{
    DuckdbEngine db;
    // The first three calls pass the date as DATE, as an untyped literal and as VARCHAR; the last
    // shows that a text date naming no real day comes back as a reason.
    const auto rows =
        db.run("SELECT codice_fiscale('Rossi', 'Mario', 'M', DATE '1980-01-01', 'Roma'), "
               "codice_fiscale('Rossi', 'Mario', 'M', '1980-01-01', 'Roma'), "
               "codice_fiscale('Rossi', 'Mario', 'M', CAST('1980-01-01' AS VARCHAR), 'Roma'), "
               "codice_fiscale_errore('Rossi', 'Mario', 'M', CAST('1980-02-30' AS VARCHAR), 'Roma')");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Answer("RSSMRA80A01H501U"));
    EXPECT_EQ(rows[0][1], Answer("RSSMRA80A01H501U"));
    EXPECT_EQ(rows[0][2], Answer("RSSMRA80A01H501U"));
    EXPECT_EQ(rows[0][3], Answer("data di nascita non valida: «1980-02-30» (quel giorno non esiste)"));
}

TEST(DuckdbExtension, NullInNullOut)
{
    DuckdbEngine db;
    const auto rows =
        db.run("SELECT codice_fiscale(NULL::VARCHAR, 'Mario', 'M', DATE '1980-01-01', 'H501'), "
               "codice_fiscale_errore('Rossi', 'Mario', 'M', NULL::DATE, 'H501'), "
               "cf_valido(NULL), cf_esito(NULL), cf_data_nascita(NULL), cf_sesso(NULL), "
               "cf_luogo(NULL), cf_comune(NULL), cf_provincia(NULL), "
               "cf_verifica('RSSMRA80A01H501U', 'Rossi', 'Mario', 'M', DATE '1980-01-01', NULL), "
               "CASE WHEN cf_omocodici(NULL) IS NOT NULL THEN 'lista' END");
    ASSERT_EQ(rows.size(), 1u);
    // gtest builds the message only when the expectation fails, so the dereference happens only
    // for a present value.
    for (std::size_t c = 0; c < rows[0].size(); ++c)
        EXPECT_FALSE(rows[0][c].has_value()) << c << ": " << *rows[0][c];
}

// Many vectors on two threads at once, each borrowing its own rules and
// archive: the answers stay those of one row at a time.
TEST(DuckdbExtension, ManyVectorsOnTwoThreads)
{
    DuckdbEngine db;
    // Two threads let DuckDB work on several vectors of the large query below at the same time.
    db.run("SET threads = 2");
    db.load(engineTable());
    // Crossing t with range(20000) repeats every row 20000 times, so each count must be exactly
    // 20000 times its count over t alone; a t of 30 rows would need count(*) to read 600000.
    const auto rows = db.run("SELECT count(*), count(codice_fiscale(cognome, nome, sesso, data, luogo)), "
                             "count(*) FILTER (WHERE cf_valido(cf)), count(cf_comune(cf)), "
                             "count(*) FILTER (WHERE cf_verifica(cf, cognome, nome, sesso, data, luogo) = "
                             "'corrisponde') FROM t, range(20000)");
    const auto once = db.run("SELECT count(*), count(codice_fiscale(cognome, nome, sesso, data, luogo)), "
                             "count(*) FILTER (WHERE cf_valido(cf)), count(cf_comune(cf)), "
                             "count(*) FILTER (WHERE cf_verifica(cf, cognome, nome, sesso, data, luogo) = "
                             "'corrisponde') FROM t");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(once.size(), 1u);
    for (std::size_t c = 0; c < rows[0].size(); ++c)
        EXPECT_EQ(std::stoll(rows[0][c].value_or("0")), 20000 * std::stoll(once[0][c].value_or("0"))) << c;
}

TEST(DuckdbExtension, ArchiveNamedByTheSession)
{
    DuckdbEngine db;
    ScratchDir dir;
    // cf_archivio points this session at a Data.prm path in a fresh ScratchDir, where the expected
    // reason below shows no archive is found.
    db.run("SELECT cf_archivio('" + (dir / "Data.prm").string() + "')");
    auto rows = db.run("SELECT codice_fiscale_errore('Rossi', 'Mario', 'M', DATE '1980-01-01', 'Roma'), "
                       "codice_fiscale('Rossi', 'Mario', 'M', DATE '1980-01-01', 'H501')");
    ASSERT_EQ(rows.size(), 1u);
    const std::string reason = rows[0][0].value_or("NULL");
    // rfind at position 0 checks that the reason starts with this text.
    EXPECT_EQ(
        reason.rfind("impossibile cercare il luogo di nascita «Roma»: Archivio dei comuni non trovato", 0),
        0u)
        << reason;
    // The place given as the cadastral code H501 is expected to encode even without an archive.
    EXPECT_EQ(rows[0][1], Answer("RSSMRA80A01H501U"));
    // An empty path lets place names resolve again, as the Roma call below expects.
    db.run("SELECT cf_archivio('')");
    rows = db.run("SELECT codice_fiscale('Rossi', 'Mario', 'M', DATE '1980-01-01', 'Roma')");
    EXPECT_EQ(rows[0][0], Answer("RSSMRA80A01H501U"));
}

} // namespace tessiora
