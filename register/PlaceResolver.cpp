/*
 * Resolves a typed place name or cadastral code to places of the SQLite archive, and serves the
 * listing search, suggestions and the latest change date. It connects on first need, checks the
 * columns of table Comuni and prepares per-code and per-name statements; fetched rows are kept in
 * m_places, and m_slots maps each code to its place's index or to a marker for not yet asked or
 * nobody's. After QueriesBeforeReadingAll single queries of a kind, or when the archive has no
 * stored search keys, it reads the whole table once and answers names from sorted in-memory key
 * lists built on first need. Every failure goes through fail(), which records the error, closes
 * the connection and makes every later connect() return false.
 */
#include "PlaceResolver.h"

#include "Person.h"
#include "PlaceAliases.h"
#include "PlaceNameFold.h"
#include "Utf8Check.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tessiora {

namespace {

bool isLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

bool isBlank(char ch)
{
    // Blanks for trimming are space, tab, CR and LF only.
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The slot of a cadastral code in the flat table, or CodeSlots.
std::size_t codeSlot(std::string_view code, std::size_t slots)
{
    // A text that isCadastralCode rejects gets the out-of-range slot, which every caller tests
    // for.
    if (!isCadastralCode(code))
        return slots;
    // The letter index times 1000 plus the three digits: "H501" gives 7 × 1000 + 501 = 7501; the
    // letter is raised to upper case first.
    return static_cast<std::size_t>(upper(code[0]) - 'A') * 1000 +
           static_cast<std::size_t>((code[1] - '0') * 100 + (code[2] - '0') * 10 + (code[3] - '0'));
}

// "Castro (LE)" → name "Castro", province "LE"; false when the text does not
// end in two letters between brackets.
bool splitProvince(std::string_view text, std::string_view& name, std::string& province)
{
    const std::size_t size = text.size();
    // The last four characters must be "(", two ASCII letters and ")" with something before them:
    // "Castro (le)" gives province "LE", and "X(LE)" works too, as no blank is needed.
    if (size < 5 || text[size - 1] != ')' || text[size - 4] != '(' || !isLetter(text[size - 3]) ||
        !isLetter(text[size - 2]))
        return false;
    name = trimmed(text.substr(0, size - 4));
    province = {upper(text[size - 3]), upper(text[size - 2])};
    // Brackets with nothing before them name no province: false, with name left empty.
    return !name.empty();
}

// The keys a place's name answers to: the whole name and, for a name given
// in two languages ("Bolzano/Bozen"), each of its forms, as people write
// only the one they use. Each key once ("Gais/Gais").
std::vector<std::string> nameKeys(std::string_view name)
{
    // The whole folded name comes first, so a two-language name is also found as written:
    // "Bolzano/Bozen" gives "bolzano/bozen", "bolzano" and "bozen".
    std::vector<std::string> keys{foldPlaceName(name)};
    if (name.find('/') == std::string_view::npos)
        return keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        // When slash is npos, npos - start still reaches the end, so the last form is taken; an
        // empty form, as in "A//B", is skipped.
        const std::string_view form = trimmed(name.substr(start, slash - start));
        if (!form.empty()) {
            std::string key = foldPlaceName(form);
            // "Gais/Gais" yields "gais/gais" and a single "gais".
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(std::move(key));
        }
        if (slash == std::string_view::npos)
            return keys;
        start = slash + 1;
    }
}

// The two keyOf overloads let one comparator take a bare key and a KeyEntry in either order, as
// equal_range needs.
std::string_view keyOf(const std::string& key)
{
    return key;
}

template <typename Entry>
std::string_view keyOf(const Entry& entry)
{
    return entry.key;
}

std::string text(sqlite3_stmt* statement, int column)
{
    // A NULL column gives an empty text; the byte count keeps any embedded NUL, so brokenText can
    // see it.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes == nullptr
               ? std::string()
               : std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    // Splits on spaces only; runs of spaces give no empty words: "00118  00199" gives two codes.
    while ((start = text.find_first_not_of(' ', start)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        found.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return found;
}

// A row of the select list every query shares.
Place placeOfRow(sqlite3_stmt* statement)
{
    Place place;
    // The positions follow the select list built in connect(): ID (or rowid), name, code,
    // province, the two dates, Tipo, ISTAT, CAP, ElencoCAP; search() adds an earlier name as
    // column 10.
    place.id = sqlite3_column_int64(statement, 0);
    place.name = text(statement, 1);
    place.code = text(statement, 2);
    place.province = text(statement, 3);
    place.validFrom = text(statement, 4);
    place.validTo = text(statement, 5);
    // An archive that does not say which kind a place is knows foreign
    // places only by their province.
    place.kind = placeKindOf(text(statement, 6))
                     .value_or(place.province == "EE" ? Place::Kind::State : Place::Kind::Municipality);
    place.istat = text(statement, 7);
    place.postalCode = text(statement, 8);
    place.postalCodes = words(text(statement, 9));
    return place;
}

// Which column of a row holds a text no place can have, and why; empty when
// none does. Such a text (a NUL that would cut a line, bytes that are not
// UTF-8) would otherwise reach every output that shows the place.
std::string brokenText(const Place& place)
{
    // Only these five columns are checked; a non-zero position from either check marks the fault,
    // and the first faulty column is the one reported.
    const std::pair<const char*, const std::string*> columns[] = {
        {"Descrizione", &place.name},    {"CodiceFiscale", &place.code}, {"SiglaProv", &place.province},
        {"ValidoDal", &place.validFrom}, {"ValidoAl", &place.validTo},
    };
    for (const auto& [column, value] : columns) {
        if (invalidUtf8Position(*value) != 0)
            return std::string(column) + " un testo che non è UTF-8 valido";
        if (controlCharacterPosition(*value) != 0)
            return std::string(column) + " un testo con un carattere di controllo";
    }
    return {};
}

} // namespace

// Nothing is opened here: connect() runs at the first need, and every code slot starts as not yet
// asked.
PlaceResolver::PlaceResolver(std::string databasePath)
    : m_path(std::move(databasePath))
    , m_db(nullptr, &sqlite3_close_v2)
    , m_byCode(nullptr, &sqlite3_finalize)
    , m_byName(nullptr, &sqlite3_finalize)
    , m_byFormerName(nullptr, &sqlite3_finalize)
    , m_slots(CodeSlots, NotAsked)
{}

// The list is taken as the whole archive: every code not in it is nobody's (NoPlace) and no
// database is ever opened.
PlaceResolver::PlaceResolver(const std::vector<Place>& places)
    : m_db(nullptr, &sqlite3_close_v2)
    , m_byCode(nullptr, &sqlite3_finalize)
    , m_byName(nullptr, &sqlite3_finalize)
    , m_byFormerName(nullptr, &sqlite3_finalize)
    , m_slots(CodeSlots, NoPlace)
    , m_allRead(true)
{
    // Rows are numbered in list order, which sortKeys and suggest use as the archive's order; a
    // place whose code repeats an earlier one adds no new place.
    m_rowOrder.assign(places.size(), 0);
    for (Place place : places) {
        const Index index = addPlace(std::move(place));
        if (index < m_rowOrder.size())
            m_rowOrder[index] = m_nextRow++;
    }
    // The list is complete, so the name keys can be built at once.
    buildKeys();
}

PlaceResolver::~PlaceResolver() = default;

bool PlaceResolver::fail(PlaceArchiveError::Kind kind, std::string detail)
{
    m_error = {kind, m_path, std::move(detail)};
    // sqlite3_system_errno needs the connection, so it is read before m_db is reset below.
    if (kind == PlaceArchiveError::Kind::ReadFailed && m_db)
        m_error.systemError = sqlite3_system_errno(m_db.get());
    // Statements are finalized before their connection closes; with m_error now set, connect()
    // refuses every later call, so one failure ends all reading from the archive.
    m_byCode.reset();
    m_byName.reset();
    m_byFormerName.reset();
    m_db.reset();
    return false;
}

bool PlaceResolver::open()
{
    // A resolver that holds every place needs no connection.
    return m_allRead || connect();
}

bool PlaceResolver::connect()
{
    using Kind = PlaceArchiveError::Kind;
    // A recorded error is final: there is no second attempt.
    if (m_error.failed())
        return false;
    if (m_db)
        return true;
    std::error_code ec;
    const std::filesystem::path path(m_path);
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, so a missing file is reported as Missing whatever ec holds.
    if (status.type() == std::filesystem::file_type::not_found)
        return fail(Kind::Missing);
    // A folder on the way that may not be entered is no missing file.
    if (ec) {
        fail(Kind::ReadFailed);
        // Set after fail(), which takes systemError only from an open connection, and there is
        // none yet.
        m_error.systemError = ec.value();
        return false;
    }
    if (std::filesystem::is_directory(status))
        return fail(Kind::IsDirectory);

    // One resolver, one thread: SQLite need not lock around every call.
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // m_db takes the handle even when opening failed, so fail() closes it and sqlite3_errmsg can
    // still word the fault.
    m_db.reset(db);
    if (opened != SQLITE_OK)
        return fail(Kind::ReadFailed, db != nullptr ? sqlite3_errmsg(db) : "");

    sqlite3_stmt* info = nullptr;
    // A file that is not a database is told apart by SQLITE_NOTADB; a database without table
    // Comuni gives no rows here rather than an error, hence the empty test below.
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('Comuni')", -1, &info, nullptr) !=
        SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db);
        return fail(code == SQLITE_NOTADB ? Kind::NotADatabase : Kind::ReadFailed, sqlite3_errmsg(db));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> infoGuard(info, &sqlite3_finalize);
    std::vector<std::string> columns;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(info)) == SQLITE_ROW)
        columns.push_back(text(info, 0));
    if (step != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(db);
        return fail(code == SQLITE_NOTADB ? Kind::NotADatabase : Kind::ReadFailed, sqlite3_errmsg(db));
    }
    if (columns.empty())
        return fail(Kind::NoPlacesTable);
    const auto has = [&columns](std::string_view name) {
        return std::find(columns.begin(), columns.end(), name) != columns.end();
    };
    for (const char* required : {"Descrizione", "CodiceFiscale", "SiglaProv"}) {
        if (!has(required))
            return fail(Kind::MissingColumn, required);
    }
    // Every column by name, whatever order a hand-made archive keeps them
    // in; only the name, the code and the province are required: an archive
    // without dates knows no changes, one without postal codes shows none.
    const auto optional = [&has](const char* column) { return std::string(has(column) ? column : "''"); };
    // Without an ID column SQLite's rowid stands in as the place's id. A missing optional column
    // is selected as the literal '', so every column keeps its position for placeOfRow: without
    // ValidoDal the list reads "…, SiglaProv, '', ValidoAl, …".
    m_columns = std::string(has("ID") ? "ID" : "rowid") + ", Descrizione, CodiceFiscale, SiglaProv, " +
                optional("ValidoDal") + ", " + optional("ValidoAl") + ", " + optional("Tipo") + ", " +
                optional("ISTAT") + ", " + optional("CAP") + ", " + optional("ElencoCAP");
    // Whether per-name queries and search() can use the stored search keys.
    m_hasSearchKeys = has("Ricerca");
    // m_order serves search() only and always sorts, by Descrizione when Ordine is absent.
    m_order = has("Ordine") ? " ORDER BY Ordine" : " ORDER BY Descrizione";
    m_columns += " FROM Comuni";

    // Prepared while m_columns still ends in "FROM Comuni", since a WHERE cannot follow an ORDER
    // BY.
    const std::string byCode = "SELECT " + m_columns + " WHERE CodiceFiscale = ?1";
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, byCode.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
        return fail(Kind::ReadFailed, sqlite3_errmsg(db));
    m_byCode.reset(prepared);
    const std::string order = has("Ordine") ? " ORDER BY Ordine" : "";
    // The name statements are built from m_columns without an order clause too.
    prepareNameQueries(m_hasSearchKeys, order);
    // From here m_columns ends in the order clause when Ordine exists: readAll() reads rows in
    // that order, and search() cuts the text before " FROM Comuni".
    m_columns += order;
    return true;
}

