/*
 * Tests conversion between UTF-8 and the Windows-1252 code page in both directions. ASCII passes
 * through, Latin-1 letters become single bytes, and the bytes 0x80 to 0x9F carry characters such
 * as €, ’, Œ and Ÿ. Characters the code page lacks, and malformed UTF-8, become question marks.
 * Every byte survives a round trip, and the append forms add to the string they are given.
 */
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

TEST(Windows1252, ConvertsBothWays)
{
    struct Case
    {
        const char* utf8;
        const char* windows1252;
    };
    const Case cases[] = {
        {"Rossi", "Rossi"},
        {"Zoè", "Zo\xE8"},
        {"NICOLÒ", "NICOL\xD2"},
        {"Peña", "Pe\xF1"
                 "a"},
        {"€", "\x80"},
        {"D’Amato", "D\x92"
                    "Amato"},
        {"Œuvre", "\x8C"
                  "uvre"},
        {"Ÿ", "\x9F"},
        {"«ß»", "\xAB\xDF\xBB"},
        {"ÿ", "\xFF"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252) << c.utf8;
        EXPECT_EQ(Windows1252ToUtf8(c.windows1252), c.utf8) << c.utf8;
    }
}

TEST(Windows1252, MissingCharactersAndMalformedUtf8BecomeQuestionMarks)
{
    struct Case
    {
        const char* name;
        const char* utf8;
        const char* windows1252;
    };
    // The cases fix how many ? a bad sequence gives. The two-byte overlong \xC0\xAF gives two,
    // while a three-byte overlong, a surrogate or a value past U+10FFFF gives one. A truncated
    // sequence gives one, and the ASCII byte after it is kept. U+0080 has no byte, because 0x80 is
    // the euro sign.
    const Case cases[] = {
        {"letter the code page lacks", "Łódź",
         "?\xF3"
         "d?"},
        {"ideograph", "漢a", "?a"},
        {"four-byte character", "a😀b", "a?b"},
        {"C1 control that the code page replaces", "\xC2\x80", "?"},
        {"truncated sequence at the end", "a\xC3", "a?"},
        {"truncated sequence before ASCII", "\xE2\x82(", "?("},
        {"stray continuation byte", "\x80z", "?z"},
        {"overlong encoding", "\xC0\xAF", "??"},
        {"overlong three-byte encoding", "\xE0\x80\xAF", "?"},
        {"surrogate", "\xED\xA0\x80", "?"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "?"},
        {"invalid lead byte", "\xFF", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252) << c.name;
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    // Every byte value, 0 to 255, must come back unchanged. So each byte needs a UTF-8 form that
    // converts back to that same byte.
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Windows1252, AppendingKeepsWhatIsThere)
{
    std::string out = "x";
    // Both calls append to out instead of replacing it. The second result follows the first, after
    // the x already there.
    AppendUtf8AsWindows1252("è", out);
    AppendWindows1252AsUtf8("\xE8", out);
    EXPECT_EQ(out, "x\xE8"
                   "è");
}

} // namespace
} // namespace tessiora
