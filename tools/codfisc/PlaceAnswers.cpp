/*
 * Answers place questions for the commands: it finds the archive file, opens a PlaceResolver on it
 * only when first needed, and turns its answers into codes, places and Italian reasons. connect is
 * the gate each query passes: it reuses the open resolver, returns false when unavailable() holds,
 * and records in m_error why the archive could not be found or opened. An AfterDatabase guard on
 * each path that may reach the database clears the upper-vector state when the call ends. resolve
 * takes either a cadastral code or a place name and fills an Outcome; after a failed lookup it
 * drops the resolver so the next call reconnects.
 */
#include "PlaceAnswers.h"

#include "Platform.h"
#include "UpperVectorState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifndef TESSIORA_DATA_FROM_BIN
#define TESSIORA_DATA_FROM_BIN "../share/tessiora"
#endif

namespace tessiora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ArchiveName = "Data.prm";

bool isLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isCadastralCode(std::string_view text)
{
    // "H501" and "h501" pass; "H50" or "501H" do not.
    return text.size() == 4 && isLetter(text[0]) && isDigit(text[1]) && isDigit(text[2]) && isDigit(text[3]);
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Only spaces and tabs are trimmed: "  Roma\t" becomes "Roma", and all blanks give an empty
    // view.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The directory of the running program: where the kernel says it lies,
// else where argv[0] says.
fs::path programDirectory(const std::string& programPath)
{
    return Platform::executablePath(programPath).parent_path();
}

// Clears the vector state on every way out of a call that may have reached the database.
struct AfterDatabase
{
    AfterDatabase() = default;
    AfterDatabase(const AfterDatabase&) = delete;
    AfterDatabase& operator=(const AfterDatabase&) = delete;
    ~AfterDatabase() { ClearUpperVectorState(); }
};

} // namespace

PlaceAnswers::PlaceAnswers(std::string programPath)
    : m_programPath(std::move(programPath))
{}

PlaceAnswers::~PlaceAnswers() = default;

void PlaceAnswers::setArchive(std::string_view path)
{
    m_explicitPath = path;
}

void PlaceAnswers::setInstalledArchive(std::string_view path)
{
    m_installedPath = path;
}

// Order of search: the --archivio path, Data.prm in the current directory, the installed path,
// then the path relative to the program's directory.
std::string PlaceAnswers::locate() const
{
    if (!m_explicitPath.empty())
        return m_explicitPath;
    std::error_code ec;
    if (fs::is_regular_file(fs::path(ArchiveName), ec))
        return fs::absolute(fs::path(ArchiveName), ec).string();
    if (!m_installedPath.empty())
        return m_installedPath;
    return (programDirectory(m_programPath) / TESSIORA_DATA_FROM_BIN / ArchiveName)
        .lexically_normal()
        .string();
}

bool PlaceAnswers::connect()
{
    if (m_resolver)
        return true;
    if (unavailable())
        return false;
    const std::string path = locate();
    std::error_code ec;
    // An explicit --archivio path is not checked here; opening it reports its own error.
    if (m_explicitPath.empty() && !fs::is_regular_file(path, ec)) {
        m_error.assign("Archivio dei comuni non trovato: il file \"")
            .append(ArchiveName)
            .append("\" non è nella cartella corrente (")
            .append(fs::current_path(ec).string())
            .append(") né in \"")
            .append(path)
            .append("\".");
        return false;
    }
    auto resolver = std::make_unique<PlaceResolver>(path);
    // The guard is made before open, so the vector state is cleared even when opening fails.
    const AfterDatabase settle;
    if (!resolver->open()) {
        m_error = describe(resolver->error());
        return false;
    }
    // The resolver is kept only after a successful open, so a failed one is never reused.
    m_resolver = std::move(resolver);
    return true;
}

bool PlaceAnswers::open()
{
    return connect();
}

const Place* PlaceAnswers::placeOfCode(std::string_view code)
{
    if (!connect())
        return nullptr;
    const AfterDatabase settle;
    const Place* place = m_resolver->placeOfCode(code);
    // A null place with no resolver failure just means the code is absent; only a real failure is
    // recorded.
    if (place == nullptr && m_resolver->error().failed())
        m_error = describe(m_resolver->error());
    return place;
}