void PlaceResolver::prepareNameQueries(bool searchKeys, const std::string& order)
{
    // The stored search keys find a name's rows without reading them all;
    // without them, names wait for the whole table.
    if (!searchKeys)
        return;
    // "+Ordine": walk the table once and sort the few rows that match,
    // rather than visit every row through the index in order.
    const std::string byName = "SELECT " + m_columns + " WHERE Ricerca LIKE '%' || ?1 || '%' ESCAPE '\\'" +
                               (order.empty() ? std::string() : " ORDER BY +Ordine");
    sqlite3_stmt* prepared = nullptr;
    // When preparing fails, m_byName stays empty and lookUpName() reads the whole table instead;
    // finalizing a null statement does nothing.
    if (sqlite3_prepare_v2(m_db.get(), byName.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return;
    }
    m_byName.reset(prepared);
    prepared = nullptr;
    // Earlier names may be missing altogether; a table of them without
    // search keys leaves names to the whole table too.
    if (sqlite3_prepare_v2(m_db.get(),
                           "SELECT CodiceFiscale, Descrizione FROM NomiPrecedenti "
                           "WHERE Ricerca LIKE '%' || ?1 || '%' ESCAPE '\\'",
                           -1, &prepared, nullptr) == SQLITE_OK) {
        // Earlier names can be found by their own search keys, so names stay per query.
        m_byFormerName.reset(prepared);
        return;
    }
    sqlite3_finalize(prepared);
    prepared = nullptr;
    // The table exists but has no search keys: dropping m_byName sends names to the whole table,
    // where earlier names are read as well. When the table is missing altogether, m_byName stays
    // and names simply have no earlier form.
    if (sqlite3_prepare_v2(m_db.get(), "SELECT 1 FROM NomiPrecedenti", -1, &prepared, nullptr) == SQLITE_OK)
        m_byName.reset();
    sqlite3_finalize(prepared);
}

PlaceResolver::Index PlaceResolver::addPlace(Place&& place)
{
    // A code already held returns its place's index and the new copy is dropped, so a row read
    // twice is never kept twice.
    const std::size_t slot = codeSlot(place.code, CodeSlots);
    if (slot < CodeSlots && m_slots[slot] >= 0)
        return static_cast<Index>(m_slots[slot]);
    // Codes are kept with an upper-case letter, as codeSlot and placeOfCode use them.
    place.code[0] = upper(place.code.empty() ? ' ' : place.code[0]);
    m_places.push_back(std::move(place));
    const auto index = static_cast<Index>(m_places.size() - 1);
    // A place without a valid code is kept but can never be found by code.
    if (slot < CodeSlots)
        m_slots[slot] = static_cast<std::int32_t>(index);
    return index;
}

void PlaceResolver::indexKeys(const std::string& name, Index index, KeyList& keys)
{
    // One entry for each key the name answers to.
    for (std::string& key : nameKeys(name))
        keys.push_back({std::move(key), index});
}

void PlaceResolver::sortKeys()
{
    // By key, and places of one key in the archive's order; each pair once.
    for (KeyList* keys : {&m_keys, &m_formerKeys}) {
        // Entries of one key end up in archive order, so homonyms come out in it; unique() then
        // drops an entry repeated for one place, as when two earlier names fold to one key.
        std::sort(keys->begin(), keys->end(), [this](const KeyEntry& a, const KeyEntry& b) {
            if (const int order = a.key.compare(b.key); order != 0)
                return order < 0;
            return m_rowOrder[a.index] < m_rowOrder[b.index];
        });
        keys->erase(std::unique(keys->begin(), keys->end(),
                                [](const KeyEntry& a, const KeyEntry& b) {
                                    return a.index == b.index && a.key == b.key;
                                }),
                    keys->end());
    }
}

void PlaceResolver::buildKeys()
{
    // Built once, from the places held at that moment; callers here run readAll() first, so the
    // lists cover the whole archive.
    if (m_keysBuilt)
        return;
    for (Index index = 0; index < m_places.size(); ++index) {
        indexKeys(m_places[index].name, index, m_keys);
        for (const std::string& former : m_places[index].formerNames)
            indexKeys(former, index, m_formerKeys);
    }
    sortKeys();
    m_keysBuilt = true;
}

bool PlaceResolver::readRows(sqlite3_stmt* statement, std::vector<Index>* indexes)
{
    int step = SQLITE_ROW;
    // indexes, when given, receives each row's place index, including an earlier copy's index when
    // the code was already held.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        Place place = placeOfRow(statement);
        if (std::string fault = brokenText(place); !fault.empty()) {
            // Reset before fail() so the statement can be bound and stepped again.
            sqlite3_reset(statement);
            return fail(PlaceArchiveError::Kind::BrokenText, std::move(fault));
        }
        const Index index = addPlace(std::move(place));
        if (indexes != nullptr)
            indexes->push_back(index);
        // Row numbers are recorded only while the whole table is read, so m_rowOrder follows the
        // table's order.
        if (m_allRead) {
            if (index >= m_rowOrder.size())
                m_rowOrder.resize(index + 1);
            m_rowOrder[index] = m_nextRow++;
        }
    }
    // Reset after the last row so the same prepared statement can be bound anew on the next query.
    sqlite3_reset(statement);
    if (step != SQLITE_DONE)
        return fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
    return true;
}

