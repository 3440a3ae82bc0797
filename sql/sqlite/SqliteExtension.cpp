// The functions as an SQLite loadable extension: ".load tessiora" in the
// sqlite3 shell, sqlite3_load_extension from a program.

#include "ModuleArchive.h"
#include "SqlFunctions.h"

#include <sqlite3ext.h>

#include <array>
#include <memory>
#include <new>
#include <string>
#include <string_view>

// Declares the API pointer that SQLITE_EXTENSION_INIT2 fills; the sqlite3_* calls in this file go
// through it.
SQLITE_EXTENSION_INIT1

namespace {

using tessiora::SqlFunctions;

// One per connection: SQLite calls a connection's functions one at a time.
struct Connection
{
    // One instance is shared by every function registered on a database. registrations counts the
    // holders, and release frees the instance when the count reaches zero.
    explicit Connection(std::string installedArchive)
        : functions(std::move(installedArchive))
    {}
    SqlFunctions functions;
    // Storage for results built here before SQLite copies them.
    std::string out;
    int registrations = 0;
};

Connection& connectionOf(sqlite3_context* context)
{
    // The user data is the Connection passed to sqlite3_create_function_v2 at registration.
    return *static_cast<Connection*>(sqlite3_user_data(context));
}

// SQLite calls this once for each registered function when it drops that function. The init
// function calls it once more for its own hold.
void release(void* data)
{
    auto* connection = static_cast<Connection*>(data);
    if (--connection->registrations == 0)
        delete connection;
}

std::string_view textOf(sqlite3_value* value)
{
    // Asks for the text before the byte count, so the length matches the UTF-8 text just returned.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// NULL in, NULL out: true when some argument is NULL.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// Reads the first PersonFields arguments, so cfVerifica passes argv + 1 to skip the code.
std::array<std::string_view, SqlFunctions::PersonFields> personOf(sqlite3_value** argv)
{
    std::array<std::string_view, SqlFunctions::PersonFields> person;
    for (std::size_t i = 0; i < person.size(); ++i)
        person[i] = textOf(argv[i]);
    return person;
}

void resultText(sqlite3_context* context, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may change after the call.
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Whatever goes wrong inside becomes SQLite's own error for this call, never
// an exception through SQLite's C frames.
template <typename Body>
void guarded(sqlite3_context* context, int argc, sqlite3_value** argv, Body&& body)
{
    // Returning without setting a result leaves SQL NULL.
    if (anyNull(argc, argv))
        return;
    try {
        body(connectionOf(context));
    } catch (const std::bad_alloc&) {
        // Running out of memory maps to SQLite's own no-memory error; any other exception becomes
        // a generic error message.
        sqlite3_result_error_nomem(context);
    } catch (...) {
        sqlite3_result_error(context, "tessiora: errore interno", -1);
    }
}

void codiceFiscale(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        if (c.functions.fiscalCode(personOf(argv), c.out))
            resultText(context, c.out);
    });
}

void codiceFiscaleErrore(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        // Inverts fiscalCode: the text is returned only when building the code failed.
        if (!c.functions.fiscalCode(personOf(argv), c.out))
            resultText(context, c.out);
    });
}

void cfValido(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection&) {
        // The result is the integer 1 or 0, since SQLite has no boolean type.
        sqlite3_result_int(context, SqlFunctions::isValid(textOf(argv[0])) ? 1 : 0);
    });
}

void cfEsito(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        // verdict always writes a text, so non-NULL input never gives NULL.
        c.functions.verdict(textOf(argv[0]), c.out);
        resultText(context, c.out);
    });
}

void cfDataNascita(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        const SqlFunctions::Reading reading = c.functions.read(textOf(argv[0]), false);
        if (!reading.hasDate)
            return;
        // The date is returned as text from isoDate, because SQLite has no date type.
        c.out = tessiora::isoDate(reading.birthDate);
        resultText(context, c.out);
    });
}

void cfSesso(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        const SqlFunctions::Reading reading = c.functions.read(textOf(argv[0]), false);
        // Passes the single sex byte with its length; TRANSIENT copies it before reading goes out
        // of scope.
        if (reading.hasDate)
            sqlite3_result_text(context, &reading.sex, 1, SQLITE_TRANSIENT);
    });
}

void cfLuogo(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        const SqlFunctions::Reading reading = c.functions.read(textOf(argv[0]), false);
        if (!reading.cadastralCode.empty())
            resultText(context, reading.cadastralCode);
    });
}

void cfComune(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        const SqlFunctions::Reading reading = c.functions.read(textOf(argv[0]), true);
        if (reading.place != nullptr)
            resultText(context, reading.place->name);
    });
}

