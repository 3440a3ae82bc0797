// The SQLite extension, loaded into the sqlite3 library and into the shell.

#include "CodfiscRun.h"
#include "EngineTable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace tessiora {

namespace {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// Opens a private in-memory database and loads the module built at SQLITE_EXTENSION; failures are
// recorded as non-fatal expectations and the handle is returned anyway, closed by sqlite3_close
// when the Database goes.
Database openWithExtension()
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    Database database(db, sqlite3_close);
    // Extension loading is off by default in the library and must be turned on for this connection
    // before sqlite3_load_extension.
    sqlite3_enable_load_extension(db, 1);
    char* error = nullptr;
    // A null entry point lets SQLite pick the module's init function by its default rule.
    EXPECT_EQ(sqlite3_load_extension(db, SQLITE_EXTENSION, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // sqlite3_free accepts null, so this runs whether or not a message was set.
    sqlite3_free(error);
    return database;
}

// Runs one statement and returns each result row as text cells; statements without rows, such as
// CREATE or SELECT cf_archivio(...), go through it as well and their empty or ignored result is
// dropped.
std::vector<std::vector<Answer>> query(sqlite3* db, const std::string& sql)
{
    std::vector<std::vector<Answer>> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<Answer>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // sqlite3_column_text also converts numbers to text; a null pointer marks SQL NULL,
            // which becomes an empty Answer.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.push_back(
                text ? Answer(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))))
                     : Answer());
        }
    }
    // The loop also stops on an error; only SQLITE_DONE means every row was read.
    EXPECT_EQ(status, SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rows;
}

void load(sqlite3* db, const std::vector<TableRow>& rows)
{
    query(db,
          "CREATE TABLE t (n INTEGER, cognome TEXT, nome TEXT, sesso TEXT, data TEXT, luogo TEXT, cf TEXT)");
    sqlite3_stmt* insert = nullptr;
    // ASSERT returns from this void function at once, so no row is inserted after a failed
    // prepare.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr),
              SQLITE_OK);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TableRow& r = rows[i];
        // Parameter 1 is n, the row's index, which answersQuery orders by.
        sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(i));
        int column = 2;
        // Parameters 2 to 7 follow the columns of t in order; SQLITE_TRANSIENT has SQLite copy
        // each text, so it keeps nothing that points into r.
        for (const std::string* field : {&r.surname, &r.firstName, &r.sex, &r.birthDate, &r.place, &r.code})
            sqlite3_bind_text(insert, column++, field->c_str(), static_cast<int>(field->size()),
                              SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Reset lets the same prepared insert run again with the next row's values; every
        // parameter is bound anew each time.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// Copies up to ColumnCount cells per row into a fixed array; short rows leave empty cells and
// extra cells are dropped, so a wrong width shows as mismatches in expectSameAnswers.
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

// SQLite has no boolean, so the valid flag arrives as 1 or 0; the date is already text and X
// stands alone; the homonym codes are a JSON array, which json_each turns into rows for
// group_concat to join with blanks.
const Dialect SqliteDialect = {"CASE X WHEN 1 THEN 'vero' WHEN 0 THEN 'falso' END", "X",
                               "(SELECT group_concat(value, ' ') FROM json_each(X))"};

} // namespace

TEST(SqliteExtension, AnswersTheTableAsCodfiscDoes)
{
    const std::vector<TableRow> rows = engineTable();
    const Database db = openWithExtension();
    load(db.get(), rows);
    // The engine's rows follow n and codfisc's follow rows, so the i-th answers of both describe
    // the same person.
    expectSameAnswers(rows, asAnswerRows(query(db.get(), answersQuery(SqliteDialect))), codfiscAnswers(rows));
}

TEST(SqliteExtension, NullInNullOut)
{
    const Database db = openWithExtension();
    const auto rows =
        query(db.get(), "SELECT codice_fiscale(NULL, 'Mario', 'M', '1980-01-01', 'H501'), "
                        "codice_fiscale_errore('Rossi', 'Mario', 'M', NULL, 'H501'), cf_valido(NULL), "
                        "cf_esito(NULL), cf_data_nascita(NULL), cf_sesso(NULL), cf_luogo(NULL), "
                        "cf_comune(NULL), cf_provincia(NULL), "
                        "cf_verifica('RSSMRA80A01H501U', 'Rossi', 'Mario', 'M', '1980-01-01', NULL), "
                        "cf_omocodici(NULL)");
    // One row with one cell per function, each given a NULL argument.
    ASSERT_EQ(rows.size(), 1u);
    for (const Answer& cell : rows[0])
        EXPECT_FALSE(cell.has_value()) << *cell;
}