bool PlaceResolver::readAll()
{
    if (m_allRead)
        return true;
    if (!connect())
        return false;
    const std::string all = "SELECT " + m_columns;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), all.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
        return fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    // Set before the read so readRows() numbers each row; places fetched one by one earlier are
    // numbered again as the full read reaches them.
    m_allRead = true;
    m_rowOrder.assign(m_places.size(), 0);
    if (!readRows(prepared)) {
        // Put back on failure, though the recorded error already stops every later read.
        m_allRead = false;
        return false;
    }
    if (!readFormerNames()) {
        m_allRead = false;
        return false;
    }
    // Codes no place has are now known to be nobody's. The name keys wait
    // for the first name: decoding asks only codes.
    std::replace(m_slots.begin(), m_slots.end(), NotAsked, NoPlace);
    return true;
}

bool PlaceResolver::readFormerNames()
{
    // An archive made before places kept their earlier names has no such table.
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), "SELECT CodiceFiscale, Descrizione FROM NomiPrecedenti", -1, &prepared,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return true;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        const std::string code = text(prepared, 0);
        const std::size_t slot = codeSlot(code, CodeSlots);
        // Earlier names of codes without a place are skipped; a name listed twice for one place is
        // kept once.
        if (slot == CodeSlots || m_slots[slot] < 0)
            continue;
        const auto index = static_cast<Index>(m_slots[slot]);
        std::string formerName = text(prepared, 1);
        std::vector<std::string>& names = m_places[index].formerNames;
        if (std::find(names.begin(), names.end(), formerName) == names.end())
            names.push_back(std::move(formerName));
    }
    if (step != SQLITE_DONE)
        return fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
    return true;
}

