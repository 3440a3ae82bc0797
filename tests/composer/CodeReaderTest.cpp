#include "CodeReader.h"

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

// Reasons quote with the Windows-1252 guillemets.
std::string q(const std::string& text)
{
    return "\xAB" + text + "\xBB";
}

TEST(ReadFiscalCode, ReadsWhatThePositionsHold)
{
    struct Case
    {
        const char* name;
        const char* code;
        const char* dateText;
        char sex;
        const char* cadastralCode;
        bool valid;
    };
    const Case cases[] = {
        {"man", "RSSMRA80A01H501U", "1/01/80", 'M', "H501", true},
        {"woman", "BNCMRA75T45F205K", "5/12/75", 'F', "F205", true},
        {"woman born on the first", "RSSMRA80A41H501Y", "1/01/80", 'F', "H501", true},
        {"lower case", "rssmra80a01h501u", "1/01/80", 'M', "H501", true},
        {"blanks around", " \tRSSMRA80A01H501U \r\n", "1/01/80", 'M', "H501", true},
        {"29 February of a year ending in 80", "RSSMRA80B29H501Q", "29/02/80", 'M', "H501", true},
        {"29 February of a year ending in 00", "RSSMRA00B29H501Y", "29/02/00", 'M', "H501", true},
        {"woman born on 29 February", "RSSMRA80B69H501U", "29/02/80", 'F', "H501", true},
        {"homonym: last digit as a letter", "RSSMRA80A01H50MM", "1/01/80", 'M', "H501", true},
        {"homonym: every digit as a letter", "RSSMRAULALMHRLMD", "1/01/80", 'M', "H501", true},
        {"homonym: day digit as a letter", "RSSMRA80A0MH501M", "1/01/80", 'M', "H501", true},
        {"homonym: woman", "BNCMRA75T45F2LRQ", "5/12/75", 'F', "F205", true},
        {"day field 32 reads as a woman born on day -8", "RSSMRA80A32H501U", "-8/01/80", 'F', "H501", false},
        {"month letter outside the table stays as typed", "RSSMRA80F01H501U", "1/F/80", 'M', "H501", false},
        {"day reading stops at a letter", "RSSMRA80AX1H501U", "0/01/80", 'M', "H501", false},
        {"nine characters", "RSSMRA80A", "0/01/80", 'M', "", false},
        {"one day digit", "RSSMRA80A4", "4/01/80", 'M', "", false},
        {"short cadastral code", "RSSMRA80A01H5", "1/01/80", 'M', "H5", false},
    };
    for (const Case& c : cases) {
        const CodeReading reading = ReadFiscalCode(c.code);
        EXPECT_TRUE(reading.readable) << c.name;
        EXPECT_EQ(reading.dateText, c.dateText) << c.name;
        EXPECT_EQ(reading.sex, c.sex) << c.name;
        EXPECT_EQ(reading.cadastralCode, c.cadastralCode) << c.name;
        EXPECT_EQ(reading.valid, c.valid) << c.name << ": " << reading.reason;
        EXPECT_EQ(reading.reason.empty(), c.valid) << c.name;
    }
}

TEST(ReadFiscalCode, ShortCodesAreNotReadable)
{
    for (const char* code : {"", "   ", "R", "RSSMRA80"}) {
        const CodeReading reading = ReadFiscalCode(code);
        EXPECT_FALSE(reading.readable) << '"' << code << '"';
        EXPECT_FALSE(reading.valid) << '"' << code << '"';
        EXPECT_TRUE(reading.dateText.empty() && reading.cadastralCode.empty() && reading.yearText.empty())
            << '"' << code << '"';
    }
}

TEST(ReadFiscalCode, SplitsYearMonthAndCode)
{
    const CodeReading reading = ReadFiscalCode("bncmra7lt4rf2lrq");
    EXPECT_EQ(reading.code, "BNCMRA7LT4RF2LRQ");
    EXPECT_EQ(reading.yearText, "70");
    EXPECT_EQ(reading.monthText, "12");
    EXPECT_EQ(reading.dayNumber, 5);
    EXPECT_EQ(reading.cadastralCode, "F205");
}

