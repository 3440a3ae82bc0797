// Runs the composer and the reader on arbitrary bytes. Besides the
// sanitizers' findings, it stops on a broken promise: the composed text stays
// within 80 bytes, a valid reading is a whole sound code, and a person with a
// real date and a well-formed place reads back exactly; every homonym's code
// of a valid code is valid and belongs to the same person.

#include "CodFiscImpl.h"
#include "CodeReader.h"
#include "Composer.h"
#include "Omocodes.h"
#include "Verification.h"
#include "Windows1252.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tessiora;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

void checkReader(std::string_view bytes)
{
    const CodeReading reading = ReadFiscalCode(bytes);
    require(reading.valid == reading.reason.empty());
    if (reading.valid) {
        require(reading.code.size() == 16 && reading.readable && reading.dateSound && reading.placeSound);
        require(reading.expectedCheck == reading.code[15]);
        require(reading.sex == 'M' || reading.sex == 'F');
        require(reading.dayNumber >= 1 && reading.dayNumber <= 31);
    }
    require(Utf8ToWindows1252(Windows1252ToUtf8(bytes)) == bytes);
    (void)Utf8ToWindows1252(bytes);

    FiscalCode base;
    require((readBaseCode(bytes, base).kind == CodeFault::Kind::None) == reading.valid);
    if (!reading.valid)
        return;
    require(verify(bytes, base).matches());
    for (const std::string& homonym : omocodes(bytes, OmocodeRange::AllVariants)) {
        FiscalCode again;
        require(readBaseCode(homonym, again).kind == CodeFault::Kind::None && again.view() == base.view());
    }
}

// The composer on raw fields: first 9 bytes give month, day and sex, the rest
// holds surname, first name, year and place separated by new lines.
void checkComposer(std::string_view bytes)
{
    if (bytes.size() < 9)
        return;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::memcpy(&month, bytes.data(), sizeof month);
    std::memcpy(&day, bytes.data() + 4, sizeof day);
    const bool male = (bytes[8] & 1) != 0;
    const auto fields = split(bytes.substr(9), '\n');
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };

    ComposerState state;
    state.SurnameText = field(0);
    state.FirstNameText = field(1);
    state.YearText = field(2);
    state.MonthNumber = month;
    state.DayNumber = day;
    state.IsMale = male;
    state.PlaceText = field(3);
    ComposeFiscalCode(state);
    require(state.CodeText.length() <= 80);

    // The same names with a real date and place must give a valid code that
    // reads back the date, the sex and the place.
    if (state.SurnameText.length() < 2 || state.FirstNameText.length() < 2)
        return;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const int year = 1900 + byte(0) % 200;
    const int realMonth = 1 + byte(1) % 12;
    const int realDay = 1 + byte(4) % DaysInMonth(realMonth, year);
    std::string place;
    for (const char ch : field(3)) {
        if (ch < '0' || ch > '9')
            place.push_back(ch);
    }
    const std::string cadastral = {
        static_cast<char>('A' + byte(5) % 26), static_cast<char>('0' + byte(6) % 10),
        static_cast<char>('0' + byte(7) % 10), static_cast<char>('0' + byte(2) % 10)};
    state.YearText = std::to_string(year);
    state.MonthNumber = realMonth;
    state.DayNumber = realDay;
    state.PlaceText = place.substr(0, 60) + " " + cadastral + " RM";
    ComposeFiscalCode(state);
    require(state.CodeText.length() >= 16);

    const CodeReading reading = ReadFiscalCode(state.CodeText.view().substr(0, 16));
    require(reading.valid);
    require(reading.dayNumber == realDay && reading.sex == (male ? 'M' : 'F'));
    require(reading.monthText == (realMonth < 10 ? "0" : "") + std::to_string(realMonth));
    require(reading.yearText == std::to_string(year).substr(2));
    require(reading.cadastralCode == cadastral);
}

// compose(Person) on raw fields: a code holds only A-Z and 0-9, reads back
// valid, and agrees with the composer state wherever the state can say.
void checkCompose(std::string_view bytes)
{
    if (bytes.size() < 6)
        return;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto fields = split(bytes.substr(6), '\n');
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    const Date date{byte(0) * 40, byte(1) % 14, byte(2) % 33};
    const Person person{field(0), field(1), date, (byte(3) & 1) != 0 ? Sex::Male : Sex::Female, field(2)};
    const ComposeResult result = compose(person, Date{2100, 1, 1});
    require(!describe(result.fault).empty() || result.ok());
    if (!result.ok())
        return;
    for (const char ch : result.code.view())
        require((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'));
    require(readCode(result.code.view()).valid());

    ComposerState state;
    state.SurnameText = Utf8ToWindows1252(person.surname);
    state.FirstNameText = Utf8ToWindows1252(person.firstName);
    state.YearText = std::to_string(date.year + 10000).substr(1);
    state.MonthNumber = date.month;
    state.DayNumber = date.day;
    state.IsMale = person.sex == Sex::Male;
    state.PlaceText = " " + std::string(person.cadastralCode) + " XX";
    ComposeFiscalCode(state);
    require(state.CodeText.view().substr(0, 16) == result.code.view());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkReader(bytes);
    checkComposer(bytes);
    checkCompose(bytes);
    return 0;
}
