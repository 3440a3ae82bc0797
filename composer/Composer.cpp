#include "Composer.h"

#include "CodFiscImpl.h"

#include <array>

namespace tessiora {

namespace {

using Kind = ComposeFault::Kind;
using Field = ComposeFault::Field;

constexpr char Filler = 'X';

// The first 80 characters of a name, one byte each as the Windows-1252 text
// ComposeFiscalCode reads: a character beyond U+00FF is of class other there
// whatever byte it becomes, so '?' stands for all of them.
struct NameChars
{
    std::array<unsigned char, FixedText80::Capacity> bytes{};
    std::size_t size = 0;
};

constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes utf8 into chars; returns 0, or the position (from 1) of the first
// byte that does not belong to well-formed UTF-8.
std::size_t decodeName(std::string_view utf8, NameChars& chars)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t codePoint = lead;
        std::size_t length = 1;
        if (lead >= 0x80) {
            char32_t minimum = 0;
            if (lead >= 0xC2 && lead <= 0xDF)
                length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
            else if (lead >= 0xE0 && lead <= 0xEF)
                length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
            else if (lead >= 0xF0 && lead <= 0xF4)
                length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
            else
                return i + 1;
            if (utf8.size() - i < length)
                return i + 1;
            for (std::size_t k = 1; k < length; ++k) {
                const auto byte = static_cast<unsigned char>(utf8[i + k]);
                if (!isContinuation(byte))
                    return i + 1;
                codePoint = (codePoint << 6) | (byte & 0x3Fu);
            }
            if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
                return i + 1;
        }
        if (chars.size < chars.bytes.size())
            chars.bytes[chars.size++] = codePoint <= 0xFF ? static_cast<unsigned char>(codePoint) : '?';
        i += length;
    }
    return 0;
}

char upper(unsigned char ch)
{
    return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch);
}

// Up to wanted letters, consonants first, then vowels, in capitals; returns how many.
std::size_t extractLetters(const NameChars& chars, std::size_t wanted, std::array<char, 4>& key)
{
    std::size_t count = 0;
    for (const int wantedClass : {Consonant, Vowel}) {
        for (std::size_t i = 0; i < chars.size && count < wanted; ++i) {
            const unsigned char ch = FoldAccentedVowel(chars.bytes[i]);
            if (ClassifyLetter(ch) == wantedClass)
                key[count++] = upper(ch);
        }
    }
    return count;
}

bool hasLetter(const NameChars& chars)
{
    for (std::size_t i = 0; i < chars.size; ++i) {
        if (ClassifyLetter(FoldAccentedVowel(chars.bytes[i])) != Other)
            return true;
    }
    return false;
}

// The key of a two-character name: its letters, a vowel before a consonant
// swapped, filled with X.
void twoLetterKey(const NameChars& chars, char* out)
{
    std::array<char, 3> letters = {Filler, Filler, Filler};
    std::size_t count = 0;
    for (std::size_t i = 0; i < chars.size; ++i) {
        const unsigned char ch = FoldAccentedVowel(chars.bytes[i]);
        if (ClassifyLetter(ch) != Other)
            letters[count++] = upper(ch);
    }
    if (count == 2 && ClassifyLetter(static_cast<unsigned char>(letters[0])) == Vowel &&
        ClassifyLetter(static_cast<unsigned char>(letters[1])) == Consonant)
        std::swap(letters[0], letters[1]);
    out[0] = letters[0];
    out[1] = letters[1];
    out[2] = letters[2];
}

void surnameKey(const NameChars& chars, char* out)
{
    if (chars.size == 2)
        return twoLetterKey(chars, out);
    std::array<char, 4> key = {Filler, Filler, Filler, Filler};
    extractLetters(chars, 3, key);
    out[0] = key[0];
    out[1] = key[1];
    out[2] = key[2];
}

