#include "NameLetters.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tessiora {

namespace {

struct Letters
{
    char32_t codePoint;
    const char* capitals;
};

constexpr Letters Table[] = {
#include "NameLetterTable.inc"
};

static_assert(std::is_sorted(std::begin(Table), std::end(Table),
                             [](const Letters& a, const Letters& b) { return a.codePoint < b.codePoint; }));

// The letters of Latin-1 and Latin Extended-A and -B, most of those that
// names hold, looked up directly; the rest by a search of the table.
constexpr char32_t DirectFirst = 0xC0;
constexpr char32_t DirectEnd = 0x250;

struct DirectLetters
{
    std::array<std::string_view, DirectEnd - DirectFirst> letters{};

    constexpr DirectLetters()
    {
        for (const Letters& entry : Table) {
            if (entry.codePoint >= DirectFirst && entry.codePoint < DirectEnd)
                letters[entry.codePoint - DirectFirst] = entry.capitals;
        }
    }
};

constexpr DirectLetters Direct;

std::string_view converted(char32_t codePoint)
{
    if (codePoint >= DirectFirst && codePoint < DirectEnd)
        return Direct.letters[codePoint - DirectFirst];
    const auto* found =
        std::lower_bound(std::begin(Table), std::end(Table), codePoint,
                         [](const Letters& entry, char32_t value) { return entry.codePoint < value; });
    if (found == std::end(Table) || found->codePoint != codePoint)
        return {};
    return found->capitals;
}

// The Latin-1 rows of capitals (0xC0) and small letters (0xE0) share one
// layout: A at 0-4, E at 8-11, I at 12-15, O at 18-22, U at 25-28.
std::string_view accentedVowel(char32_t codePoint)
{
    if (codePoint < 0xC0 || codePoint > 0xFF)
        return {};
    const unsigned column = (codePoint - 0xC0) % 0x20;
    if (column <= 4)
        return "A";
    if (column >= 8 && column <= 11)
        return "E";
    if (column >= 12 && column <= 15)
        return "I";
    if (column >= 18 && column <= 22)
        return "O";
    if (column >= 25 && column <= 28)
        return "U";
    return {};
}

} // namespace

std::string_view nameLetters(char32_t codePoint, NameLetterRule rule)
{
    return rule == NameLetterRule::Converted ? converted(codePoint) : accentedVowel(codePoint);
}

} // namespace tessiora
