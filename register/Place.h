#pragma once

#include "Person.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

// One place of the archive as the resolver answers with it; texts are UTF-8.
struct Place
{
    std::string code;                     // cadastral code, "H501"
    std::string name;                     // "Roma"; "Bolzano/Bozen" for a name in two languages
    std::string province;                 // "RM"; "EE" for a foreign state
    std::string validFrom;                // ISO date, or empty when not known
    std::string validTo;                  // ISO date of the day it ended, or empty while it exists
    std::vector<std::string> formerNames; // names it had before ("Ortonovo" for Luni), also answered to
    // Provinces it belonged to before ("SS" for Olbia, now OT): a name with
    // one of them in brackets still means this place.
    std::vector<std::string> formerProvinces;

    // Whether the place existed on date; a place ends on the day its successor begins.
    bool existedOn(const Date& date) const;
};

} // namespace tessiora