void firstNameKey(const NameChars& chars, char* out)
{
    if (chars.size == 2)
        return twoLetterKey(chars, out);
    std::array<char, 4> key = {Filler, Filler, Filler, Filler};
    const std::size_t count = extractLetters(chars, 4, key);
    // With four consonants the second one is skipped.
    const bool fourConsonants = count == 4 && ClassifyLetter(static_cast<unsigned char>(key[3])) == Consonant;
    out[0] = key[0];
    out[1] = key[fourConsonants ? 2 : 1];
    out[2] = key[fourConsonants ? 3 : 2];
}

// Decodes and judges one name; a fault names the field.
ComposeFault readName(std::string_view utf8, Field field, NameChars& chars)
{
    if (const std::size_t bad = decodeName(utf8, chars); bad != 0)
        return {Kind::InvalidUtf8, field, bad};
    if (chars.size < 2)
        return {Kind::TooShort, field, 0};
    if (!hasLetter(chars))
        return {Kind::NoLetters, field, 0};
    return {};
}

bool isCadastralCode(std::string_view code)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return code.size() == 4 && letter(code[0]) && digit(code[1]) && digit(code[2]) && digit(code[3]);
}

char twoDigit(int value, int place)
{
    return static_cast<char>('0' + (place == 0 ? value / 10 % 10 : value % 10));
}

} // namespace

bool isValidDate(const Date& date)
{
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
           date.day <= DaysInMonth(date.month, date.year);
}

ComposeResult compose(const Person& person)
{
    ComposeResult result;
    NameChars surname;
    NameChars firstName;
    if (result.fault = readName(person.surname, Field::Surname, surname); !result.ok())
        return result;
    if (result.fault = readName(person.firstName, Field::FirstName, firstName); !result.ok())
        return result;
    if (!isValidDate(person.birthDate)) {
        result.fault.kind = Kind::InvalidDate;
        return result;
    }
    if (!isCadastralCode(person.cadastralCode)) {
        result.fault.kind = Kind::InvalidCadastralCode;
        return result;
    }

    std::array<char, FiscalCode::Length>& code = result.code.bytes();
    surnameKey(surname, &code[0]);
    firstNameKey(firstName, &code[3]);
    const Date& date = person.birthDate;
    code[6] = twoDigit(date.year % 100, 0);
    code[7] = twoDigit(date.year % 100, 1);
    code[8] = MonthLetter(date.month);
    const int day = person.sex == Sex::Male ? date.day : date.day + 40;
    code[9] = twoDigit(day, 0);
    code[10] = twoDigit(day, 1);
    code[11] = upper(static_cast<unsigned char>(person.cadastralCode[0]));
    code[12] = person.cadastralCode[1];
    code[13] = person.cadastralCode[2];
    code[14] = person.cadastralCode[3];
    code[15] = CheckCharacter(std::string_view(code.data(), FiscalCode::Length - 1));
    return result;
}

ComposeResult compose(const Person& person, const Date& today)
{
    ComposeResult result = compose(person);
    if (result.ok() && today < person.birthDate)
        result.fault.kind = Kind::FutureDate;
    return result;
}

std::string describe(const ComposeFault& fault)
{
    const std::string field = fault.field == Field::Surname ? "il cognome" : "il nome";
    switch (fault.kind) {
    case Kind::None:
        return {};
    case Kind::InvalidUtf8:
        return field + " non è testo UTF-8 valido (byte " + std::to_string(fault.position) + ")";
    case Kind::TooShort:
        return field + " deve avere almeno due caratteri";
    case Kind::NoLetters:
        return field + " non contiene lettere";
    case Kind::InvalidDate:
        return "data di nascita inesistente";
    case Kind::FutureDate:
        return "data di nascita nel futuro";
    case Kind::InvalidCadastralCode:
        return "codice catastale non valido: ci vogliono una lettera e tre cifre, come H501";
    }
    return {};
}

} // namespace tessiora
