#pragma once

#include "PlaceResolver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

// codfisc's side of the places: where its archive is and the answers a bulk
// run has already had. Which place a text means is the resolver's to say, and
// the words for its answers the register's (PlaceWording); texts are UTF-8.
class PlaceAnswers
{
public:
    // programPath is argv[0], for finding the installed archive beside the program.
    explicit PlaceAnswers(std::string programPath);
    ~PlaceAnswers();
    PlaceAnswers(const PlaceAnswers&) = delete;
    PlaceAnswers& operator=(const PlaceAnswers&) = delete;

    // An explicit archive; without one, the file TESSIORA_ARCHIVIO names,
    // else the one that came with the program (PlaceArchiveLocation), or the
    // one setInstalledArchive names.
    void setArchive(std::string_view path);
    // Where the installed archive lies, for a caller that is not a program
    // of its own (a module loaded into a database).
    void setInstalledArchive(std::string_view path);
    // Where the archive is looked for, by the rule above.
    std::string archivePath() const { return locate(); }
    // Opens the archive now. False when it cannot be used: error() says why.
    bool open();
    // Set once the archive has failed; no later call asks it again.
    bool unavailable() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    // The place of a well-formed cadastral code; null when none has it or the
    // archive is unavailable.
    const Place* placeOfCode(std::string_view code);
    // Reads every place now and hands out the resolver, whose answers by code
    // threads may then share; null when the archive cannot be read.
    const PlaceResolver* readAll();

    struct Outcome
    {
        bool found = false;
        std::string_view code;        // found: the cadastral code
        const Place* place = nullptr; // found, and known to the archive
        bool existed = true;          // found: the place existed on the birth date
    };
    // The place a field names on a birth date: a cadastral code, or a name
    // as typed. Appends the Italian reason to reason when there is none.
    Outcome resolve(std::string_view text, const Date& birthDate, std::string& reason);

private:
    bool connect();
    std::string locate() const;

    std::string m_programPath;
    std::string m_explicitPath;
    std::string m_installedPath;
    std::unique_ptr<PlaceResolver> m_resolver;
    std::string m_error;
    std::string m_codeText;
};

} // namespace tessiora
