/*
 * Tests the code tables: the check character's values at odd and even positions, the month letters
 * and names, the day-field ranges for men and women, and the letters that stand for digits in
 * homonym codes.
 */
#include "CodeTables.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

TEST(CheckCharacter, ConversionTableOfTheDecree)
{
    // Odd positions count by the decree's table, even positions by rank.
    struct Row
    {
        char letter;
        char digit;
        int odd;
        int even;
    };
    const Row rows[] = {
        {'A', '0', 1, 0},  {'B', '1', 0, 1},  {'C', '2', 5, 2},  {'D', '3', 7, 3},  {'E', '4', 9, 4},
        {'F', '5', 13, 5}, {'G', '6', 15, 6}, {'H', '7', 17, 7}, {'I', '8', 19, 8}, {'J', '9', 21, 9},
        {'K', 0, 2, 10},   {'L', 0, 4, 11},   {'M', 0, 18, 12},  {'N', 0, 20, 13},  {'O', 0, 11, 14},
        {'P', 0, 3, 15},   {'Q', 0, 6, 16},   {'R', 0, 8, 17},   {'S', 0, 12, 18},  {'T', 0, 14, 19},
        {'U', 0, 16, 20},  {'V', 0, 10, 21},  {'W', 0, 22, 22},  {'X', 0, 25, 23},  {'Y', 0, 24, 24},
        {'Z', 0, 23, 25},
    };
    // "B" at odd and "A" at even positions count nothing, so the check
    // character spells out the value of the one character placed among them.
    const std::string zero = "BABABABABABABAB";
    for (const Row& row : rows) {
        for (const char ch : {row.letter, row.digit}) {
            if (ch == 0)
                continue;
            // Index 0 is the code's first position, an odd one, so even indexes take the odd-table
            // value. Each character is tried at every one of the 15 positions.
            for (std::size_t position = 0; position < zero.size(); ++position) {
                std::string text = zero;
                text[position] = ch;
                const int value = position % 2 == 0 ? row.odd : row.even;
                // Each value is below 26, so it maps straight to a letter: F at position 1 counts
                // 13 and gives N.
                EXPECT_EQ(codetables::checkCharacter(text.c_str()), 'A' + value)
                    << ch << " at position " << position + 1;
            }
        }
    }
    // Odd positions sum 61, even ones 37: 98 mod 26 is 20.
    EXPECT_EQ(codetables::checkCharacter("RSSMRA80A01H501"), 'U');
}

TEST(CodeTables, MonthsDayFieldsAndHomonymLetters)
{
    const std::string letters = "ABCDEHLMPRST";
    for (int month = 1; month <= 12; ++month) {
        const char letter = letters[static_cast<std::size_t>(month - 1)];
        EXPECT_EQ(codetables::monthLetter(month), letter) << month;
        EXPECT_EQ(codetables::monthOfLetter(letter), month) << letter;
    }
    // Letters outside the table, a digit and a lower-case a all give month 0. So the lookup is
    // case-sensitive, and 0 means no month.
    for (const char letter : std::string("FGIJKNOQUVWXYZ0a"))
        EXPECT_EQ(codetables::monthOfLetter(letter), 0) << letter;
    EXPECT_EQ(codetables::monthOfLetter('\0'), 0);
    EXPECT_EQ(codetables::monthLetter(0), '\0');
    EXPECT_EQ(codetables::monthLetter(13), '\0');
    EXPECT_EQ(codetables::monthName(9), "settembre");
    EXPECT_EQ(codetables::monthName(0), "");

    // Day fields run from 1 to 31 for men and from 41 to 71 for women, the same days plus 40;
    // values between and outside are rejected.
    for (const int field : {1, 31, 41, 71})
        EXPECT_TRUE(codetables::isDayField(field)) << field;
    for (const int field : {-1, 0, 32, 40, 72, 99})
        EXPECT_FALSE(codetables::isDayField(field)) << field;

    const std::string homonymLetters = "LMNPQRSTUV";
    for (char digit = '0'; digit <= '9'; ++digit) {
        const char letter = homonymLetters[static_cast<std::size_t>(digit - '0')];
        EXPECT_EQ(codetables::omocodiaLetter(digit), letter);
        EXPECT_EQ(codetables::omocodiaDigit(letter), digit);
    }
    // omocodiaDigit returns any character that is not a homonym letter unchanged, digits and the
    // zero byte included.
    for (const char other : {'A', 'O', 'W', 'Z', '5', '\0'})
        EXPECT_EQ(codetables::omocodiaDigit(other), other) << other;
}

} // namespace
} // namespace tessiora
