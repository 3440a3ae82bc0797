/*
 * Converts between UTF-8 and Windows-1252. Bytes below 0x80 and from 0xA0 to 0xFF stand for the
 * code point of the same value; only 0x80 to 0x9F go through HighControls, which byteOf searches
 * the other way. The UTF-8 side decodes on its own and writes '?' for anything it cannot carry.
 * Every Windows-1252 byte has a code point, so the other direction always succeeds.
 */
#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace tessiora {

namespace {

constexpr char Replacement = '?';

// Code points of bytes 0x80..0x9F. The five bytes that Windows-1252 leaves
// undefined map to the C1 control of the same value, so that every byte
// survives a round trip.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char32_t codePointOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : byte;
}

char byteOf(char32_t codePoint)
{
    // A code point from 0x80 to 0x9F is found only where the table holds it: U+0081 gives byte
    // 0x81, but U+0080 gives '?'.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return Replacement;
}

// Three bytes at most are enough: codePointOf never gives a value above the table's, and all of
// those are below U+10000.
void appendUtf8(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

void AppendUtf8AsWindows1252(std::string_view utf8, std::string& out)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            // Runs of ASCII are copied whole: names and codes are mostly ASCII.
            std::size_t end = i + 1;
            while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80)
                ++end;
            out.append(utf8.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        // Any other lead, whether a stray continuation byte or C0, C1, F5 and above, leaves length
        // 0 and so becomes '?'.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, codePoint = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, codePoint = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, codePoint = lead & 0x07, minimum = 0x10000;
        }
        // A malformed sequence gives one replacement for its lead byte and the
        // continuation bytes that followed it, and reading resumes after them.
        std::size_t next = i + 1;
        // Only continuation bytes are taken; the first other byte ends the sequence and is read
        // afresh.
        while (next < utf8.size() && next < i + length &&
               isContinuation(static_cast<unsigned char>(utf8[next]))) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[next]) & 0x3F);
            ++next;
        }
        // E2 82 followed by 'A' expects three bytes but stops after two: one '?' is written and
        // 'A' is read next.
        const bool complete = length != 0 && next == i + length;
        const bool wellFormed = complete && codePoint >= minimum && codePoint <= 0x10FFFF &&
                                !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        // byteOf also gives '?' for a well-formed character that Windows-1252 lacks.
        out.push_back(wellFormed ? byteOf(codePoint) : Replacement);
        i = next;
    }
}

void AppendWindows1252AsUtf8(std::string_view text, std::string& out)
{
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
            ++end;
        out.append(text.substr(i, end - i));
        if (end < text.size())
            appendUtf8(codePointOf(static_cast<unsigned char>(text[end++])), out);
        i = end;
    }
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    // Each UTF-8 sequence gives one byte, so the output is never longer than the input.
    out.reserve(utf8.size());
    AppendUtf8AsWindows1252(utf8, out);
    return out;
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    // The input size is a lower bound: each byte above 0x7F grows to two or three bytes.
    out.reserve(text.size());
    AppendWindows1252AsUtf8(text, out);
    return out;
}

} // namespace tessiora
