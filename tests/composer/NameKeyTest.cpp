/*
 * Pins the three-letter keys compose builds from a surname and a first name, by composing with
 * every other field fixed and reading offsets 0-2 or 3-5. Surnames take consonants, then vowels,
 * then X as filler. First names with more than three consonants drop the second one. Letters with
 * diacritics are mapped to Latin letters before counting, and other characters are skipped.
 */
#include "Composer.h"

#include <gtest/gtest.h>

#include <string>

// The keys of surname and first name, read off composed codes.
namespace tessiora {
namespace {

std::string surnameKey(std::string_view surname)
{
    // On failure the fault text comes back in place of the key, so a mismatch shows why compose
    // refused the name.
    const ComposeResult result = compose({surname, "Mario", {1980, 1, 1}, Sex::Male, "H501"});
    return result.ok() ? std::string(result.code.view().substr(0, 3)) : describe(result.fault);
}

std::string firstNameKey(std::string_view firstName)
{
    const ComposeResult result = compose({"Rossi", firstName, {1980, 1, 1}, Sex::Male, "H501"});
    return result.ok() ? std::string(result.code.view().substr(3, 3)) : describe(result.fault);
}

struct KeyCase
{
    const char* name;
    const char* text;
    const char* key;
};

TEST(NameKeys, SurnameConsonantsThenVowelsThenX)
{
    // 'Al' gives LAX because the consonant L leads, then the vowel A, then X. 'Yoj' shows that Y
    // and J count as consonants, and 'R0ss1' shows that digits are skipped.
    const KeyCase cases[] = {
        {"three consonants", "Rossi", "RSS"},
        {"consonant then vowels", "Rea", "REA"},
        {"apostrophe skipped", "D'Amato", "DMT"},
        {"inner blank skipped", "De Luca", "DLC"},
        {"leading blank skipped", " Rossi", "RSS"},
        {"lower case", "rossi", "RSS"},
        {"fewer than three letters filled", "O'A", "OAX"},
        {"one letter padded with X", "R", "RXX"},
        {"one vowel padded with X", "o", "OXX"},
        {"one letter among signs", "D'", "DXX"},
        {"two letters, vowel first: the consonant leads", "Al", "LAX"},
        {"two letters, consonant first", "Li", "LIX"},
        {"two consonants", "Ng", "NGX"},
        {"two vowels", "Ea", "EAX"},
        {"apostrophe in a two-character surname", "O'", "OXX"},
        {"apostrophe first", "'O", "OXX"},
        {"blank in a two-character surname", " A", "AXX"},
        {"full stop", "B.", "BXX"},
        {"Y and J are consonants", "Yoj", "YJO"},
        {"digits are no letters", "R0ss1", "RSS"},
        {"accented vowel plain", "Nicolò", "NCL"},
        {"accented vowels only", "ÀÉÌ", "AEI"},
        {"accented vowel in two characters", "Èl", "LEX"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(surnameKey(c.text), c.key) << c.name << ": " << c.text;
}

TEST(NameKeys, FirstNameSkipsTheSecondOfFourConsonants)
{
    // Guglielmo has consonants G, G, L, L, M; dropping the second G gives GLL. 'Anna Maria' counts
    // N, N, M, R across the blank, giving NMR. With three or fewer consonants the surname rule
    // applies, so Ugo gives GUO.
    const KeyCase cases[] = {
        {"four consonants", "Guglielmo", "GLL"},
        {"four consonants, again", "Francesco", "FNC"},
        {"five consonants", "Gianfranco", "GFR"},
        {"three consonants", "Marco", "MRC"},
        {"two consonants", "Maria", "MRA"},
        {"two consonants and vowels", "Luca", "LCU"},
        {"consonant between vowels", "Ugo", "GUO"},
        {"two names count as one", "Anna Maria", "NMR"},
        {"letters and signs", "A.E", "AEX"},
        {"accented vowel, three letters", "Josè", "JSO"},
        {"accented vowel last", "Zoè", "ZOE"},
        {"accented vowel, two letters", "Zè", "ZEX"},
        {"two vowels", "Oè", "OEX"},
        {"one letter padded with X", "M", "MXX"},
        {"one accented letter", "È", "EXX"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(firstNameKey(c.text), c.key) << c.name << ": " << c.text;
}

// Letters with diacritics count as the tax office converts them before it
// takes a key; letters of other scripts count as none.
TEST(NameKeys, LettersWithDiacriticsAsTheTaxOfficeConvertsThem)
{
    // A mapping can add letters: ä becomes A and E, so 'Äa' has vowels A, E, A, and ß becomes SS,
    // so 'Weiß' gives W, S, S. ñ and Greek letters add nothing, so 'Peña' gives P, then E and A.
    const KeyCase surnames[] = {
        {"C with cedilla as C", "Çelik", "CLK"},
        {"S with caron as S", "Šaban", "SBN"},
        {"Z with caron as Z", "Žana", "ZNA"},
        {"C with caron as C", "Čapek", "CPK"},
        {"A with diaeresis as AE", "Bär", "BRA"},
        {"A with diaeresis as AE: the E counts", "Äa", "AEA"},
        {"O with diaeresis as OE", "Öz", "ZOE"},
        {"U with diaeresis as UE", "Üb", "BUE"},
        {"AE ligature", "Æs", "SAE"},
        {"OE ligature", "Œil", "LOE"},
        {"sharp s as SS", "Weiß", "WSS"},
        {"L with stroke as L, above U+00FF", "Łukasz", "LKS"},
        {"S with comma below, Romanian", "Ştefan", "STF"},
        {"R with caron, Czech", "Dvořák", "DVR"},
        {"O with double acute, Hungarian", "Erdős", "RDS"},
        {"D with stroke, Croatian", "Đurić", "DRC"},
        {"O with stroke", "Øya", "YOA"},
        {"A with ring", "Åsa", "SAA"},
        {"I without dot, Turkish", "Işık", "SKI"},
        {"Vietnamese", "Nguyễn", "NGY"},
        {"N with tilde counts as no letter", "Peña", "PEA"},
        {"Greek counts as no letter", "Papaδ", "PPA"},
    };
    for (const KeyCase& c : surnames)
        EXPECT_EQ(surnameKey(c.text), c.key) << c.name << ": " << c.text;

    // Mehmet has consonants M, H, M, T, so H is dropped to give MMT. In Jürgen the ü adds only
    // vowels, and J, R, G, N give JGN.
    const KeyCase firstNames[] = {
        {"François", "François", "FNC"},
        {"Ştefan", "Ştefan", "SFN"},
        {"Mehmet", "Mehmet", "MMT"},
        {"Jürgen", "Jürgen", "JGN"},
    };
    for (const KeyCase& c : firstNames)
        EXPECT_EQ(firstNameKey(c.text), c.key) << c.name;
}

} // namespace
} // namespace tessiora