bool PlaceResolver::readFormerProvinces()
{
    // Runs once; without a connection, as in a resolver built from a list, there is nothing to
    // read.
    if (m_formerProvincesRead || !m_db) {
        m_formerProvincesRead = true;
        return true;
    }
    // An archive made before places kept their earlier provinces has no such table.
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), "SELECT CodiceFiscale, SiglaProv FROM ProvincePrecedenti", -1,
                           &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        m_formerProvincesRead = true;
        return true;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        const std::size_t slot = codeSlot(text(prepared, 0), CodeSlots);
        // Same rules as for earlier names: unknown codes skipped, each province kept once per
        // place.
        if (slot == CodeSlots || m_slots[slot] < 0)
            continue;
        std::string province = text(prepared, 1);
        std::vector<std::string>& provinces =
            m_places[static_cast<std::size_t>(m_slots[slot])].formerProvinces;
        if (std::find(provinces.begin(), provinces.end(), province) == provinces.end())
            provinces.push_back(std::move(province));
    }
    if (step != SQLITE_DONE)
        return fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
    m_formerProvincesRead = true;
    return true;
}

bool PlaceResolver::findInFormerProvinces(std::string_view text, std::vector<Index>& found)
{
    std::string_view name = text;
    std::string province;
    // Only a text ending in "(XX)" can name an earlier province; any other text finds nothing,
    // which is no failure.
    if (!splitProvince(text, name, province))
        return true;
    if (!readAll() || !readFormerProvinces())
        return false;
    buildKeys();
    const std::string key = foldPlaceName(name);
    // Current names first; earlier names are tried only when no current name matched. Example:
    // "Olbia (SS)" finds Olbia, now in OT, when its earlier provinces list SS.
    for (const KeyList* keys : {&m_keys, &m_formerKeys}) {
        const auto [first, last] =
            std::equal_range(keys->begin(), keys->end(), key,
                             [](const auto& a, const auto& b) { return keyOf(a) < keyOf(b); });
        for (auto entry = first; entry != last; ++entry) {
            const std::vector<std::string>& before = m_places[entry->index].formerProvinces;
            if (std::find(before.begin(), before.end(), province) != before.end() &&
                std::find(found.begin(), found.end(), entry->index) == found.end())
                found.push_back(entry->index);
        }
        if (!found.empty())
            return true;
    }
    return true;
}

