/*
 * Checks FixedText80, a text held in at most 80 bytes. Construction and assignment keep only the
 * first 80 bytes. insert, erase and set take one-based positions, clamp or ignore positions
 * outside the text, and never grow it past 80.
 */
#include "CodFiscImpl.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

TEST(FixedText80, KeepsTheFirst80BytesOfALongerText)
{
    const std::string text = std::string(79, 'a') + "bcd";
    const FixedText80 constructed(text);
    FixedText80 assigned;
    assigned = text;

    // The cast gives both pointers the same type so the braced list deduces one element type, and
    // each check then runs on both copies.
    for (const FixedText80* fixed : {&constructed, static_cast<const FixedText80*>(&assigned)}) {
        EXPECT_EQ(fixed->length(), 80);
        EXPECT_EQ(fixed->view(), std::string(79, 'a') + "b");
    }
    EXPECT_EQ(FixedText80(std::string(80, 'z')).length(), 80);
    EXPECT_EQ(FixedText80("short").view(), "short");
}

TEST(FixedText80, InsertionRule)
{
    struct Case
    {
        const char* name;
        const char* before;
        int position;
        const char* piece;
        const char* after;
    };
    // Positions below one count as one, and positions past the end append, so 14 on 'ABC' appends.
    const Case cases[] = {
        {"at the start", "BCD", 1, "A", "ABCD"},
        {"in the middle moves the rest right", "ABEF", 3, "CD", "ABCDEF"},
        {"at one past the end appends", "ABC", 4, "D", "ABCD"},
        {"far beyond the end appends", "ABC", 14, "DE", "ABCDE"},
        {"position zero counts as one", "BC", 0, "A", "ABC"},
        {"negative position counts as one", "BC", -7, "A", "ABC"},
        {"into an empty text", "", 9, "X", "X"},
        {"empty piece changes nothing", "ABC", 2, "", "ABC"},
    };
    for (const Case& c : cases) {
        FixedText80 text(c.before);
        text.insert(c.position, c.piece);
        EXPECT_EQ(text.view(), c.after) << c.name;
    }
}

TEST(FixedText80, InsertionIsCutTo80Bytes)
{
    FixedText80 text(std::string(78, '.'));
    // 78 dots plus four letters make 82 bytes, so the last two dots are cut off.
    text.insert(1, "ABCD");
    EXPECT_EQ(text.length(), 80);
    EXPECT_EQ(text.view().substr(0, 5), "ABCD.");

    FixedText80 full(std::string(80, '.'));
    // A full text has no room, so the piece is dropped whole.
    full.insert(81, "lost");
    EXPECT_EQ(full.view(), std::string(80, '.'));
}

TEST(FixedText80, EraseAndSetIgnorePositionsOutsideTheText)
{
    struct Case
    {
        int position;
        int count;
        const char* after;
    };
    // erase(3, 99) leaves 'AB' because the count is cut at the end. Position 0 or 6, and a count
    // of 0 or -1, change nothing.
    const Case cases[] = {
        {1, 2, "CDE"},   {5, 1, "ABCD"},  {3, 99, "AB"},    {0, 1, "ABCDE"},
        {6, 1, "ABCDE"}, {2, 0, "ABCDE"}, {2, -1, "ABCDE"},
    };
    for (const Case& c : cases) {
        FixedText80 text("ABCDE");
        text.erase(c.position, c.count);
        EXPECT_EQ(text.view(), c.after) << "erase(" << c.position << ", " << c.count << ")";
    }

    FixedText80 text("abc");
    // set is one-based too: position 0 and position 4 of a three-byte text are ignored, and
    // position 2 replaces 'b'.
    text.set(0, 'X');
    text.set(4, 'X');
    text.set(2, 'B');
    EXPECT_EQ(text.view(), "aBc");
}

} // namespace
} // namespace tessiora
