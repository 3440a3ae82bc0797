#include "CodeReader.h"

#include "CodFiscImpl.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

constexpr std::size_t CodeLength = 16;
constexpr std::size_t ReadableLength = 9;
constexpr std::size_t FirstRead = 6; // positions 7 to 15 are read

enum class Slot : unsigned char
{
    Letter,
    Digit,
    Month
};

// What each of the sixteen positions may hold. Digits may also be written
// with the letters of a code changed for homonymy.
constexpr std::array<Slot, CodeLength> Layout = {
    Slot::Letter, Slot::Letter, Slot::Letter, Slot::Letter, Slot::Letter, Slot::Letter,
    Slot::Digit,  Slot::Digit,  Slot::Month,  Slot::Digit,  Slot::Digit,  Slot::Letter,
    Slot::Digit,  Slot::Digit,  Slot::Digit,  Slot::Letter,
};

// Month numbers of the letters A..Z; 0 for a letter that is no month.
constexpr std::array<signed char, 26> MonthOfLetter = {
    1, 2, 3, 4, 5,  0,  0,  6, 0, 0, 0, 7, 8, // A..M
    0, 0, 9, 0, 10, 11, 12, 0, 0, 0, 0, 0, 0, // N..Z
};

bool isBlank(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isUpper(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

char upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

int monthOf(char ch)
{
    return isUpper(ch) ? MonthOfLetter[static_cast<std::size_t>(ch - 'A')] : 0;
}

bool isDigitPosition(std::size_t index)
{
    return index < CodeLength && Layout[index] == Slot::Digit;
}

// The first position whose character breaks the layout of a sixteen-character code.
CodeFault layoutFault(std::string_view code)
{
    for (std::size_t i = 0; i < CodeLength; ++i) {
        const char ch = upper(code[i]);
        bool fits = true;
        CodeFault::Kind kind = CodeFault::Kind::LetterExpected;
        switch (Layout[i]) {
        case Slot::Letter:
            fits = isUpper(ch);
            break;
        case Slot::Digit:
            fits = isDigit(OmocodiaDigit(ch));
            kind = CodeFault::Kind::DigitExpected;
            break;
        case Slot::Month:
            fits = monthOf(ch) != 0;
            kind = CodeFault::Kind::MonthLetterExpected;
            break;
        }
        if (!fits) {
            CodeFault fault;
            fault.kind = kind;
            fault.position = static_cast<int>(i + 1);
            fault.found = ch;
            return fault;
        }
    }
    return {};
}

// Why a day in range still makes no date: 29 February of a common year, or
// a day past the end of its month.
CodeFault unsoundDateFault(const CodeFields& fields)
{
    CodeFault fault;
    if (fields.month == 2 && fields.dayNumber == 29) {
        fault.kind = CodeFault::Kind::NoLeapDay;
        fault.text = fields.year;
    } else {
        fault.kind = CodeFault::Kind::DayNotInMonth;
        fault.count = fields.dayNumber;
        fault.month = fields.month;
    }
    return fault;
}

struct DayField
{
    int value = 0; // 0 unless positions 10-11 are two digits
    bool inRange() const { return (value >= 1 && value <= 31) || (value >= 41 && value <= 71); }
};

// Positions 7 to 15, as many as exist, with a homonym's letters translated back.
DayField readPositions(std::string_view code, CodeFields& fields)
{
    std::array<char, ReadableLength> middle{};
    const std::size_t length = std::min(code.size() - FirstRead, ReadableLength);
    for (std::size_t i = 0; i < length; ++i) {
        const char ch = upper(code[i + FirstRead]);
        middle[i] = isDigitPosition(i + FirstRead) ? OmocodiaDigit(ch) : ch;
    }
    fields.year = {middle[0], middle[1]};
    fields.monthCharacter = middle[2];
    fields.month = monthOf(middle[2]);
    const std::size_t dayLength = std::min<std::size_t>(length - 3, 2);
    for (std::size_t i = 3; i < 3 + dayLength && isDigit(middle[i]); ++i)
        fields.dayNumber = fields.dayNumber * 10 + (middle[i] - '0');
    if (fields.dayNumber > 31) {
        fields.sex = 'F';
        fields.dayNumber -= 40;
    }
    fields.placeLength = static_cast<std::uint8_t>(length > 5 ? length - 5 : 0);
    std::copy_n(middle.begin() + 5, fields.placeLength, fields.place.begin());

    DayField day;
    if (dayLength == 2 && isDigit(middle[3]) && isDigit(middle[4]))
        day.value = (middle[3] - '0') * 10 + (middle[4] - '0');
    // Only the last two digits of the year are known; read them as 20yy,
    // which is a leap year exactly when the two digits can be one (00 may be 2000).
    const bool yearDigits = isDigit(middle[0]) && isDigit(middle[1]);
    const int year = 2000 + (middle[0] - '0') * 10 + (middle[1] - '0');
    fields.dateSound = yearDigits && fields.month != 0 && day.inRange() &&
                       fields.dayNumber <= DaysInMonth(fields.month, year);
    const std::string_view place = fields.cadastralCode();
    fields.placeSound =
        place.size() == 4 && isUpper(place[0]) && isDigit(place[1]) && isDigit(place[2]) && isDigit(place[3]);
    return day;
}

// What each byte may stand for in a code, worked out once for the reading of
// a well-formed sixteen-character code in a single pass. Eight bytes, so
// that a table entry is one load.
struct CodeByte
{
    char upper = 0;               // ASCII letters upper-cased, anything else as it is
    char digit = 0;               // the digit it stands for (a homonym's letter translated), or 0
    unsigned char month = 0;      // 1..12 for a month letter
    unsigned char oddValue = 0;   // its value at an odd position of the check
    unsigned char evenValue = 0;  // its value at an even position of the check
    unsigned char kinds = 0;      // the slots it may fill, as KindBits
    unsigned char unused[2] = {}; //
};

enum KindBits : unsigned char
{
    LetterBit = 1,
    DigitBit = 2,
    MonthBit = 4
};

constexpr std::array<unsigned char, CodeLength> RequiredKinds = {
    LetterBit, LetterBit, LetterBit, LetterBit, LetterBit, LetterBit, DigitBit, DigitBit,
    MonthBit,  DigitBit,  DigitBit,  LetterBit, DigitBit,  DigitBit,  DigitBit, LetterBit,
};

std::array<CodeByte, 256> makeCodeBytes()
{
    constexpr std::array<unsigned char, 26> OddLetters = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                          20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    std::array<CodeByte, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        CodeByte& byte = table[value];
        byte.upper = upper(static_cast<char>(value));
        const char translated = OmocodiaDigit(byte.upper);
        byte.digit = isDigit(translated) ? translated : '\0';
        byte.month = static_cast<unsigned char>(monthOf(byte.upper));
        if (isUpper(byte.upper)) {
            byte.oddValue = OddLetters[static_cast<std::size_t>(byte.upper - 'A')];
            byte.evenValue = static_cast<unsigned char>(byte.upper - 'A');
        } else if (isDigit(byte.upper)) {
            byte.oddValue = OddLetters[static_cast<std::size_t>(byte.upper - '0')];
            byte.evenValue = static_cast<unsigned char>(byte.upper - '0');
        }
        byte.kinds = static_cast<unsigned char>((isUpper(byte.upper) ? LetterBit : 0) |
                                                (byte.digit != '\0' ? DigitBit : 0) |
                                                (byte.month != 0 ? MonthBit : 0));
    }
    return table;
}

const std::array<CodeByte, 256> CodeBytes = makeCodeBytes();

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
    using Kind = CodeFault::Kind;
    fields.code = text;
    fields.readable = true;
    fields.year = {bytes(6).digit, bytes(7).digit};
    fields.monthCharacter = bytes(8).upper;
    fields.month = bytes(8).month;
    const int dayField = (bytes(9).digit - '0') * 10 + (bytes(10).digit - '0');
    fields.dayNumber = dayField;
    if (dayField > 31) {
        fields.sex = 'F';
        fields.dayNumber -= 40;
    }
    fields.place = {bytes(11).upper, bytes(12).digit, bytes(13).digit, bytes(14).digit};
    fields.placeLength = 4;
    fields.placeSound = true;
    const bool dayInRange = (dayField >= 1 && dayField <= 31) || (dayField >= 41 && dayField <= 71);
    const int year = 2000 + (fields.year[0] - '0') * 10 + (fields.year[1] - '0');
    fields.dateSound = dayInRange && fields.dayNumber <= DaysInMonth(fields.month, year);

    CodeFault& fault = fields.fault;
    if (!dayInRange) {
        fault.kind = Kind::DayOutOfRange;
        fault.text = {bytes(9).upper, bytes(10).upper};
    } else if (!fields.dateSound) {
        fault = unsoundDateFault(fields);
    } else {
        // Written out: fifteen table reads, which compilers otherwise turn into slow gathers.
        const int sum = bytes(0).oddValue + bytes(2).oddValue + bytes(4).oddValue + bytes(6).oddValue +
                        bytes(8).oddValue + bytes(10).oddValue + bytes(12).oddValue + bytes(14).oddValue +
                        bytes(1).evenValue + bytes(3).evenValue + bytes(5).evenValue + bytes(7).evenValue +
                        bytes(9).evenValue + bytes(11).evenValue + bytes(13).evenValue;
        fields.expectedCheck = static_cast<char>('A' + sum % 26);
        if (bytes(15).upper != fields.expectedCheck) {
            fault.kind = Kind::WrongCheckCharacter;
            fault.position = static_cast<int>(CodeLength);
            fault.found = bytes(15).upper;
            fault.expected = fields.expectedCheck;
        }
    }
    return true;
}

} // namespace

