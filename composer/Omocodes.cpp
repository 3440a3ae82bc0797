/*
 * Brings a fiscal code back to its person's plain code and builds homonym codes from it.
 * readBaseCode upper-cases the code it reads, turns the characters at the omocodia positions into
 * digits and recomputes the check character. omocodes then copies that base once for each bitmask,
 * writes letters at the chosen positions and recomputes the check again.
 */
#include "Omocodes.h"

#include "CodeReader.h"
#include "CodeTables.h"

#include <algorithm>

namespace tessiora {

namespace {

namespace tables = codetables;
using Code = std::array<char, FiscalCode::Length>;

constexpr std::size_t CheckIndex = FiscalCode::Length - 1;
// Seven positions give (1 << 7) - 1 = 127: the mask with every position set, and also the number
// of nonempty masks.
constexpr unsigned AllVariants = (1U << OmocodiaPositions.size()) - 1;

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

FiscalCode finished(Code& code)
{
    code[CheckIndex] = tables::checkCharacter(code.data());
    return FiscalCode(std::string_view(code.data(), code.size()));
}

// Bit b picks OmocodiaPositions[b], a position counted from 1: positions = 3 replaces positions 15
// and 14, which are indices 14 and 13.
FiscalCode variant(const FiscalCode& base, unsigned positions)
{
    Code code;
    base.view().copy(code.data(), code.size());
    for (std::size_t bit = 0; bit < OmocodiaPositions.size(); ++bit) {
        if (positions & (1U << bit)) {
            char& digit = code[static_cast<std::size_t>(OmocodiaPositions[bit] - 1)];
            digit = tables::omocodiaLetter(digit);
        }
    }
    return finished(code);
}

} // namespace

char omocodiaLetter(char digit)
{
    return tables::omocodiaLetter(digit);
}

CodeFault readBaseCode(std::string_view code, FiscalCode& base)
{
    const CodeFields fields = readCode(code);
    if (!fields.valid())
        return fields.fault;
    if (fields.numeric) {
        CodeFault fault;
        fault.kind = CodeFault::Kind::NotAPersonsCode;
        return fault;
    }
    Code plain;
    std::transform(fields.code.begin(), fields.code.end(), plain.begin(), upper);
    for (const int position : OmocodiaPositions) {
        char& ch = plain[static_cast<std::size_t>(position - 1)];
        ch = tables::omocodiaDigit(ch);
    }
    // The check character changes with the digits, so it is recomputed rather than kept.
    base = finished(plain);
    return {};
}

std::vector<std::string> omocodes(std::string_view code, OmocodeRange range)
{
    FiscalCode base;
    if (readBaseCode(code, base).kind != CodeFault::Kind::None)
        return {};
    const auto add = [&base](std::vector<std::string>& codes, unsigned positions) {
        codes.emplace_back(variant(base, positions).view());
    };
    std::vector<std::string> codes;
    // The masks run 1, 3, 7 ... 127: the first replaces position 15, the last all seven.
    if (range == OmocodeRange::TaxOffice) {
        codes.reserve(OmocodiaPositions.size());
        // Each step keeps the letters of the one before and replaces one more digit.
        for (std::size_t count = 1; count <= OmocodiaPositions.size(); ++count)
            add(codes, (1U << count) - 1);
    } else {
        codes.reserve(AllVariants);
        for (unsigned positions = 1; positions <= AllVariants; ++positions)
            add(codes, positions);
    }
    return codes;
}

} // namespace tessiora
