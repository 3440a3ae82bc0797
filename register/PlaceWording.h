#pragma once

// The Italian words for what the resolver answers and for a place used on a
// day it did not exist. The window, the list and codfisc all show these
// sentences as they are; each front end only decides where they go.

#include "PlaceResolver.h"

#include <string>
#include <string_view>

namespace tessiora {

class PlaceWording
{
public:
    // "Roma (RM)"; "Francia (estero)" for a foreign state or territory.
    static std::string label(const Place& place);

    // The answer to typed (the text as given, a name or a cadastral code):
    // the place's label when found; otherwise why there is no place, naming
    // the candidates of an ambiguous name. error is the resolver's, for a
    // failed answer.
    static std::string answer(const PlaceResolver::Answer& answer, std::string_view typed,
                              const PlaceArchiveError& error = {});

    // Empty when place existed on birth or its record has no dates to tell;
    // otherwise the warning that names the place, the day it began or ended,
    // and asks to check the birthplace.
    static std::string lifetime(const Place& place, const Date& birth);

private:
    static void appendCandidates(const std::vector<const Place*>& candidates, std::string& out);
};

} // namespace tessiora