const Place* PlaceResolver::placeOfCode(std::string_view code)
{
    const std::size_t slot = codeSlot(code, CodeSlots);
    if (slot == CodeSlots)
        return nullptr;
    // First question for this code: ask the database, or, once more than QueriesBeforeReadingAll
    // codes have been asked, read the whole table instead.
    if (m_slots[slot] == NotAsked) {
        if (++m_codeQueries > QueriesBeforeReadingAll) {
            if (!readAll())
                return nullptr;
        } else {
            if (!connect())
                return nullptr;
            const std::array<char, 4> wanted = {upper(code[0]), code[1], code[2], code[3]};
            // The code goes out with an upper-case letter; SQLITE_TRANSIENT has SQLite copy the
            // four bytes.
            sqlite3_bind_text(m_byCode.get(), 1, wanted.data(), 4, SQLITE_TRANSIENT);
            if (!readRows(m_byCode.get()))
                return nullptr;
            // No row came back: the code is marked as nobody's so it is not asked again.
            if (m_slots[slot] == NotAsked)
                m_slots[slot] = NoPlace;
        }
    }
    // Null for an invalid code, a failed read or a code nobody has; only m_error tells a failure
    // apart.
    return m_slots[slot] >= 0 ? &m_places[static_cast<std::size_t>(m_slots[slot])] : nullptr;
}