void PlaceAnswers::appendLifetime(const Place& place, std::string& out)
{
    out.append("«").append(place.name).append("» (").append(place.code).append(")");
    // An empty end date means the place still exists; an empty start date means it existed from
    // the archive's beginning.
    if (place.validTo.empty())
        out.append(" esiste dal ").append(place.validFrom);
    else if (place.validFrom.empty())
        out.append(" è esistito fino al ").append(place.validTo);
    else
        out.append(" è esistito dal ").append(place.validFrom).append(" al ").append(place.validTo);
}

void PlaceAnswers::appendCandidates(const std::vector<const Place*>& candidates, std::string& out)
{
    const auto label = [](const Place* place) { return place->name + " (" + place->province + ")"; };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Place& candidate = *candidates[i];
        const std::string own = label(&candidate);
        // A label is shared when more than one candidate has the same name and province, e.g. two
        // "Castro (LE)" entries; those get code and years added.
        const bool shared = std::count_if(candidates.begin(), candidates.end(),
                                          [&](const Place* c) { return label(c) == own; }) > 1;
        if (i > 0)
            out.append(", ");
        if (!shared) {
            out.append(own);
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

const PlaceResolver* PlaceAnswers::readAll()
{
    if (!connect())
        return nullptr;
    const AfterDatabase settle;
    if (!m_resolver->readAll()) {
        m_error = describe(m_resolver->error());
        return nullptr;
    }
    return m_resolver.get();
}

PlaceAnswers::Outcome PlaceAnswers::resolve(std::string_view text, const Date& birthDate, std::string& reason)
{
    using Kind = PlaceResolver::Answer::Kind;
    Outcome outcome;
    const std::string_view typed = trimmed(text);
    // The reason quotes the raw text, blanks included, as the user typed it.
    const auto quoted = [&reason, text]() -> std::string& {
        return reason.append("«").append(text).append("»");
    };
    if (typed.empty()) {
        reason.append("luogo di nascita mancante");
        return outcome;
    }
    if (isCadastralCode(typed)) {
        if (const Place* place = placeOfCode(typed)) {
            // existed tells the caller whether the place existed on the birth date, which drives
            // its warning.
            outcome = {true, place->code, place, place->existedOn(birthDate)};
            return outcome;
        }
        // placeOfCode returned nothing because the archive could not be opened, not because the
        // code is absent.
        if (unavailable()) {
            // Without an archive a code is taken as it stands; the caller says once that it went unchecked.
            m_codeText.assign(typed);
            // Clearing bit 0x20 upper-cases an ASCII letter: 'h' becomes 'H', while 'H' stays as
            // it is.
            m_codeText[0] = static_cast<char>(m_codeText[0] & ~0x20);
            outcome.found = true;
            outcome.code = m_codeText;
            return outcome;
        }
        reason.append("codice catastale ");
        quoted().append(" non presente nell'archivio dei comuni");
        return outcome;
    }
    // Unlike a code, a name cannot be used without the archive.
    if (!connect()) {
        reason.append("impossibile cercare il luogo di nascita ");
        quoted().append(": ").append(m_error);
        return outcome;
    }
    const AfterDatabase settle;
    const PlaceResolver::Answer answer = m_resolver->resolve(typed, birthDate);
    switch (answer.kind) {
    case Kind::Found:
        // A name match carries the resolver's own judgement of whether the place existed on the
        // birth date.
        outcome = {true, answer.place->code, answer.place, answer.existedOnBirthDate};
        break;
    case Kind::Unknown:
        reason.append("luogo di nascita sconosciuto: ");
        quoted().append(" (né un comune né uno stato estero dell'archivio)");
        break;
    case Kind::Ambiguous:
        reason.append("luogo di nascita ambiguo: ");
        quoted().append(" può essere ");
        appendCandidates(answer.candidates, reason);
        reason.append("; indicare la provincia tra parentesi o il codice catastale");
        break;
    case Kind::NameTooLong:
        reason.append("nome del luogo di nascita troppo lungo (più di ")
            .append(std::to_string(PlaceResolver::MaxNameLength))
            .append(" byte)");
        break;
    case Kind::Failed:
        // The failure stays on this line: the next name is asked of a fresh
        // connection, and fails on its own line only if the archive still does.
        reason.append("impossibile cercare il luogo di nascita ");
        quoted().append(": ").append(describe(m_resolver->error()));
        m_resolver.reset();
        break;
    }
    return outcome;
}

} // namespace tessiora
