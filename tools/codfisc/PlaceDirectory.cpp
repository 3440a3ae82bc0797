/*
 * Answers two lookups against the places database for codfisc: the place a cadastral code belongs
 * to, and the code a typed place name stands for. Every lookup that may reach the database goes
 * through connect(). That call builds the register once and, on the first database error, marks
 * the directory unavailable for good. An AfterDatabase guard then clears the vector state however
 * the call ends. Codes are cached in a fixed array of slots, and names in m_names by their exact
 * text. Once more than QueriesBeforeReadingAll codes, or as many names, have gone to the database,
 * readAllPlaces loads every row and both lookups are answered from memory.
 */
#include "PlaceDirectory.h"

#include "MunicipalityRegister.h"
#include "PlaceSearchKey.h"
#include "QtSession.h"
#include "UpperVectorState.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace tessiora {

namespace {

// Clears the vector state on every way out of a call that reached the
// database.
struct AfterDatabase
{
    AfterDatabase() = default;
    AfterDatabase(const AfterDatabase&) = delete;
    AfterDatabase& operator=(const AfterDatabase&) = delete;
    // The destructor also runs on early returns, so a failed connect or lookup still leaves the
    // vector state cleared.
    ~AfterDatabase() { ClearUpperVectorState(); }
};

bool isLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// "Castro (LE)" → name "Castro", province "LE"; nothing when the text does
// not end in two letters between brackets.
bool splitProvince(const QString& text, QString& name, QString& province)
{
    // The last four characters must be "(", two letters and ")", with at least one character
    // before them: "X(LE)" is the shortest text that splits, giving the name "X".
    const qsizetype size = text.size();
    if (size < 5 || text[size - 1] != QLatin1Char(')') || text[size - 4] != QLatin1Char('(') ||
        !text[size - 3].isLetter() || !text[size - 2].isLetter())
        return false;
    name = text.left(size - 4).trimmed();
    // Uppercased so that "castro (le)" gives "LE", the same as "Castro (LE)".
    province = text.mid(size - 3, 2).toUpper();
    // A name left empty after trimming refuses the split, so the caller treats the text as a whole
    // name.
    return !name.isEmpty();
}

// The keys a place's name answers to: the whole name and, for a name given
// in two languages ("Bolzano/Bozen"), each of its forms, as people write
// only the one they use. Each key once ("Gais/Gais").
QStringList nameKeys(const QString& name)
{
    // The whole-name key comes first and is always present, even when the name contains a slash.
    QStringList keys{placeSearchKey(name)};
    if (name.contains(QLatin1Char('/'))) {
        for (const QString& form : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QString key = placeSearchKey(form.trimmed());
            // Skipping blank forms ("Gais/") and keys already listed keeps readAllPlaces from
            // filing one place twice under the same key.
            if (!key.isEmpty() && !keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

} // namespace

// ISO dates compare correctly as plain strings, and an empty bound is open. With validTo
// "1992-01-01", a birth on "1991-12-31" is inside the range and one on "1992-01-01" is not.
bool PlaceDirectory::Candidate::existedOn(std::string_view isoDate) const
{
    // A place ends on the day its successor begins.
    return (validFrom.empty() || validFrom <= isoDate) && (validTo.empty() || isoDate < validTo);
}

std::string PlaceDirectory::Candidate::label() const
{
    // Two candidates with equal labels are what appendCandidates tells apart by code and dates.
    return name + " (" + province + ")";
}

PlaceDirectory::PlaceDirectory(QtSession& session)
    : m_session(session)
{}

PlaceDirectory::~PlaceDirectory() = default;

void PlaceDirectory::setDatabasePath(std::string_view path)
{
    m_databasePath = path;
}

bool PlaceDirectory::open()
{
    // The guard is live during connect, so the vector state is cleared whether the connection
    // succeeds or fails.
    const AfterDatabase settle;
    return connect();
}

bool PlaceDirectory::openFile(std::string_view path)
{
    setDatabasePath(path);
    return open();
}

// The unavailable check must come before the register check. After a failure m_register stays
// allocated, and testing it first would report a broken database as connected.
bool PlaceDirectory::connect()
{
    if (m_unavailable)
        return false;
    if (m_register)
        return true;
    m_session.ensureCore();
    m_register = std::make_unique<MunicipalityRegister>();
    m_register->ConfigureRegister(QString::fromUtf8(m_databasePath));
    // A lookup that matches nothing connects and proves the file is a
    // places database.
    m_register->LookupByCadastralCode(QString());
    if (!m_register->lastError().isEmpty()) {
        m_error = utf8(m_register->lastError());
        m_unavailable = true;
        return false;
    }
    return true;
}

// The slot is the letter's index times 1000 plus the three digits: "h501" gives 7 * 1000 + 501 =
// 7501. Real slots run from 0 to 25999, so CodeSlots itself is free to mean "not a code".
std::size_t PlaceDirectory::codeSlot(std::string_view code)
{
    if (code.size() != 4 || !isLetter(code[0]) || !isDigit(code[1]) || !isDigit(code[2]) || !isDigit(code[3]))
        return CodeSlots;
    return static_cast<std::size_t>(upper(code[0]) - 'A') * 1000 +
           static_cast<std::size_t>((code[1] - '0') * 100 + (code[2] - '0') * 10 + (code[3] - '0'));
}

void PlaceDirectory::prepareCodeSlots()
{
    // Both vectors are sized together on first use, so any valid slot indexes either one.
    if (m_codeKnown.empty()) {
        m_codeKnown.assign(CodeSlots, 0);
        m_codePlaces.resize(CodeSlots);
    }
}

const PlaceDirectory::Place* PlaceDirectory::placeOfCode(std::string_view code)
{
    const std::size_t slot = codeSlot(code);
    if (slot == CodeSlots)
        return nullptr;
    prepareCodeSlots();
    // After the whole table has been read, a slot still at 0 means no place has that code, so the
    // database is not asked.
    if (m_codeKnown[slot] == 0 && !m_readAll) {
        const AfterDatabase settle;
        if (!connect())
            return nullptr;
        // Only codes that reach the database are counted; cached ones are not. With
        // QueriesBeforeReadingAll at 16, the seventeenth such code triggers the bulk read instead
        // of a single lookup. The slot is then answered from what was read.
        if (++m_codeQueries > QueriesBeforeReadingAll) {
            if (!readAllPlaces()) {
                m_error = utf8(m_register->lastError());
                m_unavailable = true;
                return nullptr;
            }
        } else {
            // The letter is uppercased so that "h501" and "H501" ask the same question. The array
            // has no terminator, so its length is passed explicitly.
            const char text[4] = {upper(code[0]), code[1], code[2], code[3]};
            const auto place = m_register->LookupByCadastralCode(QString::fromLatin1(text, 4));
            if (!m_register->lastError().isEmpty()) {
                m_error = utf8(m_register->lastError());
                m_unavailable = true;
                return nullptr;
            }
            // A miss is stored as -1 so the same unknown code is never asked twice.
            m_codeKnown[slot] = place.name.isEmpty() ? -1 : 1;
            m_codePlaces[slot] = {utf8(place.name), utf8(place.province)};
        }
    }
    return m_codeKnown[slot] > 0 ? &m_codePlaces[slot] : nullptr;
}

bool PlaceDirectory::readAllPlaces()
{
    // The search with an empty name is the one used here to read every row.
    const QList<PlaceRow> rows = m_register->FindByName(QString());
    if (!m_register->lastError().isEmpty())
        return false;
    prepareCodeSlots();
    // Codes no place has stay unanswered (0), which now means "none".
    for (const PlaceRow& row : rows) {
        Candidate candidate{utf8(row.cadastralCode), utf8(row.name), utf8(row.province), utf8(row.validFrom),
                            utf8(row.validTo)};
        // The first row for a code fills its slot; slots already answered by single lookups keep
        // their answer.
        if (const std::size_t slot = codeSlot(candidate.code); slot != CodeSlots && m_codeKnown[slot] == 0) {
            m_codeKnown[slot] = 1;
            m_codePlaces[slot] = {candidate.name, candidate.province};
        }
        // Each place is filed under every key of its name, so "Bozen" and "Bolzano/Bozen" both
        // reach it.
        for (const QString& key : nameKeys(row.name))
            m_index[utf8(key)].push_back(candidate);
    }
    m_readAll = true;
    return true;
}

bool PlaceDirectory::findCandidates(std::string_view text, std::vector<Candidate>& candidates)
{
    const QString whole = QString::fromUtf8(text).trimmed();
    QString name = whole;
    QString province;
    // A name that really ends in brackets ("Isole Cook (NZ)") still matches
    // as a whole.
    const bool bracketed = splitProvince(whole, name, province);
    const QString wholeKey = placeSearchKey(whole);
    const QString nameKey = placeSearchKey(name);

    // Only texts missing from m_names reach this point, because resolveName checks its cache
    // first; with the limit at 16, the seventeenth of them reads the whole table. A failed bulk
    // read returns false, and the caller reports the register's error.
    if (!m_readAll && ++m_nameQueries > QueriesBeforeReadingAll && !readAllPlaces())
        return false;
    if (m_readAll) {
        // Whole-text matches come first. With a bracketed province, the places of the bare name in
        // that province follow, so "Castro (LE)" adds only the Castro rows whose province is LE.
        if (const auto found = m_index.find(utf8(wholeKey)); found != m_index.end())
            candidates = found->second;
        if (bracketed) {
            const std::string wanted = utf8(province);
            if (const auto found = m_index.find(utf8(nameKey)); found != m_index.end()) {
                for (const Candidate& candidate : found->second) {
                    if (candidate.province == wanted)
                        candidates.push_back(candidate);
                }
            }
        }
        return true;
    }

    // The bare name is searched, and each returned row is kept by the same two rules as the
    // in-memory path.
    const QList<PlaceRow> rows = m_register->FindByName(name);
    if (!m_register->lastError().isEmpty())
        return false;
    for (const PlaceRow& row : rows) {
        const QStringList keys = nameKeys(row.name);
        if (keys.contains(wholeKey) || (bracketed && keys.contains(nameKey) && row.province == province)) {
            candidates.push_back({utf8(row.cadastralCode), utf8(row.name), utf8(row.province),
                                  utf8(row.validFrom), utf8(row.validTo)});
        }
    }
    return true;
}

// A label shared by several candidates, such as two "Castro (LE)", is expanded to name, province,
// code and whichever validity dates exist, as in "Castro (LE, A001, dal 1990-01-01)". Unique
// labels are written as they are.
void PlaceDirectory::appendCandidates(const std::vector<const Candidate*>& candidates, std::string& out)
{
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& candidate = *candidates[i];
        const std::string label = candidate.label();
        const bool shared = std::count_if(candidates.begin(), candidates.end(),
                                          [&label](const Candidate* c) { return c->label() == label; }) > 1;
        if (i > 0)
            out.append(", ");
        if (!shared) {
            out.append(label);
            continue;
        }
        // Same name, same province: a place and its successor, told apart
        // by code and years.
        out.append(candidate.name)
            .append(" (")
            .append(candidate.province)
            .append(", ")
            .append(candidate.code);
        if (!candidate.validFrom.empty())
            out.append(", dal ").append(candidate.validFrom);
        if (!candidate.validTo.empty())
            out.append(" al ").append(candidate.validTo);
        out.append(")");
    }
}

// Results, including empty ones, are cached by the exact text, so "Roma" and "roma" are looked up
// separately; a failed search is not cached. One candidate gives its code whatever the date, while
// several are narrowed to those that existed on isoDate.
bool PlaceDirectory::resolveName(std::string_view text, std::string_view isoDate, std::string& out)
{
    // Appends the text in guillemets and returns out, so the message can be continued.
    const auto quoted = [&out, text]() -> std::string& { return out.append("«").append(text).append("»"); };
    // Only spaces and tabs count as blank here.
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        out.append("luogo di nascita mancante");
        return false;
    }
    auto found = m_names.find(text);
    if (found == m_names.end()) {
        const AfterDatabase settle;
        if (!connect()) {
            out.append("impossibile cercare il luogo di nascita ");
            quoted().append(": ").append(m_error);
            return false;
        }
        std::vector<Candidate> candidates;
        if (!findCandidates(text, candidates)) {
            m_error = utf8(m_register->lastError());
            m_unavailable = true;
            out.append("impossibile cercare il luogo di nascita ");
            quoted().append(": ").append(m_error);
            return false;
        }
        // The whole cache is dropped when full, which keeps it at most MaxCachedNames entries
        // without tracking use.
        if (m_names.size() >= MaxCachedNames)
            m_names.clear();
        found = m_names.emplace(std::string(text), std::move(candidates)).first;
    }

    const std::vector<Candidate>& candidates = found->second;
    // An unknown name is cached as an empty list, so repeated lines with it do not reach the
    // database again.
    if (candidates.empty()) {
        out.append("luogo di nascita sconosciuto: ");
        quoted().append(" (né un comune né uno stato estero dell'archivio)");
        return false;
    }
    if (candidates.size() == 1) {
        out.append(candidates.front().code);
        return true;
    }
    // People born before a merger were born in the suppressed municipality:
    // the birth date picks among places of one name when only one of them
    // existed on that day.
    std::vector<const Candidate*> existing;
    for (const Candidate& candidate : candidates) {
        if (candidate.existedOn(isoDate))
            existing.push_back(&candidate);
    }
    // A suppressed municipality and its successor sharing a name, for example, leave only one that
    // existed on the date.
    if (existing.size() == 1) {
        out.append(existing.front()->code);
        return true;
    }
    // When the date fits none of them, all candidates are offered rather than an empty list.
    if (existing.empty()) {
        for (const Candidate& candidate : candidates)
            existing.push_back(&candidate);
    }
    out.append("luogo di nascita ambiguo: ");
    quoted().append(" può essere ");
    appendCandidates(existing, out);
    out.append("; indicare la provincia tra parentesi o il codice catastale");
    return false;
}

} // namespace tessiora
