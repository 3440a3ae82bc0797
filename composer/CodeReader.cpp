#include "CodeReader.h"

#include "CodeTables.h"
#include "Person.h"
#include "Utf8Check.h"

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

namespace tables = codetables;
using tables::CodeLength;
using Kind = CodeFault::Kind;

constexpr std::size_t ReadableLength = 9;
constexpr std::size_t PlaceStart = 11; // positions 12 to 15

enum KindBits : unsigned char
{
    LetterBit = 1,
    DigitBit = 2, // a digit, or a homonym's letter standing for one
    MonthBit = 4
};

// What each of the sixteen positions may hold.
constexpr std::array<unsigned char, CodeLength> RequiredKinds = {
    LetterBit, LetterBit, LetterBit, LetterBit, LetterBit, LetterBit, DigitBit, DigitBit,
    MonthBit,  DigitBit,  DigitBit,  LetterBit, DigitBit,  DigitBit,  DigitBit, LetterBit,
};

bool isBlank(char32_t ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isDigit(char32_t ch)
{
    return ch >= '0' && ch <= '9';
}

bool isUpper(char32_t ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// ASCII letters upper-cased; anything else as it is.
char32_t upper(char32_t ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}

// What each byte may stand for in a code, worked out once so that a
// well-formed code is read in a single pass. Four bytes, so that a table
// entry is one load.
struct CodeByte
{
    char upper = 0;          // ASCII letters upper-cased, anything else as it is
    char digit = 0;          // the digit it stands for (a homonym's letter translated), or 0
    unsigned char month = 0; // 1..12 for a month letter
    unsigned char kinds = 0; // the slots it may fill, as KindBits
};

std::array<CodeByte, 256> makeCodeBytes()
{
    std::array<CodeByte, 256> table{};
    for (unsigned value = 0; value < 0x80; ++value) {
        CodeByte& byte = table[value];
        byte.upper = static_cast<char>(upper(value));
        const char translated = tables::omocodiaDigit(byte.upper);
        byte.digit = isDigit(static_cast<unsigned char>(translated)) ? translated : '\0';
        byte.month = static_cast<unsigned char>(tables::monthOfLetter(byte.upper));
        byte.kinds = static_cast<unsigned char>(
            (isUpper(static_cast<unsigned char>(byte.upper)) ? LetterBit : 0) |
            (byte.digit != '\0' ? DigitBit : 0) | (byte.month != 0 ? MonthBit : 0));
    }
    return table;
}

const std::array<CodeByte, 256> CodeBytes = makeCodeBytes();

// The kinds of slot a character may fill.
unsigned char kindsOf(char32_t ch)
{
    return ch < 0x80 ? CodeBytes[ch].kinds : 0;
}

// The character at a digit position as the digit it stands for; a character
// outside ASCII, which no position holds, as '?'.
char digitAt(char32_t ch)
{
    return ch < 0x80 ? tables::omocodiaDigit(static_cast<char>(upper(ch))) : '?';
}

// Why a day in range still makes no date: 29 February of a common year, or
// a day past the end of its month.
CodeFault unsoundDateFault(const CodeFields& fields)
{
    CodeFault fault;
    if (fields.month == 2 && fields.dayNumber == 29) {
        fault.kind = Kind::NoLeapDay;
        fault.text = fields.year;
    } else {
        fault.kind = Kind::DayNotInMonth;
        fault.count = fields.dayNumber;
        fault.month = fields.month;
    }
    return fault;
}

// Only the last two digits of the year are known; read as 20yy, which is a
// leap year exactly when the two digits can be one (00 may be 2000).
bool isSoundDate(const CodeFields& fields, int dayField)
{
    const int year = 2000 + (fields.year[0] - '0') * 10 + (fields.year[1] - '0');
    return tables::isDayField(dayField) && isValidDate({year, fields.month, fields.dayNumber});
}

void setDay(CodeFields& fields, int dayField)
{
    fields.dayNumber = dayField;
    if (dayField > 31) {
        fields.sex = 'F';
        fields.dayNumber -= tables::WomanDayOffset;
    }
}

// The first sixteen characters of a text, with where each begins.
struct Characters
{
    std::array<char32_t, CodeLength> at{};
    std::array<std::size_t, CodeLength + 1> begin{}; // begin[n] is the end of the n-th
    std::size_t count = 0;                           // of the whole text
    std::size_t held = 0;                            // min(count, CodeLength)
};

// Decodes well-formed UTF-8 text.
Characters decode(std::string_view text)
{
    Characters chars;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t ch = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (ch >= 0x80)
            length = decodeUtf8Sequence(text.substr(i), ch);
        if (chars.count < CodeLength) {
            chars.at[chars.count] = ch;
            chars.begin[chars.count + 1] = i + length;
            chars.held = chars.count + 1;
        }
        ++chars.count;
        i += length;
    }
    return chars;
}

// The first position whose character breaks the layout of a sixteen-character code.
CodeFault layoutFault(const Characters& chars)
{
    for (std::size_t i = 0; i < CodeLength; ++i) {
        if ((kindsOf(chars.at[i]) & RequiredKinds[i]) != 0)
            continue;
        CodeFault fault;
        fault.kind = RequiredKinds[i] == DigitBit   ? Kind::DigitExpected
                     : RequiredKinds[i] == MonthBit ? Kind::MonthLetterExpected
                                                    : Kind::LetterExpected;
        fault.position = static_cast<int>(i + 1);
        fault.found = upper(chars.at[i]);
        return fault;
    }
    return {};
}

// Positions 7 to 15, as many as exist, with a homonym's letters translated
// back; returns the day field, or -1 unless positions 10-11 are two digits.
int readPositions(std::string_view text, const Characters& chars, CodeFields& fields)
{
    const auto at = [&chars](std::size_t i) { return i < chars.held ? chars.at[i] : char32_t{0}; };
    fields.year = {digitAt(at(6)), digitAt(at(7))};
    fields.month = at(8) < 0x80 ? tables::monthOfLetter(static_cast<char>(upper(at(8)))) : 0;
    const char dayTens = digitAt(at(9));
    const char dayUnits = digitAt(at(10));
    int dayField = -1;
    if (chars.held > 9 && isDigit(static_cast<unsigned char>(dayTens))) {
        const bool twoDigits = chars.held > 10 && isDigit(static_cast<unsigned char>(dayUnits));
        setDay(fields, twoDigits ? (dayTens - '0') * 10 + (dayUnits - '0') : dayTens - '0');
        if (twoDigits)
            dayField = (dayTens - '0') * 10 + (dayUnits - '0');
    }
    for (std::size_t i = PlaceStart; i < chars.held && i < PlaceStart + 4; ++i) {
        char32_t ch = upper(chars.at[i]);
        if (i > PlaceStart)
            ch = ch < 0x80 ? static_cast<unsigned char>(tables::omocodiaDigit(static_cast<char>(ch))) : ch;
        if (ch < 0x80) {
            fields.place[fields.placeLength++] = static_cast<char>(ch);
        } else {
            const std::string_view bytes = text.substr(chars.begin[i], chars.begin[i + 1] - chars.begin[i]);
            bytes.copy(fields.place.data() + fields.placeLength, bytes.size());
            fields.placeLength = static_cast<std::uint8_t>(fields.placeLength + bytes.size());
        }
    }
    const bool yearDigits = isDigit(static_cast<unsigned char>(fields.year[0])) &&
                            isDigit(static_cast<unsigned char>(fields.year[1]));
    fields.dateSound = yearDigits && fields.month != 0 && isSoundDate(fields, dayField);
    const std::string_view place = fields.cadastralCode();
    fields.placeSound = place.size() == 4 && isUpper(static_cast<unsigned char>(place[0])) &&
                        isDigit(static_cast<unsigned char>(place[1])) &&
                        isDigit(static_cast<unsigned char>(place[2])) &&
                        isDigit(static_cast<unsigned char>(place[3]));
    return dayField;
}

void checkCharacterFault(const std::array<char, CodeLength>& upperCode, CodeFields& fields)
{
    fields.expectedCheck = tables::checkCharacter(upperCode.data());
    if (upperCode[CodeLength - 1] != fields.expectedCheck) {
        fields.fault.kind = Kind::WrongCheckCharacter;
        fields.fault.position = static_cast<int>(CodeLength);
        fields.fault.found = static_cast<unsigned char>(upperCode[CodeLength - 1]);
        fields.fault.expected = fields.expectedCheck;
    }
}

// Reads a code of exactly sixteen characters whose every position holds what
// the layout wants; false leaves the rest to the general reading.
bool readWellFormed(std::string_view text, CodeFields& fields)
{
    if (text.size() != CodeLength)
        return false;
    std::array<const CodeByte*, CodeLength> byte;
    // Leaving at the first misfit keeps this loop scalar: gathered into
    // vector registers, the sixteen table reads cost more than they save.
    for (std::size_t i = 0; i < CodeLength; ++i) {
        byte[i] = &CodeBytes[static_cast<unsigned char>(text[i])];
        if ((byte[i]->kinds & RequiredKinds[i]) == 0)
            return false;
    }
    const auto bytes = [&byte](std::size_t i) -> const CodeByte& { return *byte[i]; };
    fields.code = text;
    fields.readable = true;
    fields.year = {bytes(6).digit, bytes(7).digit};
    fields.month = bytes(8).month;
    const int dayField = (bytes(9).digit - '0') * 10 + (bytes(10).digit - '0');
    setDay(fields, dayField);
    fields.place = {bytes(11).upper, bytes(12).digit, bytes(13).digit, bytes(14).digit};
    fields.placeLength = 4;
    fields.placeSound = true;
    fields.dateSound = isSoundDate(fields, dayField);

    if (!tables::isDayField(dayField)) {
        fields.fault.kind = Kind::DayOutOfRange;
        fields.fault.text = {bytes(9).upper, bytes(10).upper};
    } else if (!fields.dateSound) {
        fields.fault = unsoundDateFault(fields);
    } else {
        std::array<char, CodeLength> upperCode;
        for (std::size_t i = 0; i < CodeLength; ++i)
            upperCode[i] = bytes(i).upper;
        checkCharacterFault(upperCode, fields);
    }
    return true;
}

} // namespace

