// Runs the composer and the reader on arbitrary bytes. Besides the
// sanitizers' findings, it stops on a broken promise: a valid reading is a
// whole sound code; a composed code holds only capitals and digits and reads
// back the person's date, sex and place; the keys of names in plain ASCII
// agree with a second, deliberately naive writing of the decree's rule; every
// homonym's code of a valid code is valid and belongs to the same person.

#include "CodeReader.h"
#include "Composer.h"
#include "Omocodes.h"
#include "Verification.h"

#include <cstdint>
#include <cstdlib>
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
    const CodeFields fields = readCode(bytes);
    require(fields.valid() == describe(fields.fault).empty());
    if (fields.valid()) {
        require(fields.code.size() == 16 && fields.readable && fields.dateSound && fields.placeSound);
        require(fields.expectedCheck == (fields.code[15] & ~0x20));
        require(fields.sex == 'M' || fields.sex == 'F');
        require(fields.dayNumber >= 1 && fields.dayNumber <= 31);
    }

    FiscalCode base;
    require((readBaseCode(bytes, base).kind == CodeFault::Kind::None) == fields.valid());
    if (!fields.valid())
        return;
    for (const std::string& homonym : omocodes(bytes, OmocodeRange::AllVariants)) {
        FiscalCode again;
        require(readBaseCode(homonym, again).kind == CodeFault::Kind::None && again.view() == base.view());
    }
}

// The key of an ASCII name the slow way: every consonant, then every vowel,
// then X, as strings; a first name of four consonants or more drops the second.
std::string naiveKey(std::string_view name, bool firstName)
{
    std::string consonants;
    std::string vowels;
    for (char ch : name) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 32);
        if (ch < 'A' || ch > 'Z')
            continue;
        (std::string_view("AEIOU").find(ch) != std::string_view::npos ? vowels : consonants).push_back(ch);
    }
    if (firstName && consonants.size() >= 4)
        return {consonants[0], consonants[2], consonants[3]};
    return (consonants + vowels + "XXX").substr(0, 3);
}

bool isAscii(std::string_view text)
{
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    }
    return true;
}

// compose() on raw fields: first 6 bytes give date and sex, the rest holds
// surname, first name and place separated by new lines.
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
    const std::string_view code = result.code.view();
    require(code.size() == 16);
    for (const char ch : code)
        require((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'));
    const CodeFields read = readCode(code);
    require(read.valid());
    require(read.dayNumber == date.day && read.month == date.month);
    require(read.sex == (person.sex == Sex::Male ? 'M' : 'F'));
    require(read.year[0] - '0' == date.year / 10 % 10 && read.year[1] - '0' == date.year % 10);
    require(read.cadastralCode().substr(1) == person.cadastralCode.substr(1));

    if (isAscii(person.surname))
        require(code.substr(0, 3) == naiveKey(person.surname, false));
    if (isAscii(person.firstName))
        require(code.substr(3, 3) == naiveKey(person.firstName, true));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkReader(bytes);
    checkCompose(bytes);
    return 0;
}
