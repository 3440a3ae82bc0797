#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

struct Date;

// One place of the archive; texts are UTF-8.
struct Place
{
    enum class Kind : unsigned char
    {
        Municipality, // an Italian municipality that exists today
        Suppressed,   // an Italian municipality merged into another or renamed
        State,        // a foreign state, existing or ceased
        Territory     // a foreign territory that is no state of its own
    };

    std::string code;                     // cadastral code, "H501"
    std::string name;                     // "Roma"; "Bolzano/Bozen" for a name in two languages
    std::string province;                 // "RM"; "EE" for a foreign state
    std::string validFrom;                // ISO date, or empty when not known
    std::string validTo;                  // ISO date of the day it ended, or empty while it exists
    std::vector<std::string> formerNames; // names it had before ("Ortonovo" for Luni), also answered to
    // Provinces it belonged to before ("SS" for Olbia, now OT): a name with
    // one of them in brackets still means this place.
    std::vector<std::string> formerProvinces;
    Kind kind = Kind::Municipality;
    std::string istat;                    // the statistics institute's code, "058091"; empty abroad
    std::string postalCode;               // "00118-00199" for a town with many, as shown on one line
    std::vector<std::string> postalCodes; // every postal code, in order
    std::int64_t id = 0;                  // the archive's row: what tells apart two rows alike in all else

    // Whether the place existed on date; a place ends on the day its successor begins.
    bool existedOn(const Date& date) const;
    bool isForeign() const { return kind == Kind::State || kind == Kind::Territory; }

    bool operator==(const Place&) const = default;
};

// The word the archive keeps for a kind ("comune", "soppresso", "stato",
// "territorio"), and back; an unknown word has no kind.
std::string_view archiveWord(Place::Kind kind);
std::optional<Place::Kind> placeKindOf(std::string_view archiveWord);

} // namespace tessiora
