/*
 * Reads a birth date from text and writes it back as dd/mm/yyyy. read trims blanks, checks an
 * optional time of day after the first blank, and passes the date part to readDate, which splits
 * it into runs of digits and chooses day, month and year from their lengths and separator. reading
 * checks the calendar, and refused carries a fault with no date. formatIso goes through read
 * before format, and describe turns each fault into an Italian sentence.
 */
#include "DateText.h"

#include <array>

namespace tessiora {

namespace {

constexpr std::size_t YearDigits = 4;
constexpr std::size_t ShortYearDigits = 2;
constexpr std::size_t RunDigits = 2; // the most a day or a month has
constexpr std::size_t PackedDigits = 8;
constexpr int LastHour = 23;
constexpr int LastMinute = 59;

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isSeparator(char ch)
{
    return ch == '/' || ch == '.' || ch == '-';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int number(std::string_view digits)
{
    int value = 0;
    for (const char ch : digits)
        value = value * 10 + (ch - '0');
    return value;
}

// A run of digits at the start of text: how many, at most limit + 1 counted.
std::size_t digitRun(std::string_view text, std::size_t limit)
{
    // Counting stops one past limit, so an overlong run shows up as a count above limit without
    // being scanned in full: «123» with limit 2 gives 3.
    std::size_t count = 0;
    while (count < text.size() && count <= limit && isDigit(text[count]))
        ++count;
    return count;
}

// h:mm or hh:mm:ss, a time of the day.
bool isTimeOfDay(std::string_view text)
{
    std::array<int, 3> parts = {0, 0, 0};
    std::size_t count = 0;
    while (count < parts.size()) {
        const std::size_t digits = digitRun(text, RunDigits);
        // The hour may have one or two digits, but minutes and seconds need exactly two: «7:05»
        // passes and «7:5» does not.
        if (digits == 0 || digits > RunDigits || (count > 0 && digits != RunDigits))
            return false;
        parts[count++] = number(text.substr(0, digits));
        text.remove_prefix(digits);
        if (text.empty())
            break;
        if (text.front() != ':')
            return false;
        text.remove_prefix(1);
    }
    // A fourth part leaves text non-empty when the loop ends, so «00:00:00:00» is refused; hours
    // and minutes are the least accepted.
    return text.empty() && count >= 2 && parts[0] <= LastHour && parts[1] <= LastMinute &&
           parts[2] <= LastMinute;
}

DateText::Reading reading(int year, int month, int day)
{
    DateText::Reading result;
    result.date = {year, month, day};
    // A form that fits is not enough: a day that isValidDate rejects comes back with NoSuchDay.
    result.fault = isValidDate(result.date) ? DateText::Fault::None : DateText::Fault::NoSuchDay;
    return result;
}

DateText::Reading refused(DateText::Fault fault)
{
    DateText::Reading result;
    result.fault = fault;
    return result;
}

// The date without blanks around or a time of day.
DateText::Reading readDate(std::string_view text)
{
    using Fault = DateText::Fault;
    // Up to three runs of digits parted by one kind of separator.
    std::array<std::string_view, 3> runs;
    std::size_t count = 0;
    char separator = '\0';
    while (true) {
        const std::size_t digits = digitRun(text, PackedDigits);
        // A fourth run is refused before it is stored, so runs never overflows its three slots.
        if (digits == 0 || digits > PackedDigits || count == runs.size())
            return refused(Fault::UnknownForm);
        runs[count++] = text.substr(0, digits);
        text.remove_prefix(digits);
        if (text.empty())
            break;
        // The first separator fixes the kind for the rest, so «01/01.1980» is refused.
        if (!isSeparator(text.front()) || (separator != '\0' && text.front() != separator))
            return refused(Fault::UnknownForm);
        separator = text.front();
        text.remove_prefix(1);
    }

    if (count == 1) {
        const std::string_view packed = runs[0];
        // Eight digits are read as ddmmyyyy: «01021980» gives day 1, month 2, year 1980.
        if (packed.size() == PackedDigits)
            return reading(number(packed.substr(4)), number(packed.substr(2, 2)),
                           number(packed.substr(0, 2)));
        return refused(packed.size() == PackedDigits - 2 ? Fault::ShortYear : Fault::UnknownForm);
    }
    if (count != 3 || runs[1].size() > RunDigits)
        return refused(Fault::UnknownForm);
    // Year first is taken only with «-» and a four-digit year: «1980-01-02» passes, while
    // «1980/01/02» is refused by the next test.
    if (runs[0].size() == YearDigits && separator == '-' && runs[2].size() <= RunDigits)
        return reading(number(runs[0]), number(runs[1]), number(runs[2]));
    if (runs[0].size() > RunDigits)
        return refused(Fault::UnknownForm);
    if (runs[2].size() == YearDigits)
        return reading(number(runs[2]), number(runs[1]), number(runs[0]));
    // A day-first date whose last run is neither four nor two digits long has no known form.
    return refused(runs[2].size() == ShortYearDigits ? Fault::ShortYear : Fault::UnknownForm);
}

void appendTwoDigits(std::string& out, int value)
{
    // The modulo keeps each digit in 0–9, so passing a whole year writes its last two digits.
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

DateText::Reading DateText::read(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return refused(Fault::Empty);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    // Whatever follows the first blank must be a time of day, so «01/01/1980 00:00» reads as the
    // date alone.
    if (end < text.size() && !isTimeOfDay(trimmed(text.substr(end))))
        return refused(Fault::UnknownForm);
    return readDate(text.substr(0, end));
}

std::string DateText::format(const Date& date)
{
    std::string out;
    out.reserve(10);
    appendTwoDigits(out, date.day);
    out.push_back('/');
    appendTwoDigits(out, date.month);
    out.push_back('/');
    // 1980 goes out as «19», then «80».
    appendTwoDigits(out, date.year / 100);
    appendTwoDigits(out, date.year);
    return out;
}

std::string DateText::formatIso(std::string_view isoDate)
{
    const Reading iso = read(isoDate);
    // Only yyyy-mm-dd is reformatted: «01-01-1980» reads, but has no «-» at index 4, so it comes
    // back unchanged.
    if (!iso.ok() || isoDate.size() != 10 || isoDate[4] != '-')
        return std::string(isoDate);
    return format(iso.date);
}

std::string DateText::describe(Fault fault, std::string_view text)
{
    const auto invalid = [text](std::string_view why) {
        std::string out = "data di nascita non valida: «";
        out.append(trimmed(text)).append("» (").append(why).append(")");
        return out;
    };
    switch (fault) {
    case Fault::None:
        break;
    case Fault::Empty:
        return "data di nascita mancante";
    case Fault::UnknownForm:
        return invalid("gg/mm/aaaa");
    case Fault::ShortYear:
        return invalid("l'anno va scritto per intero, per esempio 1980");
    case Fault::NoSuchDay:
        return invalid("quel giorno non esiste");
    }
    return {};
}

} // namespace tessiora
