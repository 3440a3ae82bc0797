/*
 * Turns the text of a sex column or argument into a Sex value. It trims spaces and tabs, then
 * matches the rest against a fixed table of eight lower-case words, folding case in ASCII only.
 * describe gives the Italian sentence for a text that read refuses.
 */
#include "SexText.h"

#include <array>

namespace tessiora {

namespace {

struct SexWord
{
    std::string_view word; // lower case
    Sex sex;
};

// Each word appears once, so the first match is the only one. The words must stay lower case,
// because equalIgnoringCase folds only the text's side.
constexpr std::array<SexWord, 8> Words = {{
    {"m", Sex::Male},
    {"f", Sex::Female},
    {"maschio", Sex::Male},
    {"femmina", Sex::Female},
    {"maschile", Sex::Male},
    {"femminile", Sex::Female},
    {"uomo", Sex::Male},
    {"donna", Sex::Female},
}};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // find_last_not_of cannot fail here, since a non-blank was found; for "  M " first is 2, last
    // is 2, and the length is 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool equalIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only A to Z are folded, so a byte of a UTF-8 letter passes unchanged and can never equal
        // a table word.
        const char ch = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (ch != lowerWord[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<Sex> SexText::read(std::string_view text)
{
    text = trimmed(text);
    for (const SexWord& entry : Words) {
        if (equalIgnoringCase(text, entry.word))
            return entry.sex;
    }
    return std::nullopt;
}

std::string SexText::describe(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return "sesso mancante";
    std::string out = "sesso non valido: «";
    out.append(text).append("» (M o F)");
    return out;
}

} // namespace tessiora
