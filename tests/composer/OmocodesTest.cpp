/*
 * Checks omocodes(), which lists the homonym variants of a fiscal code. Given any code of the
 * person, plain or already a variant, it returns the same seven tax-office variants in a fixed
 * order. With OmocodeRange::AllVariants it returns all 127. Invalid input gives an empty list in
 * both ranges, and readBaseCode reports a fault for it. Each variant in the full range must read
 * back through readCode and readBaseCode to the same date, cadastral code and plain code.
 */
#include "Omocodes.h"
#include "CodeReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessiora {
namespace {

// The tax office's seven variants of RSSMRA80A01H501U. Each one replaces one more digit with a
// letter, starting at position 15 and moving left to position 7, and each has its own check
// character.
const std::vector<std::string> RossiHomonyms = {
    "RSSMRA80A01H50MM", "RSSMRA80A01H5LMX", "RSSMRA80A01HRLMS", "RSSMRA80A0MHRLMK",
    "RSSMRA80ALMHRLMV", "RSSMRA8LALMHRLMG", "RSSMRAULALMHRLMD",
};

TEST(Omocodes, TaxOfficeOrderFromAnyCodeOfThePerson)
{
    struct Case
    {
        const char* name;
        const char* code;
        std::vector<std::string> expected;
    };
    // Every case must give exactly the same list, so the result cannot depend on which of the
    // person's codes is passed. RSSMRA80A0MH501M replaces only position 11, which no tax-office
    // variant does on its own, yet it still leads back to the seven.
    const Case cases[] = {
        {"plain code", "RSSMRA80A01H501U", RossiHomonyms},
        {"lower case and blanks", " rssmra80a01h501u\n", RossiHomonyms},
        {"first homonym", "RSSMRA80A01H50MM", RossiHomonyms},
        {"last homonym", "RSSMRAULALMHRLMD", RossiHomonyms},
        {"homonym outside the tax office's order", "RSSMRA80A0MH501M", RossiHomonyms},
        {"woman",
         "BNCMRA75T45F205K",
         {"BNCMRA75T45F20RF", "BNCMRA75T45F2LRQ", "BNCMRA75T45FNLRF", "BNCMRA75T4RFNLRA", "BNCMRA75TQRFNLRM",
          "BNCMRA7RTQRFNLRY", "BNCMRATRTQRFNLRV"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(omocodes(c.code), c.expected) << c.name;
}

TEST(Omocodes, InvalidCodeGivesNone)
{
    // Covers an empty string, fifteen characters, a wrong check character, day 32, and a letter O
    // at position 14 where a digit belongs. Each must give nothing in both ranges, and
    // readBaseCode must report a fault.
    for (const char* code :
         {"", "RSSMRA80A01H501", "RSSMRA80A01H501X", "RSSMRA80A32H501U", "RSSMRA80A01H5O1U"}) {
        EXPECT_TRUE(omocodes(code).empty()) << code;
        EXPECT_TRUE(omocodes(code, OmocodeRange::AllVariants).empty()) << code;
        FiscalCode base;
        EXPECT_NE(readBaseCode(code, base).kind, CodeFault::Kind::None) << code;
    }
}

TEST(Omocodes, AllVariantsAreDistinctValidCodesOfThePerson)
{
    const std::vector<std::string> all = omocodes("RSSMRA80A01H501U", OmocodeRange::AllVariants);
    // 127 is 2^7 − 1: one variant for each nonempty subset of the seven digit positions. The set
    // below proves that no two subsets give the same string.
    ASSERT_EQ(all.size(), 127U);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 127U);
    for (const std::string& code : all) {
        const CodeFields fields = readCode(code);
        EXPECT_TRUE(fields.valid()) << code << ": " << describe(fields.fault);
        std::string date;
        // appendDateText appends, so date starts empty. The expected text has no leading zero on
        // the day.
        fields.appendDateText(date);
        EXPECT_EQ(date, "1/01/80") << code;
        EXPECT_EQ(fields.cadastralCode(), "H501") << code;
        FiscalCode base;
        // ASSERT rather than EXPECT, because base.view() below means nothing if reading failed.
        ASSERT_EQ(readBaseCode(code, base).kind, CodeFault::Kind::None) << code;
        EXPECT_EQ(base.view(), "RSSMRA80A01H501U") << code;
    }
    // Variant n replaces the positions of the bits of n, bit 0 for position 15:
    // the tax office's seven are the variants 1, 3, 7 ... 127 (indices 0, 2, 6 ... 126).
    for (std::size_t i = 0; i < RossiHomonyms.size(); ++i)
        EXPECT_EQ(all[(std::size_t{2} << i) - 2], RossiHomonyms[i]) << i;
    // Index 1 is variant 2, with only bit 1 set, so position 14 alone changes, from 0 to L.
    EXPECT_EQ(all[1], "RSSMRA80A01H5L1F");  // position 14 alone
    // Index 63 is variant 64, bit 6, so position 7 alone changes, from 8 to U.
    EXPECT_EQ(all[63], "RSSMRAU0A01H501R"); // position 7 alone
}

} // namespace
} // namespace tessiora
