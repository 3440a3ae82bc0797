#include "CodFiscImpl.h"

#include <gtest/gtest.h>

#include <string>

// Windows-1252 bytes are written as escapes: "\xE8" is è, "\xF2" is ò.
namespace tessiora {
namespace {

TEST(NameKeys, ClassifyLetterIsAsciiOnly)
{
    struct Case
    {
        unsigned char ch;
        int expected;
    };
    const Case cases[] = {
        {'A', Vowel},     {'e', Vowel},     {'U', Vowel},  {'o', Vowel},  {'B', Consonant}, {'z', Consonant},
        {'Y', Consonant}, {'j', Consonant}, {'0', Other},  {' ', Other},  {'\'', Other},    {'-', Other},
        {'.', Other},     {'@', Other},     {'[', Other},  {'`', Other},  {'{', Other},     {0xC8, Other},
        {0xE8, Other},    {0xF1, Other},    {0xDF, Other}, {0x00, Other}, {0xFF, Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyLetter(c.ch), c.expected) << "byte " << int(c.ch);
}

TEST(NameKeys, FoldsExactlyTheAccentedVowels)
{
    struct Row
    {
        const char* accented;
        char plain;
    };
    const Row rows[] = {
        {"\xC0\xC1\xC2\xC3\xC4", 'A'}, {"\xC8\xC9\xCA\xCB", 'E'}, {"\xCC\xCD\xCE\xCF", 'I'},
        {"\xD2\xD3\xD4\xD5\xD6", 'O'}, {"\xD9\xDA\xDB\xDC", 'U'}, {"\xE0\xE1\xE2\xE3\xE4", 'a'},
        {"\xE8\xE9\xEA\xEB", 'e'},     {"\xEC\xED\xEE\xEF", 'i'}, {"\xF2\xF3\xF4\xF5\xF6", 'o'},
        {"\xF9\xFA\xFB\xFC", 'u'},
    };
    std::string folded(256, '\0');
    for (int byte = 0; byte < 256; ++byte)
        folded[static_cast<std::size_t>(byte)] = static_cast<char>(byte);
    for (const Row& row : rows) {
        for (const char* p = row.accented; *p != '\0'; ++p)
            folded[static_cast<unsigned char>(*p)] = row.plain;
    }
    // Everything else stays, among them Å Æ Ç Ñ Ø Ý ß å æ ç ñ ø ý ÿ.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(FoldAccentedVowel(static_cast<unsigned char>(byte)),
                  static_cast<unsigned char>(folded[byte]))
            << "byte " << byte;
}

TEST(NameKeys, ExtractLetters)
{
    struct Case
    {
        const char* text;
        int extra;
        const char* key;
    };
    const Case cases[] = {
        {"Rossi", 0, "Rss"},
        {"Rea", 0, "Rea"},
        {"D'Amato", 0, "Dmt"},
        {"Guglielmo", 1, "Ggll"},
        {"Maria", 1, "Mrai"},
        {"Ugo", 1, "gUo"},
        {"Francesco", 1, "Frnc"},
        {"Luca", 1, "Lcua"},
        {"Marco", 1, "Mrca"},
        {"Gianfranco", 1, "Gnfr"},
        {"De Luca", 0, "DLc"},
        {" Rossi", 0, "Rss"},
        {"A.E", 1, "AEX"},
        {"O'A", 0, "OAX"},
        {"...", 0, "XXX"},
        {"", 1, "XXX"},
        {"Nicol\xF2", 0, "Ncl"},
        {"Jos\xE8", 1, "Jsoe"},
        {"Zo\xE8", 1, "Zoe"},
        {"No\xE8", 1, "Noe"},
        {"\xC0\xC9\xCC", 0, "AEI"},
        {"Pe\xF1"
         "a",
         0, "Pea"},
        {"\xD1o\xF1o", 0, "ooX"},
        {"\xC5sa", 0, "saX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractLetters(c.text, c.extra), c.key) << c.text;
}

TEST(NameKeys, FirstNameKey)
{
    struct Case
    {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"Guglielmo", "Gll"}, {"Maria", "Mra"},  {"Ugo", "gUo"},        {"Francesco", "Fnc"},
        {"Luca", "Lcu"},      {"Marco", "Mrc"},  {"Gianfranco", "Gfr"}, {"Jos\xE8", "Jso"},
        {"Zo\xE8", "Zoe"},    {"No\xE8", "Noe"}, {"A.E", "AEX"},        {"Anna Maria", "nMr"},
    };
    for (const Case& c : cases) {
        FixedText80 code("RSS");
        AppendFirstNameKey(code, c.name);
        EXPECT_EQ(code.view(), std::string("RSS") + c.key) << c.name;

        FixedText80 withoutSurname;
        AppendFirstNameKey(withoutSurname, c.name);
        EXPECT_EQ(withoutSurname.view(), c.key) << c.name << " without a surname key";
    }
}

TEST(NameKeys, TwoLetterKeyHoldsLettersOnly)
{
    struct Case
    {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"Al", "lAX"},
        {"Li", "LiX"},
        {"Bo", "BoX"},
        {"Ea", "EaX"},
        {"Ng", "NgX"},
        {"O'", "OXX"},
        {"'O", "OXX"},
        {" A", "AXX"},
        {"B.", "BXX"},
        {"''", "XXX"},
        {"\xC8l", "lEX"},
        {"Z\xE8", "ZeX"},
        {"O\xE8", "OeX"},
        {"\xF1"
         "a",
         "aXX"},
    };
    for (const Case& c : cases) {
        FixedText80 surname;
        AppendTwoLetterKey(surname, c.text, 1);
        EXPECT_EQ(surname.view(), c.key) << c.text << " as surname";

        FixedText80 firstName("RSS80A");
        AppendTwoLetterKey(firstName, c.text, 4);
        EXPECT_EQ(firstName.view(), std::string("RSS") + c.key + "80A") << c.text << " as first name";
    }
}

} // namespace
} // namespace tessiora