char OmocodiaDigit(char ch)
{
    // L M N P Q R S T U V: the alphabet from L to V without O.
    if (ch < 'L' || ch > 'V' || ch == 'O')
        return ch;
    return static_cast<char>('0' + (ch - 'L') - (ch > 'O' ? 1 : 0));
}

void CodeFields::appendDateText(std::string& out) const
{
    if (!readable)
        return;
    out.append(std::to_string(dayNumber)).push_back('/');
    if (month != 0)
        out.append({static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10)});
    else
        out.push_back(monthCharacter);
    out.push_back('/');
    out.append(year.data(), year.size());
}

CodeFields readCode(std::string_view text)
{
    using Kind = CodeFault::Kind;
    CodeFields fields;
    if (readWellFormed(text, fields))
        return fields;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    fields.code = text;
    CodeFault& fault = fields.fault;
    if (text.empty()) {
        fault.kind = Kind::Empty;
        return fields;
    }
    if (isNumericCodeText(text)) {
        fields.numeric = true;
        fault = readNumericCode(text, fields.numericCode);
        return fields;
    }

    DayField day;
    fields.readable = text.size() >= ReadableLength;
    if (fields.readable)
        day = readPositions(text, fields);

    if (std::any_of(text.begin(), text.end(), isBlank)) {
        fault.kind = Kind::ContainsBlank;
    } else if (text.size() != CodeLength) {
        fault.kind = Kind::WrongLength;
        fault.count = static_cast<int>(text.size());
    } else if (fault = layoutFault(text); fault.kind != Kind::None) {
    } else if (!day.inRange()) {
        fault.kind = Kind::DayOutOfRange;
        fault.text = {upper(text[9]), upper(text[10])};
    } else if (!fields.dateSound) {
        fault = unsoundDateFault(fields);
    } else {
        std::array<char, CodeLength - 1> first{};
        std::transform(text.begin(), text.begin() + first.size(), first.begin(), upper);
        fields.expectedCheck = CheckCharacter(std::string_view(first.data(), first.size()));
        if (upper(text[CodeLength - 1]) != fields.expectedCheck) {
            fault.kind = Kind::WrongCheckCharacter;
            fault.position = static_cast<int>(CodeLength);
            fault.found = upper(text[CodeLength - 1]);
            fault.expected = fields.expectedCheck;
        }
    }
    return fields;
}

