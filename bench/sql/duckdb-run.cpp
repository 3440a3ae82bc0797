// Runs SQL statements on a DuckDB database, one argument each, and prints
// each result's rows (tab-separated), and on standard error the wall time
// and the processor time (all threads) the statement took.
// usage: duckdb-run DATABASE STATEMENT...   (":memory:" for none on disk)

#include <duckdb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: duckdb-run DATABASE STATEMENT...\n");
        return 2;
    }
    duckdb_config config = nullptr;
    duckdb_create_config(&config);
    // Unsigned extensions are allowed so that statements can load them.
    duckdb_set_config(config, "allow_unsigned_extensions", "true");
    duckdb_database db = nullptr;
    char* error = nullptr;
    // Passing a null path to duckdb_open_ext opens an in-memory database.
    const char* path = std::strcmp(argv[1], ":memory:") == 0 ? nullptr : argv[1];
    if (duckdb_open_ext(path, &db, config, &error) != DuckDBSuccess) {
        // The error text may be null, so an empty string is printed in its place.
        std::fprintf(stderr, "duckdb-run: %s\n", error ? error : "");
        return 1;
    }
    duckdb_destroy_config(&config);
    duckdb_connection connection = nullptr;
    duckdb_connect(db, &connection);
    int status = 0;
    // Stops at the first failing statement, and the program then exits with status 1.
    for (int i = 2; i < argc && status == 0; ++i) {
        duckdb_result result;
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        const bool ok = duckdb_query(connection, argv[i], &result) == DuckDBSuccess;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double cpu = static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC;
        if (!ok) {
            std::fprintf(stderr, "duckdb-run: %s\n", duckdb_result_error(&result));
            status = 1;
        } else {
            // Every value is printed as text. A null from duckdb_value_varchar prints as NULL, and
            // each string is freed after printing.
            for (idx_t r = 0; r < duckdb_row_count(&result); ++r) {
                for (idx_t c = 0; c < duckdb_column_count(&result); ++c) {
                    char* text = duckdb_value_varchar(&result, c, r);
                    std::printf("%s%s", c ? "\t" : "", text ? text : "NULL");
                    duckdb_free(text);
                }
                std::printf("\n");
            }
            // %.60s prints at most the first 60 characters of the statement.
            std::fprintf(stderr, "time %.3f cpu %.3f: %.60s\n", took.count(), cpu, argv[i]);
        }
        // The result is destroyed whether the query succeeded or failed.
        duckdb_destroy_result(&result);
    }
    duckdb_disconnect(&connection);
    duckdb_close(&db);
    return status;
}
