/*
 * Exposes SqlFunctions through the plain C entry points of TessioraBridge.h. The process keeps one
 * Session, which holds the SqlFunctions instance, the archive path last applied to it, and the
 * buffers that returned texts point into. tessiora_use_archive has to run before the other calls,
 * because it creates the instance. Every other entry point runs inside guarded, which returns -1
 * when there is no instance or something throws, and otherwise 1 or 0 from the body. A returned
 * TessioraText views s.out or s.codes, so it lasts only until a later call writes that buffer
 * again.
 */
#include "TessioraBridge.h"

#include "SqlFunctions.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using tessiora::SqlFunctions;

// A backend is one process serving one query at a time.
struct Session
{
    // Stays null until tessiora_use_archive succeeds, and is reset when it fails, so every guarded
    // call returns -1 until it is rebuilt.
    std::unique_ptr<SqlFunctions> functions;
    // Path last passed to setArchive, compared on each call so an unchanged path is not applied
    // again.
    std::string archive;
    // Storage for every single text handed back. Each call overwrites it, which ends the life of
    // the previous result.
    std::string out;
    // Holds the homonym codes so the TessioraText entries written for tessiora_cf_omocodici have
    // strings to point at.
    std::vector<std::string> codes;
};

// A function-local static: built on first use and shared by every call in the process.
Session& session()
{
    static Session s;
    return s;
}

std::string_view view(TessioraText text)
{
    return {text.data, text.size};
}

// Reads SqlFunctions::PersonFields consecutive entries, so the caller's array must hold at least
// that many.
std::array<std::string_view, SqlFunctions::PersonFields> personOf(const TessioraText* person)
{
    std::array<std::string_view, SqlFunctions::PersonFields> fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = view(person[i]);
    return fields;
}

TessioraText textOf(const std::string& text)
{
    return {text.data(), text.size()};
}

// The catch-all together with noexcept keeps any exception from unwinding into the C caller. A
// body result of true gives 1 and false gives 0.
template <typename Body>
int guarded(Body&& body) noexcept
{
    try {
        Session& s = session();
        if (!s.functions)
            return -1;
        return body(s) ? 1 : 0;
    } catch (...) {
        return -1;
    }
}

// out is written only when present is true; otherwise it keeps whatever the caller put there.
int answer(Session& s, bool present, TessioraText* out)
{
    if (present)
        *out = textOf(s.out);
    return present;
}

} // namespace

extern "C" {

// After a fresh instance, archive is cleared, so an empty path skips setArchive and a non-empty
// one is always applied. installed is read only when the instance is created.
void tessiora_use_archive(const char* archive, const char* installed)
{
    try {
        Session& s = session();
        if (!s.functions) {
            s.functions = std::make_unique<SqlFunctions>(installed);
            s.archive.clear();
        }
        if (s.archive != archive) {
            s.functions->setArchive(archive);
            s.archive = archive;
        }
    } catch (...) {
        // If construction or setArchive throws, the instance is dropped. The next call rebuilds it
        // with archive cleared, so the path is applied again.
        session().functions.reset();
    }
}

int tessiora_codice_fiscale(const TessioraText* person, TessioraText* out)
{
    return guarded(
        [&](Session& s) { return answer(s, s.functions->fiscalCode(personOf(person), s.out), out); });
}

// The same fiscalCode call with the test inverted: a text comes back only when the code could not
// be built.
int tessiora_codice_fiscale_errore(const TessioraText* person, TessioraText* out)
{
    return guarded(
        [&](Session& s) { return answer(s, !s.functions->fiscalCode(personOf(person), s.out), out); });
}

// isValid is static, yet guarded still returns -1 when there is no instance.
int tessiora_cf_valido(TessioraText code)
{
    return guarded([&](Session&) { return SqlFunctions::isValid(view(code)); });
}

int tessiora_cf_esito(TessioraText code, TessioraText* out)
{
    return guarded([&](Session& s) {
        s.functions->verdict(view(code), s.out);
        return answer(s, true, out);
    });
}

// The date parts are written even when hasDate is false, so the caller must use them only on a
// return of 1.
int tessiora_cf_data_nascita(TessioraText code, int* year, int* month, int* day)
{
    return guarded([&](Session& s) {
        const SqlFunctions::Reading reading = s.functions->read(view(code), false);
        *year = reading.birthDate.year;
        *month = reading.birthDate.month;
        *day = reading.birthDate.day;
        return reading.hasDate;
    });
}

int tessiora_cf_sesso(TessioraText code, TessioraText* out)
{
    return guarded([&](Session& s) {
        const SqlFunctions::Reading reading = s.functions->read(view(code), false);
        // The sex is returned as a one-character text, and only when the date part was read.
        s.out.assign(1, reading.sex);
        return answer(s, reading.hasDate, out);
    });
}

int tessiora_cf_luogo(TessioraText code, TessioraText* out)
{
    return guarded([&](Session& s) {
        s.out = s.functions->read(view(code), false).cadastralCode;
        return answer(s, !s.out.empty(), out);
    });
}

int tessiora_cf_comune(TessioraText code, TessioraText* out)
{
    return guarded([&](Session& s) {
        const SqlFunctions::Reading reading = s.functions->read(view(code), true);
        if (reading.place != nullptr)
            s.out = reading.place->name;
        return answer(s, reading.place != nullptr, out);
    });
}

int tessiora_cf_provincia(TessioraText code, TessioraText* out)
{
    return guarded([&](Session& s) {
        const SqlFunctions::Reading reading = s.functions->read(view(code), true);
        if (reading.place != nullptr)
            s.out = reading.place->province;
        return answer(s, reading.place != nullptr, out);
    });
}

int tessiora_cf_verifica(TessioraText code, const TessioraText* person, TessioraText* out)
{
    return guarded([&](Session& s) {
        return answer(s, s.functions->verification(view(code), personOf(person), s.out), out);
    });
}

// Any count other than TessioraHomonyms gives 0, so out is filled either completely or not at all.
// The caller must supply that many slots.
int tessiora_cf_omocodici(TessioraText code, TessioraText* out)
{
    return guarded([&](Session& s) {
        s.codes = SqlFunctions::homonyms(view(code));
        if (s.codes.size() != TessioraHomonyms)
            return false;
        for (std::size_t i = 0; i < s.codes.size(); ++i)
            out[i] = textOf(s.codes[i]);
        return true;
    });
}

} // extern "C"
