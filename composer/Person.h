#pragma once

// What the composer needs to know of a person. Names are UTF-8, as every
// caller (the window's QString::toUtf8, the command line) holds them.

#include <compare>
#include <string_view>

namespace tessiora {

// A calendar date; any values may be held, isValidDate() says whether it exists.
struct Date
{
    int year = 0;
    int month = 0;
    int day = 0;

    auto operator<=>(const Date&) const = default;
};

// Whether date is a day of the Gregorian calendar between years 1 and 9999.
bool isValidDate(const Date& date);

// Whether text has the form of a cadastral code: a letter, either case, and
// three digits ("H501"). Whether a place has it is the places archive's to say.
bool isCadastralCode(std::string_view text);

enum class Sex : unsigned char
{
    Male,
    Female
};

// The texts are viewed, not owned: they must outlive the call they are passed to.
struct Person
{
    std::string_view surname;       // UTF-8, as typed
    std::string_view firstName;     // UTF-8, as typed
    Date birthDate;                 //
    Sex sex = Sex::Male;            //
    std::string_view cadastralCode; // the birthplace: one letter and three digits ("H501")
};

} // namespace tessiora