void cfProvincia(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        const SqlFunctions::Reading reading = c.functions.read(textOf(argv[0]), true);
        if (reading.place != nullptr)
            resultText(context, reading.place->province);
    });
}

void cfVerifica(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        if (c.functions.verification(textOf(argv[0]), personOf(argv + 1), c.out))
            resultText(context, c.out);
    });
}

// SQLite has no arrays: a JSON array, which json_each() turns into rows.
void cfOmocodici(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        const std::vector<std::string> codes = SqlFunctions::homonyms(textOf(argv[0]));
        // An empty list gives NULL. Otherwise two codes A and B become ["A","B"]: a comma is added
        // only once json holds more than the opening bracket.
        if (codes.empty())
            return;
        std::string json(1, '[');
        for (const std::string& code : codes) {
            if (json.size() > 1)
                json.push_back(',');
            json.push_back('"');
            json += code;
            json.push_back('"');
        }
        json.push_back(']');
        c.out.swap(json);
        sqlite3_result_text(context, c.out.data(), static_cast<int>(c.out.size()), SQLITE_TRANSIENT);
        // The 'J' subtype marks the text as JSON for SQLite's JSON functions.
        sqlite3_result_subtype(context, 'J');
    });
}

// cf_archivio(percorso) names this connection's archive ('' for the usual
// search) and gives the path back.
void cfArchivio(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, argc, argv, [&](Connection& c) {
        // Changes the archive only for this connection's instance; the argument is returned
        // unchanged.
        c.functions.setArchive(textOf(argv[0]));
        sqlite3_result_value(context, argv[0]);
    });
}

// One registration entry: SQL name, argument count, whether SQLite may mark it deterministic, and
// the C callback.
struct Function
{
    const char* name;
    int arguments;
    bool deterministic;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

// What depends on the archive or on today's date is not deterministic for SQLite.
constexpr std::array<Function, 12> Functions = {{
    {"codice_fiscale", 5, false, codiceFiscale},
    {"codice_fiscale_errore", 5, false, codiceFiscaleErrore},
    {"cf_valido", 1, true, cfValido},
    {"cf_esito", 1, false, cfEsito},
    {"cf_data_nascita", 1, false, cfDataNascita},
    {"cf_sesso", 1, true, cfSesso},
    {"cf_luogo", 1, true, cfLuogo},
    {"cf_comune", 1, false, cfComune},
    {"cf_provincia", 1, false, cfProvincia},
    {"cf_verifica", 6, false, cfVerifica},
    {"cf_omocodici", 1, true, cfOmocodici},
    {"cf_archivio", 1, false, cfArchivio},
}};

} // namespace

// SQLite looks for this name when the library is named tessiora; default visibility keeps the
// symbol exported.
extern "C" __attribute__((visibility("default"))) int sqlite3_tessiora_init(sqlite3* db, char** errorMessage,
                                                                            const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api)
    Connection* connection = nullptr;
    try {
        // The installed archive path comes from moduleArchive, given this function's own address
        // and the relative name.
        connection = new Connection(tessiora::moduleArchive(
            reinterpret_cast<const void*>(&sqlite3_tessiora_init), TESSIORA_DATA_FROM_MODULE "/Data.prm"));
    } catch (...) {
        // Any failure during construction is reported as SQLITE_NOMEM, and nothing is registered.
        return SQLITE_NOMEM;
    }
    // Every function holds the connection, and SQLite drops a function's
    // hold even when registering it fails; the last one dropped frees it.
    connection->registrations = 1;
    int status = SQLITE_OK;
    for (const Function& function : Functions) {
        // The count goes up before registering, because SQLite calls release even when
        // registration fails. If the first registration fails, the count goes 1 to 2, SQLite's
        // release brings it to 1, and the release below frees the connection.
        ++connection->registrations;
        const int flags =
            SQLITE_UTF8 | SQLITE_INNOCUOUS | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
        status = sqlite3_create_function_v2(
            db, function.name, function.arguments,
            function.name == std::string_view("cf_archivio") ? SQLITE_UTF8 | SQLITE_DIRECTONLY : flags,
            connection, function.call, nullptr, nullptr, release);
        if (status != SQLITE_OK) {
            if (errorMessage != nullptr)
                *errorMessage = sqlite3_mprintf("tessiora: impossibile registrare %s", function.name);
            // Stops at the first failure; functions registered before it stay in place and keep
            // their hold.
            break;
        }
    }
    // Drops the init's own hold. When all twelve registrations succeed, this leaves the count at
    // 12 and the functions keep the connection alive.
    release(connection);
    return status;
}