namespace {

// The text LIKE matches literally between its wildcards.
std::string likeEscaped(std::string_view text)
{
    std::string escaped;
    for (const char ch : text) {
        // Backslash is the ESCAPE character the name queries name, so % and _ match themselves:
        // "a_b" becomes "a\_b".
        if (ch == '%' || ch == '_' || ch == '\\')
            escaped.push_back('\\');
        escaped.push_back(ch);
    }
    return escaped;
}

bool hasKey(const std::string& name, const std::string& key)
{
    // A whole key must match: "bozen" matches "Bolzano/Bozen", "bolz" does not.
    const std::vector<std::string> keys = nameKeys(name);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

bool PlaceResolver::queryName(std::string_view typed, std::vector<Index>& found)
{
    std::string_view name = typed;
    std::string province;
    const bool bracketed = splitProvince(typed, name, province);
    const std::string wholeKey = foldPlaceName(typed);
    const std::string nameKey = foldPlaceName(name);
    // Every row whose stored key holds the shorter key: a wider net than the
    // rules below, which then pick exactly as they do over the whole table.
    const std::string pattern = likeEscaped(bracketed ? nameKey : wholeKey);
    const auto matches = [&](const Place& place, const std::string& placeName) {
        return hasKey(placeName, wholeKey) ||
               (bracketed && place.province == province && hasKey(placeName, nameKey));
    };

    std::vector<Index> rows;
    // readRows() resets the statement after its rows, so this binding can be replaced on the next
    // name.
    sqlite3_bind_text(m_byName.get(), 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    if (!readRows(m_byName.get(), &rows))
        return false;
    // A row that merely contains the pattern counts only when a whole key matches; each place is
    // kept once.
    for (const Index index : rows) {
        if (matches(m_places[index], m_places[index].name) &&
            std::find(found.begin(), found.end(), index) == found.end())
            found.push_back(index);
    }
    // Earlier names are searched only when no current name matched, and only when the archive lets
    // them be searched.
    if (!found.empty() || !m_byFormerName)
        return true;

    sqlite3_stmt* former = m_byFormerName.get();
    sqlite3_bind_text(former, 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    // The rows are copied out and the statement reset before placeOfCode() runs, since that may
    // read the whole table or fail, and fail() finalizes this statement.
    std::vector<std::pair<std::string, std::string>> formerNames;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(former)) == SQLITE_ROW)
        formerNames.emplace_back(text(former, 0), text(former, 1));
    sqlite3_reset(former);
    if (step != SQLITE_DONE)
        return fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
    for (const auto& [code, formerName] : formerNames) {
        const Place* place = placeOfCode(code);
        // An unknown code is skipped; a recorded failure is passed on.
        if (place == nullptr) {
            if (m_error.failed())
                return false;
            continue;
        }
        // placeOfCode returned a place, so the slot holds its index.
        const auto index = static_cast<Index>(m_slots[codeSlot(code, CodeSlots)]);
        // The earlier name is kept on the place, so buildKeys() can index it later.
        std::vector<std::string>& names = m_places[index].formerNames;
        if (std::find(names.begin(), names.end(), formerName) == names.end())
            names.push_back(formerName);
        if (matches(*place, formerName) && std::find(found.begin(), found.end(), index) == found.end())
            found.push_back(index);
    }
    return true;
}

const Place* PlaceResolver::knownPlaceOfCode(std::string_view code) const
{
    const std::size_t slot = codeSlot(code, CodeSlots);
    // Answers only from what is already held; never queries.
    if (slot == CodeSlots || m_slots[slot] < 0)
        return nullptr;
    return &m_places[static_cast<std::size_t>(m_slots[slot])];
}

void PlaceResolver::findCandidates(std::string_view text, const KeyList& keys,
                                   std::vector<Index>& found) const
{
    const auto placesOf = [&keys](const std::string& key) {
        return std::equal_range(keys.begin(), keys.end(), key,
                                [](const auto& a, const auto& b) { return keyOf(a) < keyOf(b); });
    };
    std::string_view name = text;
    std::string province;
    // A name that really ends in brackets ("Isole Cook (NZ)") still matches
    // as a whole.
    const bool bracketed = splitProvince(text, name, province);
    // The whole text first: "Isole Cook (NZ)" finds its place this way.
    const auto [first, last] = placesOf(foldPlaceName(text));
    for (auto entry = first; entry != last; ++entry)
        found.push_back(entry->index);
    if (!bracketed)
        return;
    // Then the bare name, kept only for places in that province now: "Castro (LE)" keeps Castro in
    // LE and no other Castro.
    const auto [named, namedEnd] = placesOf(foldPlaceName(name));
    for (auto entry = named; entry != namedEnd; ++entry) {
        if (m_places[entry->index].province == province &&
            std::find(found.begin(), found.end(), entry->index) == found.end())
            found.push_back(entry->index);
    }
}

PlaceResolver::Answer PlaceResolver::choose(const std::vector<Index>& candidates, const Date& birthDate) const
{
    Answer answer;
    // No candidates: the default answer.
    if (candidates.empty())
        return answer;
    if (candidates.size() == 1) {
        answer.kind = Answer::Kind::Found;
        answer.place = &m_places[candidates.front()];
        // A single candidate is the answer even when it did not exist on the birth date; the flag
        // says so.
        answer.existedOnBirthDate = answer.place->existedOn(birthDate);
        return answer;
    }
    // People born before a merger were born in the suppressed municipality:
    // the birth date picks among places of one name when only one of them
    // existed on that day.
    for (const Index index : candidates) {
        if (m_places[index].existedOn(birthDate))
            answer.candidates.push_back(&m_places[index]);
    }
    // Exactly one candidate existed that day: it is the answer.
    if (answer.candidates.size() == 1) {
        answer.kind = Answer::Kind::Found;
        answer.place = answer.candidates.front();
        answer.candidates.clear();
        return answer;
    }
    // When none existed that day every candidate is offered; when several did, only those.
    if (answer.candidates.empty()) {
        for (const Index index : candidates)
            answer.candidates.push_back(&m_places[index]);
    }
    answer.kind = Answer::Kind::Ambiguous;
    return answer;
}

PlaceResolver::Answer PlaceResolver::resolve(std::string_view text, const Date& birthDate)
{
    Answer answer;
    text = trimmed(text);
    // Too long a text is refused before any lookup.
    if (text.size() > MaxNameLength) {
        answer.kind = Answer::Kind::NameTooLong;
        return answer;
    }
    // A blank text gives the default answer.
    if (text.empty())
        return answer;
    // A code skips the name cache and goes straight to its slot.
    if (isCadastralCode(text)) {
        const Place* place = placeOfCode(text);
        if (place == nullptr) {
            // Null from placeOfCode means failure only when an error was recorded.
            answer.kind = m_error.failed() ? Answer::Kind::Failed : Answer::Kind::Unknown;
            return answer;
        }
        answer.kind = Answer::Kind::Found;
        answer.place = place;
        answer.existedOnBirthDate = place->existedOn(birthDate);
        return answer;
    }
    // The cache is keyed by the trimmed text as typed, so "Roma" and "ROMA" are two entries; an
    // empty result is cached too.
    auto asked = m_asked.find(text);
    if (asked == m_asked.end()) {
        std::vector<Index> candidates;
        if (!lookUpName(text, candidates)) {
            answer.kind = Answer::Kind::Failed;
            return answer;
        }
        // Only when no place is in that province now: "Castro (LE)" is not
        // bent by a place that was in LE once.
        if (candidates.empty() && !findInFormerProvinces(text, candidates)) {
            answer.kind = Answer::Kind::Failed;
            return answer;
        }
        // A name as people write it short: the first of its official forms that the archive knows.
        if (candidates.empty()) {
            // Each alias goes through the same name lookup; the first that finds places ends the
            // loop.
            for (const std::string& alias : placeAliases(text)) {
                if (!lookUpName(alias, candidates)) {
                    answer.kind = Answer::Kind::Failed;
                    return answer;
                }
                if (!candidates.empty())
                    break;
            }
        }
        // Applied once, when the cache entry is made, not on each later answer.
        preferWrittenAsTyped(text, candidates);
        // A full cache is emptied at once rather than trimmed.
        if (m_asked.size() >= MaxAskedNames)
            m_asked.clear();
        asked = m_asked.emplace(std::string(text), std::move(candidates)).first;
    }
    if (asked->second.empty()) {
        // No place found: up to MaxSuggestions near names, which need the whole table; a failed
        // read there makes the answer Failed.
        answer.suggestions = suggest(text);
        if (m_error.failed())
            answer.kind = Answer::Kind::Failed;
        return answer;
    }
    // A cached list is chosen from anew for each birth date.
    return choose(asked->second, birthDate);
}

} // namespace tessiora

namespace tessiora {

std::vector<PlaceResolver::Listing> PlaceResolver::search(std::string_view typed)
{
    std::vector<Listing> rows;
    // Needs a working connection; the reason is left in m_error.
    if (!connect())
        return rows;
    if (!m_hasSearchKeys) {
        // Without stored search keys there is no listing search; like any fail(), this closes the
        // connection and stops all later reads.
        fail(PlaceArchiveError::Kind::MissingColumn, "Ricerca");
        return rows;
    }
    // A place whose name does not match but one of whose earlier names does
    // is listed once, with the first such name, in the order of its current
    // name. The typed % and _ act as wildcards.
    const std::string select = "SELECT " + m_columns.substr(0, m_columns.find(" FROM Comuni"));
    // ?1 is bound once and used at each place it appears. Column 10 is empty when the own name
    // matches, else the alphabetically first matching earlier name, through min().
    const std::string formerNames =
        ", CASE WHEN Ricerca LIKE '%' || ?1 || '%' THEN '' ELSE "
        "(SELECT min(n.Descrizione) FROM NomiPrecedenti n "
        "WHERE n.CodiceFiscale = c.CodiceFiscale AND n.Ricerca LIKE '%' || ?1 || '%') END "
        "FROM Comuni c WHERE Ricerca LIKE '%' || ?1 || '%' "
        "OR CodiceFiscale IN (SELECT CodiceFiscale FROM NomiPrecedenti WHERE Ricerca LIKE '%' || ?1 || '%')";
    // The same rows by own name only, with an empty column 10.
    const std::string ownNamesOnly = ", '' FROM Comuni c WHERE Ricerca LIKE '%' || ?1 || '%'";
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), (select + formerNames + m_order).c_str(), -1, &prepared, nullptr) !=
        SQLITE_OK) {
        // An archive made before places kept their earlier names has no such table.
        sqlite3_finalize(prepared);
        prepared = nullptr;
        // Even the own-names query failing is a read failure.
        if (sqlite3_prepare_v2(m_db.get(), (select + ownNamesOnly + m_order).c_str(), -1, &prepared,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
            return rows;
        }
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    // The key is folded but not escaped; rows come in m_order, by Ordine, else by name.
    const std::string key = foldPlaceName(typed);
    sqlite3_bind_text(prepared, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW)
        rows.push_back({placeOfRow(prepared), text(prepared, 10)});
    if (step != SQLITE_DONE) {
        fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
        // A read error part-way drops the rows read so far, so no partial list is returned.
        rows.clear();
        return rows;
    }
    // "Olbia (SS)": when the whole text finds nothing, the places of that
    // name in that province, or that were in it before («Olbia (OT, già SS)»).
    std::string_view name;
    std::string province;
    // The province fallback runs only when the whole text found nothing and ends in "(XX)".
    if (!rows.empty() || !splitProvince(trimmed(typed), name, province))
        return rows;
    // Column 10 is empty when the place lies in that province now, and holds the province when
    // only an earlier province matched, so a listing can show «già SS».
    const std::string byProvince =
        select +
        ", CASE WHEN SiglaProv = ?2 THEN '' ELSE ?2 END FROM Comuni c "
        "WHERE Ricerca LIKE '%' || ?1 || '%' AND (SiglaProv = ?2 OR CodiceFiscale IN "
        "(SELECT CodiceFiscale FROM ProvincePrecedenti WHERE SiglaProv = ?2))" +
        m_order;
    sqlite3_stmt* inProvince = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), byProvince.c_str(), -1, &inProvince, nullptr) != SQLITE_OK) {
        // An archive without earlier provinces answers as before: nothing.
        sqlite3_finalize(inProvince);
        return rows;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> provinceStatement(inProvince,
                                                                                  &sqlite3_finalize);
    const std::string nameKey = foldPlaceName(name);
    // ?1 is the folded bare name, ?2 the province in upper case as splitProvince gives it.
    sqlite3_bind_text(inProvince, 1, nameKey.data(), static_cast<int>(nameKey.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(inProvince, 2, province.data(), static_cast<int>(province.size()), SQLITE_TRANSIENT);
    while ((step = sqlite3_step(inProvince)) == SQLITE_ROW)
        rows.push_back({placeOfRow(inProvince), text(inProvince, 10)});
    if (step != SQLITE_DONE) {
        fail(PlaceArchiveError::Kind::ReadFailed, sqlite3_errmsg(m_db.get()));
        // Rows read before the error are dropped here too.
        rows.clear();
    }
    return rows;
}

} // namespace tessiora

namespace tessiora {

std::string PlaceResolver::latestChange()
{
    if (!connect())
        return {};
    sqlite3_stmt* prepared = nullptr;
    // ISO dates compare as text in date order, so max() gives the latest start or end; max() skips
    // NULLs, and a table without any dates gives NULL, read as an empty text.
    const char* const latest = "SELECT max(d) FROM (SELECT max(ValidoDal) AS d FROM Comuni UNION ALL SELECT "
                               "max(ValidoAl) FROM Comuni)";
    if (sqlite3_prepare_v2(m_db.get(), latest, -1, &prepared, nullptr) != SQLITE_OK) {
        // An archive without dates knows of no change.
        sqlite3_finalize(prepared);
        return {};
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    // An aggregate always returns one row; any other outcome is read as no change.
    return sqlite3_step(prepared) == SQLITE_ROW ? text(prepared, 0) : std::string();
}

} // namespace tessiora

namespace tessiora {

namespace {

// Case folded, accents kept: «Paternò» and «PATERNÒ» alike, «Paterno» not.
// Enough for the accented capitals of Latin-1, which Italian names use.
std::string foldCase(std::string_view text)
{
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        // ASCII capitals are lowered byte by byte; every other byte stays, so accents are kept.
        if (byte >= 'A' && byte <= 'Z')
            folded[i] = static_cast<char>(byte + ('a' - 'A'));
        else if (byte == 0xC3 && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                folded[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return folded;
}

// Levenshtein distance over bytes, kept in one row of b.size() + 1 counts: "roma" to "rima" is 1,
// "rma" to "roma" is 1 through one insertion.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal holds the previous row's value at j - 1 before that cell is overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

bool PlaceResolver::lookUpName(std::string_view text, std::vector<Index>& candidates)
{
    // Per-name queries only while the table is unread, the connection and name statement exist and
    // at most QueriesBeforeReadingAll names have been asked; the counter grows only when the
    // earlier tests pass. A failed connect falls to readAll(), which then fails too.
    if (!m_allRead && connect() && m_byName && ++m_nameQueries <= QueriesBeforeReadingAll)
        return queryName(text, candidates);
    if (!readAll())
        return false;
    // Keys are built on first need, after the full read.
    buildKeys();
    // A place's own name goes before another's earlier name: Forlì is
    // Forlì (FC), not Forlì del Sannio, which was called Forlì once.
    findCandidates(text, m_keys, candidates);
    if (candidates.empty())
        findCandidates(text, m_formerKeys, candidates);
    return true;
}

void PlaceResolver::preferWrittenAsTyped(std::string_view text, std::vector<Index>& candidates) const
{
    // Only a name typed with its accents tells homonyms apart by them:
    // «Paternò» is Paternò (CT), while «Paterno» may be either.
    if (candidates.size() < 2 || std::none_of(text.begin(), text.end(),
                                              [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        return;
    std::string_view name = text;
    std::string province;
    // A text without "(XX)" leaves name as the whole text.
    splitProvince(text, name, province);
    const std::string typed = foldCase(name);
    std::vector<Index> exact;
    for (const Index index : candidates) {
        const std::string& placeName = m_places[index].name;
        // Each form of a two-language name is compared as well.
        bool same = foldCase(placeName) == typed;
        for (std::size_t start = 0; !same && placeName.find('/') != std::string::npos;) {
            const std::size_t slash = placeName.find('/', start);
            same = foldCase(trimmed(std::string_view(placeName).substr(start, slash - start))) == typed;
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        if (same)
            exact.push_back(index);
    }
    // When no candidate is written as typed, all are kept.
    if (!exact.empty())
        candidates = std::move(exact);
}

std::vector<const Place*> PlaceResolver::suggest(std::string_view text)
{
    std::vector<const Place*> found;
    const std::string typed = foldPlaceName(trimmed(text));
    // Needs every place; a failed read gives no suggestions and leaves m_error set.
    if (typed.empty() || typed.size() > MaxNameLength || !readAll())
        return found;
    buildKeys();
    // A few letters wrong, or the start of a longer name («Reggio»): the
    // nearest names, those of places that exist today first.
    const std::size_t allowed = typed.size() <= 4 ? 1 : typed.size() <= 8 ? 2 : 3;
    struct Near
    {
        std::size_t distance;
        bool ended;
        std::uint32_t row;
        Index index;
    };
    std::vector<Near> near;
    for (const KeyEntry& entry : m_keys) {
        std::size_t distance = 0;
        // A key beginning with a typed text of four bytes or more counts as distance 1, so
        // "reggio" is near "reggio nell'emilia"; a key whose length differs by more than allowed
        // is skipped without computing the distance.
        if (typed.size() >= 4 && entry.key.size() > typed.size() &&
            entry.key.compare(0, typed.size(), typed) == 0)
            distance = 1;
        else if (entry.key.size() > typed.size() + allowed || typed.size() > entry.key.size() + allowed)
            continue;
        else
            distance = editDistance(typed, entry.key);
        // ended is true for a place with an end date, so among equal distances places that exist
        // today come first, then by archive row.
        if (distance <= allowed)
            near.push_back(
                {distance, !m_places[entry.index].validTo.empty(), m_rowOrder[entry.index], entry.index});
    }
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return std::tie(a.distance, a.ended, a.row) < std::tie(b.distance, b.ended, b.row);
    });
    for (const Near& one : near) {
        const Place* place = &m_places[one.index];
        // A place with several keys is listed once, at its best position.
        if (std::find(found.begin(), found.end(), place) == found.end())
            found.push_back(place);
        // Stops at MaxSuggestions places.
        if (found.size() == MaxSuggestions)
            break;
    }
    return found;
}

} // namespace tessiora