TEST(ReadFiscalCode, SaysWhyACodeIsInvalid)
{
    const std::string digitOrLetter = " ci vuole una cifra (o una lettera da L a V per omocodia), non ";
    const std::string month = "in posizione 9 ci vuole la lettera del mese (A B C D E H L M P R S T), non ";
    const std::string dayRange = " non valido (ammessi da 01 a 31 e da 41 a 71)";
    struct Case
    {
        std::string code;
        std::string reason;
    };
    const Case cases[] = {
        {"", "codice vuoto"},
        {" \t ", "codice vuoto"},
        {"RSSMRA 80A01H501U", "il codice contiene spazi"},
        {"RSSMRA80A01\tH501U", "il codice contiene spazi"},
        {"R", "il codice ha 1 carattere invece di 16"},
        {"RSSMRA80A01H501", "il codice ha 15 caratteri invece di 16"},
        {"RSSMRA80A01H501UX", "il codice ha 17 caratteri invece di 16"},
        {"1SSMRA80A01H501U", "in posizione 1 ci vuole una lettera, non " + q("1")},
        {"RS\xE8MRA80A01H501U", "in posizione 3 ci vuole una lettera, non " + q("\xE8")},
        {"RSSM\x01"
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
        const CodeReading reading = ReadFiscalCode(c.code);
        EXPECT_FALSE(reading.valid) << c.code;
        EXPECT_EQ(reading.reason, c.reason) << c.code;
    }
}

TEST(ReadFiscalCode, SoundPartsAndExpectedCheck)
{
    struct Case
    {
        const char* code;
        bool dateSound;
        bool placeSound;
        char expectedCheck;
    };
    const Case cases[] = {
        {"RSSMRA80A01H501U", true, true, 'U'}, {"RSSMRA80A01H501V", true, true, 'U'},
        {"RSSMRA80D31H501U", false, true, 0},  {"RSSMRA80A01H5X1U", true, false, 0},
        {"RSSMRA80A01H501", true, true, 0},    {"RSSMRA80A01", true, false, 0},
        {"RSSMRAX0A01H501U", false, true, 0},  {"RSSMRA80A01HH01U", true, false, 0},
    };
    for (const Case& c : cases) {
        const CodeReading reading = ReadFiscalCode(c.code);
        EXPECT_EQ(reading.dateSound, c.dateSound) << c.code;
        EXPECT_EQ(reading.placeSound, c.placeSound) << c.code;
        EXPECT_EQ(reading.expectedCheck, c.expectedCheck) << c.code;
    }
}

TEST(ReadFiscalCode, ReusedReadingHoldsNothingOfTheLastCode)
{
    CodeReading reading;
    ReadFiscalCode("BNCMRA75T45F205K", reading);
    ReadFiscalCode("RSSMRA80A01H501U", reading);
    EXPECT_EQ(reading.dateText, "1/01/80");
    EXPECT_EQ(reading.sex, 'M');
    ReadFiscalCode("RSSMRA", reading);
    EXPECT_FALSE(reading.readable);
    EXPECT_TRUE(reading.dateText.empty());
    EXPECT_EQ(reading.reason, "il codice ha 6 caratteri invece di 16");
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
        char found;
    };
    const Case cases[] = {
        {"valid", "RSSMRA80A01H501U", Kind::None, 0, '\0'},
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
    EXPECT_EQ(readCode("RSSMRA80A01H501V").fault.expected, 'U');
    EXPECT_EQ(readCode("RSSMRA80A01H501").fault.count, 15);
}

TEST(ReadCode, DescribesInUtf8)
{
    CodeFault fault;
    fault.kind = CodeFault::Kind::LetterExpected;
    fault.position = 6;
    fault.found = '\xC0';
    EXPECT_EQ(describe(fault), "in posizione 6 ci vuole una lettera, non «À»");
    fault.kind = CodeFault::Kind::DayNotInMonth;
    fault.count = 31;
    fault.month = 4;
    EXPECT_EQ(describe(fault), "il giorno 31 non esiste in aprile");
}

} // namespace
} // namespace tessiora
