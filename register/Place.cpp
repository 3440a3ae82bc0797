#include "Place.h"

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

// "YYYY-MM-DD", written without the cost of formatted output: bulk work asks this once a line.
std::array<char, 10> isoDate(const Date& date)
{
    const int year = std::clamp(date.year, 0, 9999);
    const int month = std::clamp(date.month, 0, 99);
    const int day = std::clamp(date.day, 0, 99);
    const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
    return {digit(year / 1000),
            digit(year / 100),
            digit(year / 10),
            digit(year),
            '-',
            digit(month / 10),
            digit(month),
            '-',
            digit(day / 10),
            digit(day)};
}

} // namespace

bool Place::existedOn(const Date& date) const
{
    // A place ends on the day its successor begins.
    const std::array<char, 10> iso = isoDate(date);
    const std::string_view day(iso.data(), iso.size());
    return (validFrom.empty() || validFrom <= day) && (validTo.empty() || day < validTo);
}

} // namespace tessiora