// A date SQLite holds as text may name no day at all; the query still ends.
TEST(SqliteExtension, DateThatDoesNotExistIsAReason)
{
    const Database db = openWithExtension();
    // Sorting by the reason puts NULL first in SQLite; then the text reasons sort by the quoted
    // date, "1980-" before "19800" because '-' comes before '0', which gives the order checked
    // below.
    const auto rows = query(db.get(), "SELECT codice_fiscale('Rossi', 'Mario', 'M', d, 'Roma'), "
                                      "codice_fiscale_errore('Rossi', 'Mario', 'M', d, 'Roma') "
                                      "FROM (SELECT '1980-02-30' AS d UNION ALL SELECT 19800101 "
                                      "UNION ALL SELECT '1980-01-01') ORDER BY 2");
    // All three dates produce a row: the impossible ones give a reason instead of stopping the
    // query.
    ASSERT_EQ(rows.size(), 3u);
    // NULL first: the one day that exists.
    EXPECT_EQ(rows[0][0], Answer("RSSMRA80A01H501U"));
    // A day that exists gives the code and no reason.
    EXPECT_EQ(rows[0][1], Answer());
    EXPECT_EQ(rows[1][0], Answer());
    EXPECT_EQ(rows[1][1], Answer("data di nascita non valida: «1980-02-30» (quel giorno non esiste)"));
    EXPECT_EQ(rows[2][0], Answer());
    // The integer 19800101 reaches the function as it is and is quoted as given, with the same
    // reason as the impossible day.
    EXPECT_EQ(rows[2][1], Answer("data di nascita non valida: «19800101» (quel giorno non esiste)"));
}

// cf_archivio names the connection's archive; codes read without one keep
// their form, names cannot be looked for.
TEST(SqliteExtension, ArchiveNamedByTheSession)
{
    const Database db = openWithExtension();
    // The scratch folder is empty, so Data.prm in it does not exist.
    ScratchDir dir;
    const std::string missing = (dir / "Data.prm").string();
    // The path applies to this connection only; the call's own result is dropped.
    query(db.get(), "SELECT cf_archivio('" + missing + "')");
    auto rows = query(db.get(), "SELECT codice_fiscale('Rossi', 'Mario', 'M', '1980-01-01', 'Roma'), "
                                "codice_fiscale_errore('Rossi', 'Mario', 'M', '1980-01-01', 'Roma'), "
                                "codice_fiscale('Rossi', 'Mario', 'M', '1980-01-01', 'H501'), "
                                "cf_esito('RSSMRA80A01H501U'), cf_comune('RSSMRA80A01H501U')");
    ASSERT_EQ(rows.size(), 1u);
    // Without an archive "Roma" cannot be searched for, so the code is NULL and the second column
    // says why.
    EXPECT_EQ(rows[0][0], Answer());
    const std::string reason = rows[0][1].value_or("NULL");
    EXPECT_EQ(
        reason.rfind("impossibile cercare il luogo di nascita «Roma»: Archivio dei comuni non trovato", 0),
        0u)
        << reason;
    // A cadastral code needs no archive, so H501 still gives the code.
    EXPECT_EQ(rows[0][2], Answer("RSSMRA80A01H501U"));
    // The code is judged valid by its form alone, while cf_comune needs the archive for the name
    // behind H501 and gives NULL.
    EXPECT_EQ(rows[0][3], Answer("valido"));
    EXPECT_EQ(rows[0][4], Answer());

    // After cf_archivio('') the search for "Roma" works again, as the next check requires.
    query(db.get(), "SELECT cf_archivio('')");
    rows = query(db.get(), "SELECT codice_fiscale('Rossi', 'Mario', 'M', '1980-01-01', 'Roma')");
    EXPECT_EQ(rows[0][0], Answer("RSSMRA80A01H501U"));
}

// The shell, from a folder without an archive: the module finds the one
// installed beside it.
TEST(SqliteExtension, LoadsIntoTheShell)
{
    // SQLITE3_SHELL is empty when the build found no shell.
    if (std::string_view(SQLITE3_SHELL).empty())
        GTEST_SKIP() << "no sqlite3 shell to load the module into";
    ScratchDir dir;
    RunOptions options;
    options.program = SQLITE3_SHELL;
    // Running in an empty folder means no archive sits in the working directory, so the module
    // must find the one installed beside it.
    options.workDir = dir.path();
    const CodfiscResult result =
        RunCodfisc({":memory:", std::string(".load ") + SQLITE_EXTENSION,
                    "SELECT codice_fiscale('Rossi','Mario','M','1980-01-01','Roma')",
                    "SELECT codice_fiscale('Rossi','Mario','M','1980-01-01','Atlantide') IS NULL, "
                    "codice_fiscale_errore('Rossi','Mario','M','1980-01-01','Atlantide')"},
                   {}, options);
    EXPECT_EQ(result.status, 0) << result.err;
    // One line per row, columns joined by '|': Roma gives the code; Atlantide gives 1 for IS NULL,
    // then the reason.
    EXPECT_EQ(result.out,
              "RSSMRA80A01H501U\n1|luogo di nascita sconosciuto: «Atlantide» (né un comune né uno stato "
              "estero dell'archivio)\n");
}

} // namespace tessiora
