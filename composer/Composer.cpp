#include "Composer.h"

#include "CodFiscImpl.h"
#include "Utf8Check.h"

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
    std::array<unsigned char, FixedText80::Capacity> bytes; // the first size are set
    std::size_t size = 0;
};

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
            length = decodeUtf8Sequence(utf8.substr(i), codePoint);
            if (length == 0)
                return i + 1;
        }
        if (chars.size < chars.bytes.size())
            chars.bytes[chars.size++] = codePoint <= 0xFF ? static_cast<unsigned char>(codePoint) : '?';
        i += length;
    }
    return 0;
}

constexpr char upper(unsigned char ch)
{
    return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch);
}

// What each byte is worth to a key, worked out once: the capital letter it
// counts as (accented vowels folded as FoldAccentedVowel does), or 0 for a
// byte of class other; and whether that letter is a vowel.
struct KeyByte
{
    char letter = 0;
    bool vowel = false;
};

std::array<KeyByte, 256> makeKeyBytes()
{
    std::array<KeyByte, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        const unsigned char ch = FoldAccentedVowel(static_cast<unsigned char>(value));
        const int letterClass = ClassifyLetter(ch);
        if (letterClass != Other)
            table[value] = {upper(ch), letterClass == Vowel};
    }
    return table;
}

const std::array<KeyByte, 256> KeyBytes = makeKeyBytes();

// The bytes a key is drawn from: the name itself when it is plain ASCII,
// else its decoded characters.
std::string_view keySource(std::string_view utf8, const NameChars& chars, bool ascii)
{
    if (ascii)
        return utf8.substr(0, FixedText80::Capacity);
    return {reinterpret_cast<const char*>(chars.bytes.data()), chars.size};
}

// Up to wanted letters, consonants first, then vowels, in capitals; returns how many.
std::size_t extractLetters(std::string_view text, std::size_t wanted, std::array<char, 4>& key)
{
    std::array<char, 4> vowels{};
    std::size_t consonantCount = 0;
    std::size_t vowelCount = 0;
    for (const char c : text) {
        const KeyByte& byte = KeyBytes[static_cast<unsigned char>(c)];
        if (byte.letter == 0)
            continue;
        if (!byte.vowel) {
            key[consonantCount++] = byte.letter;
            if (consonantCount == wanted)
                return wanted;
        } else if (vowelCount < wanted) {
            vowels[vowelCount++] = byte.letter;
        }
    }
    std::size_t count = consonantCount;
    for (std::size_t i = 0; i < vowelCount && count < wanted; ++i)
        key[count++] = vowels[i];
    return count;
}

bool hasLetter(std::string_view text)
{
    for (const char c : text) {
        if (KeyBytes[static_cast<unsigned char>(c)].letter != 0)
            return true;
    }
    return false;
}

// The key of a two-character name: its letters, a vowel before a consonant
// swapped, filled with X.
void twoLetterKey(std::string_view text, char* out)
{
    std::array<char, 3> letters = {Filler, Filler, Filler};
    std::array<bool, 2> vowel = {false, false};
    std::size_t count = 0;
    for (const char c : text) {
        const KeyByte& byte = KeyBytes[static_cast<unsigned char>(c)];
        if (byte.letter != 0) {
            vowel[count] = byte.vowel;
            letters[count++] = byte.letter;
        }
    }
    if (count == 2 && vowel[0] && !vowel[1])
        std::swap(letters[0], letters[1]);
    out[0] = letters[0];
    out[1] = letters[1];
    out[2] = letters[2];
}

void surnameKey(std::string_view text, char* out)
{
    if (text.size() == 2)
        return twoLetterKey(text, out);
    std::array<char, 4> key = {Filler, Filler, Filler, Filler};
    extractLetters(text, 3, key);
    out[0] = key[0];
    out[1] = key[1];
    out[2] = key[2];
}

void firstNameKey(std::string_view text, char* out)
{
    if (text.size() == 2)
        return twoLetterKey(text, out);
    std::array<char, 4> key = {Filler, Filler, Filler, Filler};
    const std::size_t count = extractLetters(text, 4, key);
    // With four consonants the second one is skipped.
    const bool fourConsonants = count == 4 && !KeyBytes[static_cast<unsigned char>(key[3])].vowel;
    out[0] = key[0];
    out[1] = key[fourConsonants ? 2 : 1];
    out[2] = key[fourConsonants ? 3 : 2];
}

// Decodes and judges one name; a fault names the field. key receives the
// bytes the key is drawn from.
ComposeFault readName(std::string_view utf8, Field field, NameChars& chars, std::string_view& key)
{
    const bool ascii = isAscii(utf8);
    if (!ascii) {
        if (const std::size_t bad = decodeName(utf8, chars); bad != 0)
            return {Kind::InvalidUtf8, field, bad};
    }
    key = keySource(utf8, chars, ascii);
    if (key.size() < 2)
        return {Kind::TooShort, field, 0};
    if (!hasLetter(key))
        return {Kind::NoLetters, field, 0};
    return {};
}

// What each character is worth to the check, at odd positions by the
// conversion table of the 1976 decree and at even ones by its rank, for the
// digits and capitals that are all a composed code holds.
struct CheckValues
{
    std::array<unsigned char, 256> odd{};
    std::array<unsigned char, 256> even{};
};

constexpr CheckValues makeCheckValues()
{
    constexpr std::array<unsigned char, 26> Letters = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                       20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    CheckValues values;
    for (unsigned i = 0; i < 26; ++i) {
        values.odd['A' + i] = Letters[i];
        values.even['A' + i] = static_cast<unsigned char>(i);
    }
    for (unsigned i = 0; i < 10; ++i) {
        values.odd['0' + i] = Letters[i];
        values.even['0' + i] = static_cast<unsigned char>(i);
    }
    return values;
}

constexpr CheckValues Check = makeCheckValues();

char checkCharacter(const std::array<char, FiscalCode::Length>& code)
{
    const auto at = [&code](std::size_t i) { return static_cast<unsigned char>(code[i]); };
    // Written out: fifteen table reads, which compilers otherwise turn into slow gathers.
    const int odd = Check.odd[at(0)] + Check.odd[at(2)] + Check.odd[at(4)] + Check.odd[at(6)] +
                    Check.odd[at(8)] + Check.odd[at(10)] + Check.odd[at(12)] + Check.odd[at(14)];
    const int even = Check.even[at(1)] + Check.even[at(3)] + Check.even[at(5)] + Check.even[at(7)] +
                     Check.even[at(9)] + Check.even[at(11)] + Check.even[at(13)];
    return static_cast<char>('A' + (odd + even) % 26);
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
    NameChars surnameChars;
    NameChars firstNameChars;
    std::string_view surname;
    std::string_view firstName;
    if (result.fault = readName(person.surname, Field::Surname, surnameChars, surname); !result.ok())
        return result;
    if (result.fault = readName(person.firstName, Field::FirstName, firstNameChars, firstName); !result.ok())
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
    code[15] = checkCharacter(code);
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
