/*
 * Tests the UTF-8 helpers. invalidUtf8Position gives the position, counting from 1, of the first
 * byte of the first bad sequence, or 0 when the whole text is valid. appendUtf8 and
 * decodeUtf8Sequence must agree at both ends of every sequence length.
 */
#include "Utf8Check.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

TEST(Utf8Check, FirstBadByteWhereverItFalls)
{
    // Runs of ASCII are skipped eight bytes at a time: the bad byte is put at
    // every place around those steps.
    for (std::size_t before = 0; before < 20; ++before) {
        // Covers a lone lead byte cut short by ASCII, a surrogate, an overlong form and a lead
        // byte beyond U+10FFFF. Each must be reported at its first byte.
        for (const std::string bad : {"\xe8", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf5\x80\x80\x80"}) {
            // The b's, before % 9 of them, shift the bad byte after the two-byte è. Example: with
            // before = 3 there are 3 b's, so the bad byte sits at 3 + 2 + 3 + 1 = 9.
            const std::string text =
                std::string(before, 'a') + "è" + std::string(before % 9, 'b') + bad + "cc";
            EXPECT_EQ(invalidUtf8Position(text), before + 2 + before % 9 + 1) << before << " " << bad.size();
        }
        EXPECT_EQ(invalidUtf8Position(std::string(before, 'a') + "Łè€😀" + std::string(before, 'z')), 0U);
    }
    EXPECT_EQ(invalidUtf8Position(""), 0U);
}

TEST(Utf8Check, WritesWhatItDecodes)
{
    // The pairs 0x7F/0x80, 0x7FF/0x800 and 0xFFFF/0x10000, plus 0x10FFFF, sit on both sides of
    // each change in encoded length.
    for (const char32_t codePoint :
         {U'A', U'è', U'Ł', U'€', U'😀', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
          char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        appendUtf8(codePoint, text);
        char32_t decoded = 0;
        // ASCII is a single byte, so decodeUtf8Sequence is only given multi-byte sequences here.
        if (codePoint < 0x80) {
            EXPECT_EQ(text, std::string(1, static_cast<char>(codePoint)));
            continue;
        }
        // The return value is the number of bytes taken, which must be the whole encoding.
        EXPECT_EQ(decodeUtf8Sequence(text, decoded), text.size()) << static_cast<unsigned>(codePoint);
        EXPECT_EQ(decoded, codePoint);
    }
}

} // namespace
} // namespace tessiora
