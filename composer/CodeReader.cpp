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
        if (fields.month == 2 && fields.dayNumber == 29) {
            fault.kind = Kind::NoLeapDay;
            fault.text = fields.year;
        } else {
            fault.kind = Kind::DayNotInMonth;
            fault.count = fields.dayNumber;
            fault.month = fields.month;
        }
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
