#include "Place.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tessiora {

bool Place::existedOn(const Date& date) const
{
    std::array<char, 11> iso{};
    std::snprintf(iso.data(), iso.size(), "%04d-%02d-%02d", std::clamp(date.year, 0, 9999),
                  std::clamp(date.month, 0, 99), std::clamp(date.day, 0, 99));
    const std::string_view day(iso.data(), 10);
    return (validFrom.empty() || validFrom <= day) && (validTo.empty() || day < validTo);
}

} // namespace tessiora
