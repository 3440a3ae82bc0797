#pragma once

#include "Place.h"

#include <string>

namespace tessiora {

// A place as a search by name lists it.
struct PlaceListing
{
    Place place;
    // Set when the search found the place by an earlier name only: that name.
    std::string formerName;

    bool operator==(const PlaceListing&) const = default;
};

} // namespace tessiora
