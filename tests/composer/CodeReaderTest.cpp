/*
 * Tests readCode, which reads a fiscal code's positions into CodeFields without needing the
 * person. It yields the date, the sex, the cadastral code, flags for sound parts, the expected
 * check character and a CodeFault; describe turns that fault into the Italian reason the code is
 * invalid. Fields are filled as far as the text allows, even for invalid codes, and homonym
 * letters are read back as digits. Cases cover valid and homonym codes, short and malformed texts,
 * each fault kind with its position, and the UTF-8 that describe writes.
 */
#include "CodeReader.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

// Wraps text in the guillemets that describe puts around a quoted character.
std::string q(const std::string& text)
{
    return "«" + text + "»";
}

// appendDateText adds to a string the caller passes in. An empty result means no date is shown,
// which the cases expect whenever the date is not sound.
std::string dateText(const CodeFields& fields)
{
    std::string text;
    fields.appendDateText(text);
    return text;
}

TEST(ReadCode, ReadsWhatThePositionsHold)
{
    struct Case
    {
        const char* name;
        const char* code;
        const char* dateText; // only a sound date is shown
        int dayNumber;
        int month;
        char sex;
        const char* cadastralCode;
        bool valid;
    };
    // Day field 32 is past 31, so it reads as a woman's day, 32 - 40 = -8, and the code is
    // invalid. A date is shown only when it is sound, but the cadastral code is given as far as
    // the text goes, as with H5 from a 13-character code.
    const Case cases[] = {
        {"man", "RSSMRA80A01H501U", "1/01/80", 1, 1, 'M', "H501", true},
        {"woman", "BNCMRA75T45F205K", "5/12/75", 5, 12, 'F', "F205", true},
        {"woman born on the first", "RSSMRA80A41H501Y", "1/01/80", 1, 1, 'F', "H501", true},
        {"lower case", "rssmra80a01h501u", "1/01/80", 1, 1, 'M', "H501", true},
        {"blanks around", " \tRSSMRA80A01H501U \r\n", "1/01/80", 1, 1, 'M', "H501", true},
        {"29 February of a year ending in 80", "RSSMRA80B29H501Q", "29/02/80", 29, 2, 'M', "H501", true},
        {"29 February of a year ending in 00", "RSSMRA00B29H501Y", "29/02/00", 29, 2, 'M', "H501", true},
        {"woman born on 29 February", "RSSMRA80B69H501U", "29/02/80", 29, 2, 'F', "H501", true},
        {"homonym: last digit as a letter", "RSSMRA80A01H50MM", "1/01/80", 1, 1, 'M', "H501", true},
        {"homonym: every digit as a letter", "RSSMRAULALMHRLMD", "1/01/80", 1, 1, 'M', "H501", true},
        {"homonym: day digit as a letter", "RSSMRA80A0MH501M", "1/01/80", 1, 1, 'M', "H501", true},
        {"homonym: woman", "BNCMRA75T45F2LRQ", "5/12/75", 5, 12, 'F', "F205", true},
        {"day field 32 reads as a woman born on day -8", "RSSMRA80A32H501U", "", -8, 1, 'F', "H501", false},
        {"month letter outside the table", "RSSMRA80F01H501U", "", 1, 0, 'M', "H501", false},
        {"day reading stops at a letter", "RSSMRA80AX1H501U", "", 0, 1, 'M', "H501", false},
        {"nine characters", "RSSMRA80A", "", 0, 1, 'M', "", false},
        {"one day digit", "RSSMRA80A4", "", 4, 1, 'M', "", false},
        {"short cadastral code", "RSSMRA80A01H5", "1/01/80", 1, 1, 'M', "H5", false},
        {"letter outside ASCII in the place kept as typed", "RSSMRA80A01Hè01U", "1/01/80", 1, 1, 'M', "Hè01",
         false},
    };
    // Every case in this table is readable, including the invalid ones, so the fields can be
    // compared whatever the fault.
    for (const Case& c : cases) {
        const CodeFields fields = readCode(c.code);
        EXPECT_TRUE(fields.readable) << c.name;
        EXPECT_EQ(dateText(fields), c.dateText) << c.name;
        EXPECT_EQ(fields.dayNumber, c.dayNumber) << c.name;
        EXPECT_EQ(fields.month, c.month) << c.name;
        EXPECT_EQ(fields.sex, c.sex) << c.name;
        EXPECT_EQ(fields.cadastralCode(), c.cadastralCode) << c.name;
        // valid() and an empty fault description must agree for every case.
        EXPECT_EQ(fields.valid(), c.valid) << c.name << ": " << describe(fields.fault);
        EXPECT_EQ(describe(fields.fault).empty(), c.valid) << c.name;
    }
}

