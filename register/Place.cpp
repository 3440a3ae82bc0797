#include "Place.h"

#include "Person.h"

#include <initializer_list>

namespace tessiora {

namespace {

// "YYYY-MM-DD" as the number YYYYMMDD; 0 for a text of another form.
int dayNumber(std::string_view iso)
{
    if (iso.size() != 10)
        return 0;
    int value = 0;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (iso[i] < '0' || iso[i] > '9')
            return 0;
        value = value * 10 + (iso[i] - '0');
    }
    return value;
}

} // namespace

bool Place::existedOn(const Date& date) const
{
    // A place ends on the day its successor begins. Compared as numbers: bulk work asks this once a line.
    const int day = date.year * 10000 + date.month * 100 + date.day;
    return (validFrom.empty() || dayNumber(validFrom) <= day) &&
           (validTo.empty() || day < dayNumber(validTo));
}

} // namespace tessiora

namespace tessiora {

namespace {

constexpr std::string_view KindWords[] = {"comune", "soppresso", "stato", "territorio"};

} // namespace

std::string_view archiveWord(Place::Kind kind)
{
    return KindWords[static_cast<std::size_t>(kind)];
}

std::optional<Place::Kind> placeKindOf(std::string_view word)
{
    for (std::size_t i = 0; i < std::size(KindWords); ++i) {
        if (KindWords[i] == word)
            return static_cast<Place::Kind>(i);
    }
    return std::nullopt;
}

} // namespace tessiora
