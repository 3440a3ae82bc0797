/*
 * Backs each SQL function with the core rules. A PersonEncoder built on a PlaceAnswers codes a
 * person, readCode reads and judges a code, and omocodes lists homonyms. setArchive rebuilds the
 * place answers and the encoder together, and the constructor calls it once, so every method can
 * use both. Scratch strings are reused across calls, which ties one object to one thread at a
 * time.
 */
#include "SqlFunctions.h"

#include "CodeReader.h"
#include "CodeVerdict.h"
#include "Omocodes.h"

namespace tessiora {

SqlFunctions::SqlFunctions(std::string installedArchive)
    : m_installedArchive(std::move(installedArchive))
    , m_today(PersonEncoder::today())
{
    setArchive({});
}

void SqlFunctions::setArchive(std::string_view path)
{
    // Answers and a failure belong to the archive they came from: a new
    // archive starts afresh.
    m_encoder.reset();
    m_places = std::make_unique<PlaceAnswers>(std::string());
    m_places->setInstalledArchive(m_installedArchive);
    m_places->setArchive(path);
    m_encoder = std::make_unique<PersonEncoder>(*m_places, m_today);
}

bool SqlFunctions::fiscalCode(std::span<const std::string_view, PersonFields> person, std::string& out)
{
    out.clear();
    m_code.clear();
    // encode puts the code in m_code and a reason in out; on success the reason is overwritten
    // with the code.
    if (m_encoder->encode(person, m_code, out).ok) {
        out.assign(m_code);
        return true;
    }
    return false;
}

bool SqlFunctions::isValid(std::string_view code)
{
    return readCode(code).valid();
}

void SqlFunctions::verdict(std::string_view code, std::string& out)
{
    out.clear();
    const CodeFields fields = readCode(code);
    bool placeKnown = true;
    // A sound code whose place the archive lacks still counts as known when m_places reports the
    // archive unavailable, so the verdict's place check depends on that report rather than on the
    // lookup alone.
    if (fields.valid() && m_places->placeOfCode(fields.cadastralCode()) == nullptr)
        placeKnown = m_places->unavailable();
    appendVerdict(fields.fault, placeKnown, out);
}

int SqlFunctions::birthYear(int twoDigits, int month, int day, const Date& today)
{
    const Date inThisCentury{2000 + twoDigits, month, day};
    // With today in a year ending in 24, digits 24 and a birthday later in that year give 1924, an
    // earlier birthday gives 2024, and digits 30 give 1930.
    return today < inThisCentury ? 1900 + twoDigits : 2000 + twoDigits;
}

SqlFunctions::Reading SqlFunctions::read(std::string_view code, bool wantPlace)
{
    Reading reading;
    const CodeFields fields = readCode(code);
    if (!hasCodeShape(fields))
        return reading;
    if (fields.dateSound) {
        // The year's two characters become a number, so '8' and '5' give 85.
        const int twoDigits = (fields.year[0] - '0') * 10 + (fields.year[1] - '0');
        reading.birthDate = {birthYear(twoDigits, fields.month, fields.dayNumber, m_today), fields.month,
                             fields.dayNumber};
        // 29 February of a year 00 that has to be 1900 names no day.
        reading.hasDate = isValidDate(reading.birthDate);
        reading.sex = fields.sex;
    }
    // Positions that do not hold a letter and three digits are no cadastral code.
    if (fields.placeSound)
        reading.cadastralCode.assign(fields.cadastralCode());
    if (wantPlace && fields.placeSound)
        reading.place = m_places->placeOfCode(fields.cadastralCode());
    return reading;
}

bool SqlFunctions::verification(std::string_view code, std::span<const std::string_view, PersonFields> person,
                                std::string& out)
{
    m_code.clear();
    m_reason.clear();
    const PersonEncoder::Result fromData = m_encoder->encode(person, m_code, m_reason);
    m_answer.clear();
    // The answer is built in m_answer first, which is what leaves out unchanged on the false
    // return; a null person tells appendVerification that the data gave no code.
    if (appendVerification(code, fromData.ok ? &fromData.person : nullptr, m_answer) ==
        VerifyVerdict::InvalidData)
        return false;
    out.assign(m_answer);
    return true;
}

std::vector<std::string> SqlFunctions::homonyms(std::string_view code)
{
    FiscalCode base;
    // Any fault other than None yields an empty list.
    if (readBaseCode(code, base).kind != CodeFault::Kind::None)
        return {};
    return omocodes(base.view());
}

std::string isoDate(const Date& date)
{
    // The dashes at positions 4 and 7 are preset. put writes each field from its last digit back,
    // so month 5 becomes "05", and a year above 9999 keeps only its last four digits.
    std::string text(10, '-');
    const auto put = [&text](std::size_t at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, date.year, 4);
    put(5, date.month, 2);
    put(8, date.day, 2);
    return text;
}

} // namespace tessiora