TEST(ReadCode, ShortCodesAreNotReadable)
{
    // Fewer than nine characters are not readable. RSSMRAè0 is nine bytes but only eight
    // characters, because è takes two bytes in UTF-8, so the count is in characters.
    for (const char* code : {"", "   ", "R", "RSSMRA80", "RSSMRAè0"}) {
        const CodeFields fields = readCode(code);
        EXPECT_FALSE(fields.readable) << '"' << code << '"';
        EXPECT_FALSE(fields.valid()) << '"' << code << '"';
        EXPECT_TRUE(dateText(fields).empty() && fields.cadastralCode().empty()) << '"' << code << '"';
    }
}

TEST(ReadCode, TranslatesAHomonymsLettersBack)
{
    // Year 7L reads as 70 and day 4R as 45, a woman born on the 5th, and F2LR reads as F205. The
    // code field still keeps the text as typed, in lower case.
    const CodeFields fields = readCode("bncmra7lt4rf2lrq");
    EXPECT_EQ(fields.code, "bncmra7lt4rf2lrq");
    EXPECT_EQ(std::string(fields.year.data(), 2), "70");
    EXPECT_EQ(fields.month, 12);
    EXPECT_EQ(fields.dayNumber, 5);
    EXPECT_EQ(fields.cadastralCode(), "F205");
}

TEST(ReadCode, SaysWhyACodeIsInvalid)
{
    // These are shared tails of the expected messages, so each case spells out only its position
    // and the character found.
    const std::string digitOrLetter = " ci vuole una cifra (o una lettera da L a V per omocodia), non ";
    const std::string month = "in posizione 9 ci vuole la lettera del mese (A B C D E H L M P R S T), non ";
    const std::string dayRange = " non valido (ammessi da 01 a 31 e da 41 a 71)";
    struct Case
    {
        std::string code;
        std::string reason;
    };
    // Positions in messages count characters from 1. Homonym letters are undone before the day's
    // range check, but the day is quoted as typed: 4L reads as 40 and is reported as «4L». In
    // RSSMRA8MB69H501U, 8M is year 81 and 69 is a woman's 29th, a day 1981 does not have.
    // RSSMRA80A01H50è is 16 bytes but 15 characters.
    const Case cases[] = {
        {"", "codice vuoto"},
        {" \t ", "codice vuoto"},
        {"RSSMRA 80A01H501U", "il codice contiene spazi"},
        {"RSSMRA80A01\tH501U", "il codice contiene spazi"},
        {"R", "il codice ha 1 carattere invece di 16"},
        {"RSSMRA80A01H501", "il codice ha 15 caratteri invece di 16"},
        {"RSSMRA80A01H501UX", "il codice ha 17 caratteri invece di 16"},
        {"RSSMRA80A01H50è", "il codice ha 15 caratteri invece di 16"},
        {"RSS\xe8MRA80A01H501", "il codice non è testo UTF-8 valido (byte 4)"},
        {"1SSMRA80A01H501U", "in posizione 1 ci vuole una lettera, non " + q("1")},
        {"RSèMRA80A01H501U", "in posizione 3 ci vuole una lettera, non " + q("è")},
        {"RSŁMRA80A01H501U", "in posizione 3 ci vuole una lettera, non " + q("Ł")},
        {"RSSM\x01"
         "A80A01H501U",
         "in posizione 5 ci vuole una lettera, non un carattere di controllo"},
        {"RSSM\xc2\x85"
         "A80A01H501U",
         "in posizione 5 ci vuole una lettera, non un carattere di controllo"},
        {"RSSMRAA0A01H501U", "in posizione 7" + digitOrLetter + q("A")},
        {"RSSMRA8WA01H501U", "in posizione 8" + digitOrLetter + q("W")},
        {"RSSMRA80F01H501U", month + q("F")},
        {"RSSMRA80101H501U", month + q("1")},
        {"RSSMRA80A0KH501U", "in posizione 11" + digitOrLetter + q("K")},
        {"RSSMRA80A011501U", "in posizione 12 ci vuole una lettera, non " + q("1")},
        {"RSSMRA80A01H5K1U", "in posizione 14" + digitOrLetter + q("K")},
        {"RSSMRA80A01H501'", "in posizione 16 ci vuole una lettera, non " + q("'")},
        {"RSSMRA80A00H501U", "giorno " + q("00") + dayRange},
        {"RSSMRA80A32H501U", "giorno " + q("32") + dayRange},
        {"RSSMRA80A40H501U", "giorno " + q("40") + dayRange},
        {"RSSMRA80A72H501U", "giorno " + q("72") + dayRange},
        {"RSSMRA80A4LH501U", "giorno " + q("4L") + dayRange},
        {"RSSMRA80D31H501U", "il giorno 31 non esiste in aprile"},
        {"RSSMRA80D71H501U", "il giorno 31 non esiste in aprile"},
        {"RSSMRA80P31H501U", "il giorno 31 non esiste in settembre"},
        {"RSSMRA80B30H501U", "il giorno 30 non esiste in febbraio"},
        {"RSSMRA81B29H501U", "il 29 febbraio non esiste in un anno che finisce per 81"},
        {"RSSMRA8MB69H501U", "il 29 febbraio non esiste in un anno che finisce per 81"},
        {"RSSMRA80A01H501V", "carattere di controllo " + q("V") + " errato: dovrebbe essere " + q("U")},
        {"RSSMRA80A01H50MU", "carattere di controllo " + q("U") + " errato: dovrebbe essere " + q("M")},
    };
    for (const Case& c : cases) {
        const CodeFields fields = readCode(c.code);
        EXPECT_FALSE(fields.valid()) << c.code;
        EXPECT_EQ(describe(fields.fault), c.reason) << c.code;
    }
}

