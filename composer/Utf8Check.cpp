/*
 * UTF-8 helpers for checking typed text: one decoder, decodeUtf8Sequence, which
 * invalidUtf8Position walks the text with, plus an encoder, an ASCII test and a control-character
 * scan. The ASCII test and the scan for bad UTF-8 read eight bytes at a time while they can, then
 * finish byte by byte. Positions count from 1, so 0 means nothing was found.
 */
#include "Utf8Check.h"

#include <cstdint>
#include <cstring>

namespace tessiora {

bool isAscii(std::string_view text)
{
    std::size_t i = 0;
    std::uint64_t high = 0;
    // Eight bytes at a time: lines are mostly plain ASCII.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    // OR-ing keeps any high bit that was set; the mask tests bit 7 of each of the eight bytes.
    return (high & 0x8080808080808080u) == 0;
}

std::size_t decodeUtf8Sequence(std::string_view text, char32_t& codePoint)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong two-byte forms, and F5 or above would pass U+10FFFF, so
    // these and the continuation bytes are no lead.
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
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(char32_t codePoint, std::string& out)
{
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    // The number of bytes follows the value: U+00E9 gives C3 A9, and U+0800 and above take three
    // bytes or more.
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

std::size_t invalidUtf8Position(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            // Runs of ASCII, most of any line, are passed eight bytes at a time.
            for (; i + 8 <= text.size(); i += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, text.data() + i, 8);
                if ((word & 0x8080808080808080u) != 0)
                    break;
            }
            // Here a tail shorter than eight bytes, or a word with a high byte further on, is
            // passed one ASCII byte at a time; without this step i would never advance.
            if (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
                ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8Sequence(text.substr(i), codePoint);
        // The position reported is that of the lead byte, even when a continuation byte is what
        // fails.
        if (length == 0)
            return i + 1;
        i += length;
    }
    return 0;
}

std::size_t controlCharacterPosition(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f)
            return i + 1;
        // U+0080 to U+009F are written C2 80 to C2 9F.
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return i + 1;
    }
    return 0;
}

} // namespace tessiora
