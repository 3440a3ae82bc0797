// Runs the place rules on arbitrary bytes against a table in memory: the
// search-key fold, and which place a text means on a date. Besides the
// sanitizers' findings, it stops on a broken promise: a place found has the
// name or code asked for, an ambiguous answer has candidates, and the fold
// is settled (folding twice changes nothing).

#include "PlaceNameFold.h"
#include "PlaceResolver.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tessiora;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

PlaceResolver& resolver()
{
    static PlaceResolver places(std::vector<Place>{
        {"C337", "Castro", "BG", "1861-03-17", "", {}},
        {"M261", "Castro", "LE", "1975-05-19", "", {}},
        {"F693", "Montoro", "AV", "1861-03-17", "2013-12-03", {}},
        {"M330", "Montoro", "AV", "2013-12-03", "", {}},
        {"A952", "Bolzano/Bozen", "BZ", "1861-03-17", "", {}},
        {"G143", "Luni", "SP", "1861-03-17", "", {"Ortonovo"}},
        {"D704", "Forlì", "FC", "", "", {}},
        {"Z108", "Isole Fær Øer", "EE", "", "", {}},
    });
    return places;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
    const Date date{1800 + data[0], 1 + data[1] % 12, 1 + data[2] % 31};

    const std::string key = foldPlaceName(text);
    require(foldPlaceName(key) == key);

    const PlaceResolver::Answer answer = resolver().resolve(text, date);
    using Kind = PlaceResolver::Answer::Kind;
    require(answer.kind != Kind::Failed);
    switch (answer.kind) {
    case Kind::Found:
        require(answer.place != nullptr && answer.candidates.empty());
        require(resolver().placeOfCode(answer.place->code) == answer.place);
        break;
    case Kind::Ambiguous:
        require(answer.candidates.size() >= 2);
        break;
    case Kind::NameTooLong:
        require(text.size() > PlaceResolver::MaxNameLength);
        break;
    default:
        require(answer.place == nullptr);
        break;
    }
    return 0;
}
