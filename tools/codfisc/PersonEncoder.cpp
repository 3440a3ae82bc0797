/*
 * Turns five text fields into a person and then a code, judging dates against the "today" given at
 * construction. readPerson checks control characters, the sex letter, an ISO date and that the
 * date is not in the future, filling the person as it goes. encode then resolves the birthplace
 * through the shared PlaceAnswers, sets the cadastral code and composes. Each step appends its
 * reason and stops at the first failure; the Result still carries the person and the place outcome
 * read so far.
 */
#include "PersonEncoder.h"

#include "Composer.h"
#include "Utf8Check.h"

#include <array>
#include <ctime>
#include <utility>

namespace tessiora {

namespace {

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// YYYY-MM-DD, a day that exists in the Gregorian calendar, year 1 or later.
bool parseDate(std::string_view text, Date& date)
{
    // Dashes sit at positions 4 and 7: "1985-03-07" gives year 1985, month 3, day 7.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    // The positions skip the two dashes; every other character must be a digit.
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!isDigit(text[i]))
            return false;
    }
    const auto digit = [text](std::size_t i) { return text[i] - '0'; };
    date.year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    date.month = digit(5) * 10 + digit(6);
    date.day = digit(8) * 10 + digit(9);
    // Ranges such as month 13 or 29 February in a common year are left to isValidDate.
    return isValidDate(date);
}

void appendQuoted(std::string_view utf8, std::string& out)
{
    out.append("«").append(utf8).append("»");
}

} // namespace

PersonEncoder::PersonEncoder(PlaceAnswers& places, const Date& today)
    : m_places(places)
    , m_today(today)
{}

Date PersonEncoder::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a local struct; if it fails, the largest date means no birth date is
    // refused as future.
    if (localtime_r(&now, &local) == nullptr)
        return {9999, 12, 31};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool PersonEncoder::readPerson(std::span<const std::string_view, FieldCount> fields, const Date& today,
                               Person& person, std::string& reason)
{
    // A control character is never part of a name: refused, not dropped,
    // so that a damaged line does not pass as someone's code.
    constexpr std::array<std::pair<std::size_t, const char*>, 3> named = {
        {{0, "il cognome"}, {1, "il nome"}, {4, "il luogo di nascita"}}};
    for (const auto& [field, what] : named) {
        if (const std::size_t at = controlCharacterPosition(fields[field]); at != 0) {
            reason.append(what)
                .append(" contiene un carattere di controllo (byte ")
                .append(std::to_string(at))
                .append(")");
            return false;
        }
    }
    // Male stands until the sex field says otherwise; the cadastral code is filled only by encode.
    person = Person{fields[0], fields[1], {}, Sex::Male, {}};
    const std::string_view sex = fields[2];
    // Only a single letter is accepted: "F" or "f" gives Female, "M" or "m" keeps Male, and a word
    // such as "maschio" is refused.
    const char sexLetter = sex.size() == 1 ? sex[0] : '\0';
    if (sexLetter == 'F' || sexLetter == 'f') {
        person.sex = Sex::Female;
    } else if (sexLetter != 'M' && sexLetter != 'm') {
        reason.append("sesso non valido: ");
        appendQuoted(sex, reason);
        reason.append(" (M o F)");
        return false;
    }
    if (!parseDate(fields[3], person.birthDate)) {
        reason.append("data di nascita non valida: ");
        appendQuoted(fields[3], reason);
        reason.append(" (AAAA-MM-GG)");
        return false;
    }
    if (today < person.birthDate) {
        reason.append("data di nascita nel futuro: ");
        appendQuoted(fields[3], reason);
        return false;
    }
    return true;
}

PersonEncoder::Result PersonEncoder::encode(std::span<const std::string_view, FieldCount> fields,
                                            std::string& out, std::string& reason)
{
    Result result;
    Person& person = result.person;
    // result.ok is set only after composition, so each early return leaves it at the Result
    // default.
    if (!readPerson(fields, m_today, person, reason))
        return result;
    // The place outcome is kept in the result even when not found, for the caller to inspect.
    result.place = m_places.resolve(fields[4], person.birthDate, reason);
    if (!result.place.found)
        return result;
    person.cadastralCode = result.place.code;

    const ComposeResult composed = compose(person);
    if (!composed.ok()) {
        reason.append(describe(composed.fault));
        return result;
    }
    out.append(composed.code.view());
    result.ok = true;
    return result;
}

} // namespace tessiora
