#include "CodeReader.h"

#include "CodFiscImpl.h"

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

constexpr std::size_t CodeLength = 16;
constexpr std::size_t ReadableLength = 9;
// Windows-1252 guillemets, as Italian quotes a text.
constexpr std::string_view OpenQuote = "\xAB";
constexpr std::string_view CloseQuote = "\xBB";

constexpr std::array<std::string_view, 12> MonthNames = {
    "gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
    "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre",
};

enum class Slot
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

bool isBlank(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Index of a month letter (0 for A .. 11 for T), or -1.
int monthIndex(char ch)
{
    switch (ch) {
    case 'A':
        return 0;
    case 'B':
        return 1;
    case 'C':
        return 2;
    case 'D':
        return 3;
    case 'E':
        return 4;
    case 'H':
        return 5;
    case 'L':
        return 6;
    case 'M':
        return 7;
    case 'P':
        return 8;
    case 'R':
        return 9;
    case 'S':
        return 10;
    case 'T':
        return 11;
    default:
        return -1;
    }
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isUpper(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// Like substr, but a start past the end gives an empty text.
std::string_view part(std::string_view text, std::size_t start, std::size_t count)
{
    return start < text.size() ? text.substr(start, count) : std::string_view();
}

bool isDigitPosition(std::size_t index)
{
    return index < CodeLength && Layout[index] == Slot::Digit;
}

std::string quoted(std::string_view text)
{
    return std::string(OpenQuote).append(text).append(CloseQuote);
}

std::string quoted(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F)
        return "un carattere di controllo";
    return quoted(std::string_view(&ch, 1));
}

std::string twoDigits(int value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The reason why the layout of a sixteen-character code is broken, or empty.
std::string layoutFault(std::string_view code)
{
    for (std::size_t i = 0; i < CodeLength; ++i) {
        const char ch = code[i];
        const auto position = [i] { return std::to_string(i + 1); };
        switch (Layout[i]) {
        case Slot::Letter:
            if (!isUpper(ch))
                return "in posizione " + position() + " ci vuole una lettera, non " + quoted(ch);
            break;
        case Slot::Digit:
            if (!isDigit(OmocodiaDigit(ch)))
                return "in posizione " + position() +
                       " ci vuole una cifra (o una lettera da L a V per omocodia), non " + quoted(ch);
            break;
        case Slot::Month:
            if (monthIndex(ch) < 0)
                return "in posizione 9 ci vuole la lettera del mese (A B C D E H L M P R S T), non " +
                       quoted(ch);
            break;
        }
    }
    return {};
}

// The date as the positions hold it, for judging whether it exists.
struct DateFields
{
    std::string dayField; // positions 10-11, translated
    int year = -1;        // 0..99, or -1 when positions 7-8 are not two digits
    int month = 0;        // 1..12, or 0 for a letter outside the table
    int day = 0;          // day of month, 40 taken off for a woman

    int dayFieldValue() const
    {
        if (dayField.size() != 2 || !isDigit(dayField[0]) || !isDigit(dayField[1]))
            return 0;
        return (dayField[0] - '0') * 10 + (dayField[1] - '0');
    }
    bool dayInRange() const
    {
        const int value = dayFieldValue();
        return (value >= 1 && value <= 31) || (value >= 41 && value <= 71);
    }
    bool sound() const
    {
        // Only the last two digits of the year are known; read them as 20yy,
        // which is a leap year exactly when the two digits can be one (00 may be 2000).
        return year >= 0 && month != 0 && dayInRange() && day <= DaysInMonth(month, 2000 + year);
    }
};

// Fills the reading from positions 7 to 15 (as many as exist), with the digits
// of a homonym's code translated back; returns the date as read.
DateFields readPositions(std::string_view code, CodeReading& reading)
{
    std::array<char, ReadableLength> middle{};
    const std::size_t length = std::min(code.size() - 6, ReadableLength);
    for (std::size_t i = 0; i < length; ++i)
        middle[i] = isDigitPosition(i + 6) ? OmocodiaDigit(code[i + 6]) : code[i + 6];
    const std::string_view parts(middle.data(), length);

    DateFields date;
    reading.yearText = part(parts, 0, 2);
    if (isDigit(parts[0]) && isDigit(parts[1]))
        date.year = (parts[0] - '0') * 10 + (parts[1] - '0');
    const char monthLetter = parts[2];
    if (const int index = monthIndex(monthLetter); index < 0) {
        reading.monthText.assign(1, monthLetter);
    } else {
        date.month = index + 1;
        reading.monthText = twoDigits(date.month);
    }
    const std::string_view day = part(parts, 3, 2);
    for (std::size_t i = 0; i < day.size() && isDigit(day[i]); ++i)
        reading.dayNumber = reading.dayNumber * 10 + (day[i] - '0');
    if (reading.dayNumber > 31) {
        reading.sex = 'F';
        reading.dayNumber -= 40;
    }
    reading.cadastralCode = part(parts, 5, 4);
    reading.dateText = std::to_string(reading.dayNumber);
    reading.dateText.append("/").append(reading.monthText).append("/").append(reading.yearText);

    date.dayField = day;
    date.day = reading.dayNumber;
    return date;
}

} // namespace

char OmocodiaDigit(char ch)
{
    // L M N P Q R S T U V: the alphabet from L to V without O.
    if (ch < 'L' || ch > 'V' || ch == 'O')
        return ch;
    return static_cast<char>('0' + (ch - 'L') - (ch > 'O' ? 1 : 0));
}

void ReadFiscalCode(std::string_view text, CodeReading& reading)
{
    reading.code.clear();
    reading.yearText.clear();
    reading.monthText.clear();
    reading.dayNumber = 0;
    reading.sex = 'M';
    reading.cadastralCode.clear();
    reading.dateText.clear();
    reading.readable = false;
    reading.valid = false;
    reading.reason.clear();
    reading.dateSound = false;
    reading.placeSound = false;
    reading.expectedCheck = '\0';

    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty()) {
        reading.reason = "codice vuoto";
        return;
    }
    reading.code.assign(text);
    for (char& ch : reading.code) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - ('a' - 'A'));
    }
    const std::string_view code = reading.code;

    DateFields date;
    reading.readable = code.size() >= ReadableLength;
    if (reading.readable) {
        date = readPositions(code, reading);
        reading.dateSound = date.sound();
        const std::string_view place = reading.cadastralCode;
        reading.placeSound = place.size() == 4 && isUpper(place[0]) && isDigit(place[1]) &&
                             isDigit(place[2]) && isDigit(place[3]);
    }

    if (std::any_of(code.begin(), code.end(), isBlank)) {
        reading.reason = "il codice contiene spazi";
    } else if (code.size() != CodeLength) {
        reading.reason = "il codice ha " + std::to_string(code.size()) +
                         (code.size() == 1 ? " carattere" : " caratteri") + " invece di 16";
    } else if (std::string fault = layoutFault(code); !fault.empty()) {
        reading.reason = std::move(fault);
    } else if (!date.dayInRange()) {
        reading.reason =
            "giorno " + quoted(code.substr(9, 2)) + " non valido (ammessi da 01 a 31 e da 41 a 71)";
    } else if (!reading.dateSound) {
        if (date.month == 2 && reading.dayNumber == 29)
            reading.reason = "il 29 febbraio non esiste in un anno che finisce per " + reading.yearText;
        else
            reading.reason = "il giorno " + std::to_string(reading.dayNumber) + " non esiste in " +
                             std::string(MonthNames[static_cast<std::size_t>(date.month - 1)]);
    } else {
        reading.expectedCheck = CheckCharacter(code);
        if (code[CodeLength - 1] != reading.expectedCheck)
            reading.reason = "carattere di controllo " + quoted(code[CodeLength - 1]) +
                             " errato: dovrebbe essere " + quoted(reading.expectedCheck);
    }
    reading.valid = reading.reason.empty();
}

CodeReading ReadFiscalCode(std::string_view code)
{
    CodeReading reading;
    ReadFiscalCode(code, reading);
    return reading;
}

} // namespace tessiora
