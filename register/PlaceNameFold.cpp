/*
 * Folds UTF-8 text for comparison one code point at a time. ASCII capitals are lowered directly;
 * other code points are looked up in a table sorted by code point and replaced by their form
 * there, and anything not in the table is copied unchanged.
 */
#include "PlaceNameFold.h"

#include "Utf8Check.h"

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
        const std::size_t length = decodeUtf8Sequence(utf8.substr(i), codePoint);
        // After a malformed sequence only one byte is skipped, so the loop picks up again at the
        // next byte.
        if (length == 0) {
            out.append(ReplacementCharacter);
            ++i;
            continue;
        }
        // lower_bound needs Folds sorted by ascending code point.
        const auto* found =
            std::lower_bound(std::begin(Folds), std::end(Folds), codePoint,
                             [](const Fold& fold, char32_t value) { return fold.codePoint < value; });
        // A code point absent from the table is copied byte for byte, at its decoded length.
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
    // Only a hint: a form may be longer than the character it replaces.
    out.reserve(utf8.size());
    appendFoldedPlaceName(utf8, out);
    return out;
}

} // namespace tessiora
