#pragma once

// Which place a typed name or a cadastral code means on a birth date. The
// window, codfisc and the list window all ask this one class, so that they
// agree. Answers are values with no message text; callers word them.
// Standard C++ and SQLite only: codfisc needs no Qt to use it.

#include "Person.h"
#include "Place.h"
#include "PlaceArchiveError.h"
#include "PlaceListing.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tessiora {

class PlaceResolver
{
public:
    // Longer names are answered NameTooLong without being looked for: no
    // place's name comes near it.
    static constexpr std::size_t MaxNameLength = 200;
    static constexpr std::size_t MaxSuggestions = 3;

    struct Answer
    {
        enum class Kind : unsigned char
        {
            Found,       // place is set
            Unknown,     // no place of that name or code
            Ambiguous,   // candidates lists the places it may be, in the archive's order
            NameTooLong, // more than MaxNameLength bytes
            Failed       // the archive could not be read: see error()
        };

        Kind kind = Kind::Unknown;
        const Place* place = nullptr;         // Found: valid as long as the resolver
        bool existedOnBirthDate = true;       // Found: false when it did not exist that day
        std::vector<const Place*> candidates; // Ambiguous
        // Unknown name: up to MaxSuggestions places of a name near it, nearest first.
        std::vector<const Place*> suggestions;
    };

    using Listing = PlaceListing;

    // Places from the SQLite file at path (opened read-only on first need).
    explicit PlaceResolver(std::string databasePath);
    // Places from memory only; the resolver never fails.
    explicit PlaceResolver(const std::vector<Place>& places);
    ~PlaceResolver();
    PlaceResolver(const PlaceResolver&) = delete;
    PlaceResolver& operator=(const PlaceResolver&) = delete;

    // Opens the archive now; false with error() set when it cannot be used.
    bool open();
    // Reads every place at once, so that later answers need no query.
    bool readAll();
    // Set once the archive has failed; no later call asks it again.
    const PlaceArchiveError& error() const { return m_error; }

    // The place text holds a cadastral code ("H501", either case) or a name
    // as typed: case, accents and blanks around ignored, the province in
    // brackets for a name several places share ("Castro (LE)"), either form
    // of a name in two languages ("Bolzano" or "Bozen"), or a name the place
    // had before ("Ortonovo" for Luni) when no place has it now, and in brackets
    // a province the place belonged to before ("Olbia (SS)") when no place of
    // that name is in that province now. Among places of one name, the only
    // one that existed on birthDate is taken.
    Answer resolve(std::string_view text, const Date& birthDate);
    // The places whose name, or one of whose earlier names, holds text (case
    // and accents ignored, % and _ acting as wildcards), in Italian name
    // order; every place for an empty text. Empty on failure, with error() set.
    std::vector<Listing> search(std::string_view text);
    // The latest day on which the archive has a place begin or end (ISO):
    // how recent its data are. Empty when it records no dates or failed.
    std::string latestChange();
    // The places whose name is nearest to a name no place has, for «forse: …»;
    // up to MaxSuggestions, nearest first. Empty when none is near.
    std::vector<const Place*> suggest(std::string_view text);
    // The place of a well-formed cadastral code (a letter and three digits,
    // either case); null when none has it or the archive failed.
    const Place* placeOfCode(std::string_view code);
    // The same from what has been read so far, never asking the archive:
    // once readAll() has succeeded, threads may share this.
    const Place* knownPlaceOfCode(std::string_view code) const;

private:
    using Index = std::uint32_t;
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using IndexMap = std::unordered_map<std::string, std::vector<Index>, TextHash, std::equal_to<>>;
    struct KeyEntry
    {
        std::string key;
        Index index;
    };
    // Sorted by key once every place is read: one allocation, not one a key.
    using KeyList = std::vector<KeyEntry>;

    bool connect();
    bool fail(PlaceArchiveError::Kind kind, std::string detail = {});
    // Adds every row's place; indexes, when given, receives them in order.
    bool readRows(sqlite3_stmt* statement, std::vector<Index>* indexes = nullptr);
    void prepareNameQueries(bool searchKeys, const std::string& order);
    // The places a name means, asked of the archive for that name alone.
    bool queryName(std::string_view typed, std::vector<Index>& found);
    // The places a name means: asked of the archive, or from the keys once all is read.
    bool lookUpName(std::string_view text, std::vector<Index>& candidates);
    // Among homonyms told apart only by accents, those written as typed.
    void preferWrittenAsTyped(std::string_view text, std::vector<Index>& candidates) const;
    bool readFormerNames();
    bool readFormerProvinces();
    // "Olbia (SS)": the places of that name that were in that province before.
    bool findInFormerProvinces(std::string_view text, std::vector<Index>& found);
    Index addPlace(Place&& place);
    void indexKeys(const std::string& name, Index index, KeyList& keys);
    void sortKeys();
    // The name keys of every place read, sorted; once.
    void buildKeys();
    void findCandidates(std::string_view text, const KeyList& keys, std::vector<Index>& found) const;
    Answer choose(const std::vector<Index>& candidates, const Date& birthDate) const;

    static constexpr std::size_t CodeSlots = 26 * 1000;
    static constexpr std::int32_t NotAsked = -2;
    static constexpr std::int32_t NoPlace = -1;
    // A code or a name is first asked of the archive on its own; once a run
    // has asked this many of either, the whole table is read once.
    static constexpr int QueriesBeforeReadingAll = 16;
    // Texts a run may keep are capped so that memory stays bounded whatever the input.
    static constexpr std::size_t MaxAskedNames = 32 * 1024;

    std::string m_path;
    PlaceArchiveError m_error;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_byCode;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_byName;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_byFormerName;
    std::string m_columns; // the select list, every column by name
    std::string m_order;   // how a search orders its rows
    bool m_hasSearchKeys = false;
    std::deque<Place> m_places;
    std::vector<std::int32_t> m_slots;     // per cadastral code: a place, NoPlace or NotAsked
    KeyList m_keys;                        // search keys of places' own names, once all are read
    KeyList m_formerKeys;                  // the same for the names places had before
    std::vector<std::uint32_t> m_rowOrder; // per place, its row in the archive's order
    std::uint32_t m_nextRow = 0;
    IndexMap m_asked; // text as given to its candidates, for bulk work
    bool m_allRead = false;
    bool m_keysBuilt = false;
    bool m_formerProvincesRead = false;
    int m_codeQueries = 0;
    int m_nameQueries = 0;
};

} // namespace tessiora
