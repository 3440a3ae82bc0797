#pragma once

#include "PlaceAnswers.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tessiora {

// A person's code from the text fields a user gives: the sex word, the birth
// date in any form the row engine reads and the birthplace as a name or a cadastral code,
// each checked and worded the one way codfisc and the database functions
// share. Texts are UTF-8.
class PersonEncoder
{
public:
    static constexpr std::size_t FieldCount = 5;

    // Birth dates after today are refused.
    PersonEncoder(PlaceAnswers& places, const Date& today);

    struct Result
    {
        bool ok = false;
        PlaceAnswers::Outcome place; // ok: the birthplace, for warnings about it
        Person person;               // ok: the person, viewing fields and the place's code
    };
    // What fields say of the person before the place is known: names, sex
    // and birth date (not after today); false, with the reason appended,
    // when they are not sound.
    static bool readPerson(std::span<const std::string_view, FieldCount> fields, const Date& today,
                           Person& person, std::string& reason);
    // Composes from fields (surname, first name, sex, birth date, birthplace).
    // Appends the code to out, or the Italian reason there is none to reason.
    Result encode(std::span<const std::string_view, FieldCount> fields, std::string& out,
                  std::string& reason);

    // Today on the machine's calendar.
    static Date today();

private:
    PlaceAnswers& m_places;
    Date m_today;
};

} // namespace tessiora
