#include "PlaceAnswers.h"

#include "PlaceArchiveLocation.h"
#include "PlaceWording.h"
#include "Platform.h"
#include "UpperVectorState.h"

#include <filesystem>
#include <system_error>

namespace tessiora {

namespace {

namespace fs = std::filesystem;

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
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

std::string PlaceAnswers::locate() const
{
    if (!m_explicitPath.empty())
        return m_explicitPath;
    const PlaceArchiveLocation chosen = PlaceArchiveLocation::choose({}, programDirectory(m_programPath));
    // A module loaded into a database program lies beside no program of ours.
    if (!m_installedPath.empty() && chosen.source != PlaceArchiveLocation::Source::Environment)
        return m_installedPath;
    return chosen.path.string();
}

bool PlaceAnswers::connect()
{
    if (m_resolver)
        return true;
    if (unavailable())
        return false;
    const std::string path = locate();
    auto resolver = std::make_unique<PlaceResolver>(path);
    const AfterDatabase settle;
    if (!resolver->open()) {
        m_error = describe(resolver->error());
        return false;
    }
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
    if (place == nullptr && m_resolver->error().failed())
        m_error = describe(m_resolver->error());
    return place;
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
    const auto quoted = [&reason, text]() -> std::string& {
        return reason.append("«").append(text).append("»");
    };
    if (typed.empty()) {
        reason.append(PlaceWording::answer({}, typed));
        return outcome;
    }
    if (isCadastralCode(typed)) {
        if (const Place* place = placeOfCode(typed)) {
            outcome = {true, place->code, place, place->existedOn(birthDate)};
            return outcome;
        }
        if (unavailable()) {
            // Without an archive a code is taken as it stands; the caller says once that it went unchecked.
            m_codeText.assign(typed);
            m_codeText[0] = static_cast<char>(m_codeText[0] & ~0x20);
            outcome.found = true;
            outcome.code = m_codeText;
            return outcome;
        }
        reason.append(PlaceWording::answer({}, typed));
        return outcome;
    }
    if (!connect()) {
        reason.append("impossibile cercare il luogo di nascita ");
        quoted().append(": ").append(m_error);
        return outcome;
    }
    const AfterDatabase settle;
    const PlaceResolver::Answer answer = m_resolver->resolve(typed, birthDate);
    if (answer.kind == Kind::Found) {
        outcome = {true, answer.place->code, answer.place, answer.existedOnBirthDate};
        return outcome;
    }
    reason.append(PlaceWording::answer(answer, typed, m_resolver->error()));
    // The failure stays on this line: the next name is asked of a fresh
    // connection, and fails on its own line only if the archive still does.
    if (answer.kind == Kind::Failed)
        m_resolver.reset();
    return outcome;
}

} // namespace tessiora
