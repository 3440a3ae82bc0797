#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessiora {

class MunicipalityRegister;
class QtSession;

// codfisc's view of the places database: the place of a cadastral code, and
// the cadastral code of a place's name. Both go through the window's register
// and connect on first use. Answers are kept, so that a bulk run asks the
// database once per distinct code or name; texts are UTF-8.
class PlaceDirectory
{
public:
    struct Place
    {
        std::string name;
        std::string province;
    };

    explicit PlaceDirectory(QtSession& session);
    ~PlaceDirectory();
    PlaceDirectory(const PlaceDirectory&) = delete;
    PlaceDirectory& operator=(const PlaceDirectory&) = delete;

    // An explicit database file; without one the register looks in the
    // current directory, then in the installed data directory.
    void setDatabasePath(std::string_view path);
    // Connects now. False when the database cannot be used: error() says why.
    bool open();
    // setDatabasePath and open in one: a file named on purpose must be there,
    // whatever the places asked for later.
    bool openFile(std::string_view path);
    // Set once the database has failed; no later call asks it again.
    bool unavailable() const { return m_unavailable; }
    const std::string& error() const { return m_error; }

    // The place of a well-formed cadastral code (a letter and three digits,
    // either case); null when no place has it or the database is unavailable.
    const Place* placeOfCode(std::string_view code);

    // Looks up a place's name as typed ("roma", "Forli", "Castro (LE)":
    // case and accents ignored, the province in brackets when the name is
    // shared; either form of a name in two languages, "Bolzano" or "Bozen"). Among several places of that
    // name, the one that existed on the birth date (YYYY-MM-DD) is chosen when it is the only one. Appends
    // the cadastral code to out, or the Italian reason there is none; returns which of the two it appended.
    bool resolveName(std::string_view text, std::string_view isoDate, std::string& out);

private:
    struct Candidate
    {
        std::string code;
        std::string name;
        std::string province;
        std::string validFrom;
        std::string validTo;

        bool existedOn(std::string_view isoDate) const;
        std::string label() const;
    };

    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using CandidateMap = std::unordered_map<std::string, std::vector<Candidate>, TextHash, std::equal_to<>>;

    bool connect();
    bool findCandidates(std::string_view text, std::vector<Candidate>& candidates);
    // Reads every place once: from then on codes and names are answered
    // from memory.
    bool readAllPlaces();
    void prepareCodeSlots();
    static std::size_t codeSlot(std::string_view code); // CodeSlots when not a code
    static void appendCandidates(const std::vector<const Candidate*>& candidates, std::string& out);

    // Places are few: the number of distinct cadastral codes is fixed, and
    // the names a run may keep are capped so that memory stays bounded
    // whatever the input.
    static constexpr std::size_t CodeSlots = 26 * 1000;
    static constexpr std::size_t MaxCachedNames = 32 * 1024;
    // A code or a name is first asked of the database on its own; once a run
    // has asked this many of either, the whole table is read once.
    static constexpr int QueriesBeforeReadingAll = 16;

    QtSession& m_session;
    std::unique_ptr<MunicipalityRegister> m_register;
    std::string m_databasePath;
    std::string m_error;
    bool m_unavailable = false;
    std::vector<signed char> m_codeKnown; // per slot: 0 not asked yet, 1 place, -1 no place
    std::vector<Place> m_codePlaces;
    CandidateMap m_names; // by the text as given
    int m_codeQueries = 0;
    int m_nameQueries = 0;
    bool m_readAll = false;
    CandidateMap m_index; // by search key, every place, once all are read
};

} // namespace tessiora