void CodeFields::appendDateText(std::string& out) const
{
    if (!dateSound)
        return;
    out.append(std::to_string(dayNumber)).push_back('/');
    out.append({static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '/'});
    out.append(year.data(), year.size());
}

CodeFields readCode(std::string_view text)
{
    CodeFields fields;
    if (readWellFormed(text, fields))
        return fields;
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    fields.code = text;
    CodeFault& fault = fields.fault;
    if (text.empty()) {
        fault.kind = Kind::Empty;
        return fields;
    }
    if (!isAscii(text)) {
        if (const std::size_t bad = invalidUtf8Position(text); bad != 0) {
            fault.kind = Kind::InvalidUtf8;
            fault.position = static_cast<int>(bad);
            return fields;
        }
    }
    if (isNumericCodeText(text)) {
        fields.numeric = true;
        fault = readNumericCode(text, fields.numericCode);
        return fields;
    }

    const Characters chars = decode(text);
    int dayField = -1;
    fields.readable = chars.count >= ReadableLength;
    if (fields.readable)
        dayField = readPositions(text, chars, fields);

    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return isBlank(static_cast<unsigned char>(c)); })) {
        fault.kind = Kind::ContainsBlank;
    } else if (chars.count != CodeLength) {
        fault.kind = Kind::WrongLength;
        fault.count = static_cast<int>(chars.count);
    } else if (fault = layoutFault(chars); fault.kind != Kind::None) {
    } else if (!tables::isDayField(dayField)) {
        fault.kind = Kind::DayOutOfRange;
        fault.text = {static_cast<char>(upper(chars.at[9])), static_cast<char>(upper(chars.at[10]))};
    } else if (!fields.dateSound) {
        fault = unsoundDateFault(fields);
    } else {
        std::array<char, CodeLength> upperCode;
        for (std::size_t i = 0; i < CodeLength; ++i)
            upperCode[i] = static_cast<char>(upper(chars.at[i]));
        checkCharacterFault(upperCode, fields);
    }
    return fields;
}

} // namespace tessiora
