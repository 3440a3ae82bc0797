#include "Omocodes.h"

#include "CodFiscImpl.h"
#include "CodeReader.h"

namespace tessiora {

namespace {

constexpr std::size_t CheckIndex = 15;
constexpr unsigned AllVariants = (1U << OmocodiaPositions.size()) - 1;

std::string variant(const std::string& base, unsigned positions)
{
    std::string code = base;
    for (std::size_t bit = 0; bit < OmocodiaPositions.size(); ++bit) {
        if (positions & (1U << bit)) {
            const auto index = static_cast<std::size_t>(OmocodiaPositions[bit] - 1);
            code[index] = OmocodiaLetter(code[index]);
        }
    }
    code[CheckIndex] = CheckCharacter(code);
    return code;
}

} // namespace

char OmocodiaLetter(char digit)
{
    constexpr std::string_view Letters = "LMNPQRSTUV";
    return digit >= '0' && digit <= '9' ? Letters[static_cast<std::size_t>(digit - '0')] : digit;
}

std::string BaseCode(std::string_view code)
{
    CodeReading reading;
    ReadFiscalCode(code, reading);
    if (!reading.valid)
        return {};
    std::string base = std::move(reading.code);
    for (const int position : OmocodiaPositions) {
        const auto index = static_cast<std::size_t>(position - 1);
        base[index] = OmocodiaDigit(base[index]);
    }
    base[CheckIndex] = CheckCharacter(base);
    return base;
}

std::vector<std::string> omocodes(std::string_view code, OmocodeRange range)
{
    const std::string base = BaseCode(code);
    if (base.empty())
        return {};
    std::vector<std::string> codes;
    if (range == OmocodeRange::TaxOffice) {
        codes.reserve(OmocodiaPositions.size());
        // Each step keeps the letters of the one before and replaces one more digit.
        for (std::size_t count = 1; count <= OmocodiaPositions.size(); ++count)
            codes.push_back(variant(base, (1U << count) - 1));
    } else {
        codes.reserve(AllVariants);
        for (unsigned positions = 1; positions <= AllVariants; ++positions)
            codes.push_back(variant(base, positions));
    }
    return codes;
}

} // namespace tessiora
