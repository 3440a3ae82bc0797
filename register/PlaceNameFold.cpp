#include "PlaceNameFold.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tessiora {

namespace {

struct Fold
{
    char32_t codePoint;
    const char* form;
};

constexpr Fold Folds[] = {
#include "PlaceNameFoldTable.inc"
};

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text and its
// code point, or 0 when it is malformed.
std::size_t decode(std::string_view text, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
    else
        return 0;
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

void appendFoldedPlaceName(std::string_view utf8, std::string& out)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char ch = utf8[i];
        if (static_cast<unsigned char>(ch) < 0x80) {
            out.push_back(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = decode(utf8.substr(i), codePoint);
        if (length == 0) {
            out.append(ReplacementCharacter);
            ++i;
            continue;
        }
        const auto* found =
            std::lower_bound(std::begin(Folds), std::end(Folds), codePoint,
                             [](const Fold& fold, char32_t value) { return fold.codePoint < value; });
        if (found != std::end(Folds) && found->codePoint == codePoint)
            out.append(found->form);
        else
            out.append(utf8.substr(i, length));
        i += length;
    }
}

std::string foldPlaceName(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    appendFoldedPlaceName(utf8, out);
    return out;
}

} // namespace tessiora