TEST(ReadCode, SoundPartsAndExpectedCheck)
{
    struct Case
    {
        const char* code;
        bool dateSound;
        bool placeSound;
        char expectedCheck;
    };
    // In these cases an expected check character is given only when the date and place are both
    // sound and all 16 characters are present. A wrong check character still yields the one it
    // should be.
    const Case cases[] = {
        {"RSSMRA80A01H501U", true, true, 'U'}, {"RSSMRA80A01H501V", true, true, 'U'},
        {"RSSMRA80D31H501U", false, true, 0},  {"RSSMRA80A01H5X1U", true, false, 0},
        {"RSSMRA80A01H501", true, true, 0},    {"RSSMRA80A01", true, false, 0},
        {"RSSMRAX0A01H501U", false, true, 0},  {"RSSMRA80A01HH01U", true, false, 0},
    };
    for (const Case& c : cases) {
        const CodeFields fields = readCode(c.code);
        EXPECT_EQ(fields.dateSound, c.dateSound) << c.code;
        EXPECT_EQ(fields.placeSound, c.placeSound) << c.code;
        EXPECT_EQ(fields.expectedCheck, c.expectedCheck) << c.code;
    }
}

TEST(ReadCode, FaultsCarryKindAndPosition)
{
    using Kind = CodeFault::Kind;
    struct Case
    {
        const char* name;
        const char* code;
        Kind kind;
        int position;
        char32_t found;
    };
    // position counts from 1 and is 0 when the fault is not tied to one character. found holds the
    // offending character as a code point, upper-cased, so w at position 8 is reported as W.
    const Case cases[] = {
        {"valid", "RSSMRA80A01H501U", Kind::None, 0, 0},
        {"letter outside ASCII", "RSSMRÀ80A01H501U", Kind::LetterExpected, 6, U'À'},
        {"blank only", "  ", Kind::Empty, 0, '\0'},
        {"inner blank", "RSSMRA 80A01H501U", Kind::ContainsBlank, 0, '\0'},
        {"fifteen characters", "RSSMRA80A01H501", Kind::WrongLength, 0, '\0'},
        {"digit among the surname letters", "R5SMRA80A01H501U", Kind::LetterExpected, 2, '5'},
        {"lower-case fault is reported in capitals", "rssmra8wa01h501u", Kind::DigitExpected, 8, 'W'},
        {"month letter F", "RSSMRA80F01H501U", Kind::MonthLetterExpected, 9, 'F'},
        {"day 32", "RSSMRA80A32H501U", Kind::DayOutOfRange, 0, '\0'},
        {"31 April", "RSSMRA80D31H501U", Kind::DayNotInMonth, 0, '\0'},
        {"29 February 1981", "RSSMRA81B29H501U", Kind::NoLeapDay, 0, '\0'},
        {"check character", "RSSMRA80A01H501V", Kind::WrongCheckCharacter, 16, 'V'},
    };
    for (const Case& c : cases) {
        const CodeFields fields = readCode(c.code);
        EXPECT_EQ(fields.fault.kind, c.kind) << c.name;
        EXPECT_EQ(fields.fault.position, c.position) << c.name;
        EXPECT_EQ(fields.fault.found, c.found) << c.name;
    }
    // The wrong-check fault keeps the character it should be, and the length fault keeps the
    // number of characters found.
    EXPECT_EQ(readCode("RSSMRA80A01H501V").fault.expected, 'U');
    EXPECT_EQ(readCode("RSSMRA80A01H501").fault.count, 15);
}

TEST(ReadCode, DescribesInUtf8)
{
    // A fault built by hand shows that describe uses only the fields its kind needs: position and
    // found for a letter, count and month for a missing day. Month 4 is named aprile.
    CodeFault fault;
    fault.kind = CodeFault::Kind::LetterExpected;
    fault.position = 6;
    fault.found = U'À';
    EXPECT_EQ(describe(fault), "in posizione 6 ci vuole una lettera, non «À»");
    fault.kind = CodeFault::Kind::DayNotInMonth;
    fault.count = 31;
    fault.month = 4;
    EXPECT_EQ(describe(fault), "il giorno 31 non esiste in aprile");
}

} // namespace
} // namespace tessiora
