#include "Omocodes.h"

#include "CodFiscImpl.h"
#include "CodeReader.h"
#include "Utf8Check.h"
#include "Windows1252.h"

#include <algorithm>

namespace tessiora {

namespace {

constexpr std::size_t CheckIndex = FiscalCode::Length - 1;
constexpr unsigned AllVariants = (1U << OmocodiaPositions.size()) - 1;

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

void setCheckCharacter(FiscalCode& code)
{
    code.bytes()[CheckIndex] = CheckCharacter(code.view().substr(0, CheckIndex));
}

FiscalCode variant(const FiscalCode& base, unsigned positions)
{
    FiscalCode code = base;
    for (std::size_t bit = 0; bit < OmocodiaPositions.size(); ++bit) {
        if (positions & (1U << bit)) {
            char& digit = code.bytes()[static_cast<std::size_t>(OmocodiaPositions[bit] - 1)];
            digit = omocodiaLetter(digit);
        }
    }
    setCheckCharacter(code);
    return code;
}

} // namespace

char omocodiaLetter(char digit)
{
    constexpr std::string_view Letters = "LMNPQRSTUV";
    return digit >= '0' && digit <= '9' ? Letters[static_cast<std::size_t>(digit - '0')] : digit;
}

CodeFault readBaseCode(std::string_view code, FiscalCode& base)
{
    const CodeFields fields = readCode(code);
    if (!fields.valid()) {
        // A valid code is ASCII; other text is converted only to name the
        // character in the fault as the reader's Windows-1252 has it.
        return isAscii(code) ? fields.fault : readCode(Utf8ToWindows1252(code)).fault;
    }
    if (fields.numeric) {
        CodeFault fault;
        fault.kind = CodeFault::Kind::NotAPersonsCode;
        return fault;
    }
    std::transform(fields.code.begin(), fields.code.end(), base.bytes().begin(), upper);
    for (const int position : OmocodiaPositions) {
        char& ch = base.bytes()[static_cast<std::size_t>(position - 1)];
        ch = OmocodiaDigit(ch);
    }
    setCheckCharacter(base);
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