void ReadFiscalCode(std::string_view text, CodeReading& reading)
{
    const CodeFields fields = readCode(text);
    reading.code.assign(fields.code);
    std::transform(reading.code.begin(), reading.code.end(), reading.code.begin(), upper);
    reading.yearText.clear();
    reading.monthText.clear();
    reading.dateText.clear();
    if (fields.readable) {
        reading.yearText.assign(fields.year.data(), fields.year.size());
        if (fields.month != 0)
            reading.monthText = {static_cast<char>('0' + fields.month / 10),
                                 static_cast<char>('0' + fields.month % 10)};
        else
            reading.monthText.assign(1, fields.monthCharacter);
        fields.appendDateText(reading.dateText);
    }
    reading.dayNumber = fields.dayNumber;
    reading.sex = fields.sex;
    reading.cadastralCode.assign(fields.cadastralCode());
    reading.readable = fields.readable;
    reading.valid = fields.valid();
    reading.fault = fields.fault;
    reading.reason = Utf8ToWindows1252(describe(fields.fault));
    reading.dateSound = fields.dateSound;
    reading.placeSound = fields.placeSound;
    reading.expectedCheck = fields.expectedCheck;
}

CodeReading ReadFiscalCode(std::string_view code)
{
    CodeReading reading;
    ReadFiscalCode(code, reading);
    return reading;
}

} // namespace tessiora
