/*
 * Checks splitFields against byHand, a plain split at each tab, over empty lines, runs of tabs,
 * multi-byte letters, near-tab bytes and long fields. splitFields fills a fixed array of string
 * views and returns how many fields the line holds, even when that count is more than the array
 * can store.
 */
#include "FieldSplitter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tessiora {
namespace {

// Every field, as a plain search for each tab finds them.
std::vector<std::string> byHand(const std::string& line)
{
    // Starting with one empty field makes an empty line count as one field, with each tab adding
    // one: "\t" gives two empty fields.
    std::vector<std::string> fields(1);
    for (const char ch : line) {
        if (ch == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(ch);
    }
    return fields;
}

TEST(FieldSplitter, FindsEveryTabWhereverItFalls)
{
    const std::vector<std::string> lines = {
        "",
        "\t",
        "\t\t\t\t\t\t\t\t\t",
        "Rossi\tMario\tM\t1980-01-01\tH501",
        "12345678\t12345678\t1234567\t",
        "\tNicolò\tZoè\t",
        // Bytes one bit or one away from a tab must not count as one.
        std::string("\x08\t\x08\x01\x89\t\x0b\x19\x09\x88\x08\x08\x08\x08\x08\x08\x08\t\x01", 19),
        std::string(100, 'x') + "\t" + std::string(7, 'y') + "\t\t" + std::string(33, 'z'),
    };
    for (const std::string& line : lines) {
        const std::vector<std::string> expected = byHand(line);
        std::array<std::string_view, 16> fields;
        ASSERT_EQ(splitFields(line, fields), expected.size()) << line;
        // The loop is bounded by the array's size too, since the returned count can exceed the
        // number of fields stored.
        for (std::size_t i = 0; i < expected.size() && i < fields.size(); ++i)
            EXPECT_EQ(fields[i], expected[i]) << line << " field " << i;
    }
}

TEST(FieldSplitter, CountsFieldsBeyondItsRoom)
{
    std::array<std::string_view, 2> fields;
    EXPECT_EQ(splitFields("a\tb\tc\td", fields), 4U);
    EXPECT_EQ(fields[0], "a");
    EXPECT_EQ(fields[1], "b");
}

} // namespace
} // namespace tessiora
