/*
 * Turns five text fields into a fiscal code in a fixed order. readPerson checks the names for
 * control characters and reads sex and birth date. PlaceAnswers then resolves the birthplace on
 * that date, and compose builds the code from the filled Person. Each failing step appends its
 * Italian reason and stops, so reason holds one cause; the Result keeps what was found so far.
 */
#include "PersonEncoder.h"

#include "Composer.h"
#include "DateText.h"
#include "SexText.h"
#include "Utf8Check.h"

#include <array>
#include <ctime>
#include <utility>

namespace tessiora {

namespace {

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
    const std::tm* local = std::localtime(&now);
    // If the local calendar cannot be read, today becomes 9999-12-31, so no birth date up to then
    // is refused as future.
    if (local == nullptr)
        return {9999, 12, 31};
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

bool PersonEncoder::readPerson(std::span<const std::string_view, FieldCount> fields, const Date& today,
                               Person& person, std::string& reason)
{
    // A control character is never part of a name: refused, not dropped,
    // so that a damaged line does not pass as someone's code.
    constexpr std::array<std::pair<std::size_t, const char*>, 3> named = {
        {{0, "il cognome"}, {1, "il nome"}, {4, "il luogo di nascita"}}};
    for (const auto& [field, what] : named) {
        // A nonzero position marks the first control character, and the byte number is reported as
        // the check returns it.
        if (const std::size_t at = controlCharacterPosition(fields[field]); at != 0) {
            reason.append(what)
                .append(" contiene un carattere di controllo (byte ")
                .append(std::to_string(at))
                .append(")");
            return false;
        }
    }
    // Surname and first name view the caller's fields, so those texts must outlive the person.
    person = Person{fields[0], fields[1], {}, Sex::Male, {}};
    const std::optional<Sex> sex = SexText::read(fields[2]);
    if (!sex) {
        reason.append(SexText::describe(fields[2]));
        return false;
    }
    person.sex = *sex;
    const DateText::Reading birth = DateText::read(fields[3]);
    if (!birth.ok()) {
        reason.append(DateText::describe(birth.fault, fields[3]));
        return false;
    }
    person.birthDate = birth.date;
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
    if (!readPerson(fields, m_today, person, reason))
        return result;
    // The place is looked up only once the birth date is known, since which place a name means,
    // and whether it existed, depend on that date.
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
