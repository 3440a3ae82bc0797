#include "PlaceAliases.h"

#include "PlaceNameFold.h"

#include <array>
#include <utility>

namespace tessiora {

namespace {

// Everyday names of places whose official name people seldom write, folded
// as searches fold them (lower case, no accents). Kept short on purpose: a
// name that means two places, or that the archive already answers, has no
// place here. Sources: the names the province capitals go by in the press
// and on road signs (ISTAT's list gives the official ones).
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> EverydayNames = {{
    {"reggio emilia", "Reggio nell'Emilia"},
    {"reggio nell emilia", "Reggio nell'Emilia"},
    {"reggio calabria", "Reggio di Calabria"},
    {"reggio di calabria", "Reggio di Calabria"},
    {"aquila", "L'Aquila"},
    {"spezia", "La Spezia"},
}};

// The abbreviations of saints' names that begin many place names, in the
// order their expansions are tried: «S.» may stand for San, Santa, Santo or,
// before a vowel, Sant'; «S.ta» for Santa; «SS.» for Santi (or Santissimo).
struct Abbreviation
{
    std::string_view written; // folded, with its full stop
    std::array<std::string_view, 4> meanings;
};
constexpr std::array<Abbreviation, 4> Abbreviations = {{
    {"ss.", {"Santi ", "Santissimo ", "", ""}},
    {"s.ta", {"Santa ", "", "", ""}},
    {"s.to", {"Santo ", "", "", ""}},
    {"s.", {"San ", "Santa ", "Santo ", "Sant'"}},
}};

bool isVowel(char ch)
{
    return ch == 'a' || ch == 'e' || ch == 'i' || ch == 'o' || ch == 'u';
}

} // namespace

std::vector<std::string> placeAliases(std::string_view name)
{
    std::vector<std::string> aliases;
    const std::string folded = foldPlaceName(name);
    // Apostrophes and hyphens are written as blanks as often as not.
    std::string plain;
    for (const char ch : folded)
        plain.push_back(ch == '\'' || ch == '-' ? ' ' : ch);
    for (const auto& [everyday, official] : EverydayNames) {
        if (plain == everyday)
            aliases.emplace_back(official);
    }
    for (const Abbreviation& abbreviation : Abbreviations) {
        if (folded.compare(0, abbreviation.written.size(), abbreviation.written) != 0)
            continue;
        std::string_view rest = std::string_view(folded).substr(abbreviation.written.size());
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (rest.empty())
            break;
        for (const std::string_view meaning : abbreviation.meanings) {
            if (meaning.empty())
                continue;
            // Sant' only before a vowel, and San, Santa, Santo not before one: «S. Agata» is Sant'Agata.
            if ((meaning.back() == '\'') != isVowel(rest.front()) && abbreviation.written == "s.")
                continue;
            aliases.push_back(std::string(meaning) + std::string(rest));
        }
        break;
    }
    return aliases;
}

} // namespace tessiora
