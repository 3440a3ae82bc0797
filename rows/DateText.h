#pragma once

// A birth date as people and spreadsheets write it, and as the program shows
// it. Every front end reads dates here, so that a date one of them takes is
// taken by all. Standard C++ only: codfisc reads dates without Qt.

#include "Person.h"

#include <string>
#include <string_view>

namespace tessiora {

class DateText
{
public:
    enum class Fault : unsigned char
    {
        None,
        Empty,       // nothing but blanks
        UnknownForm, // none of the forms below
        ShortYear,   // a year of two digits: which century is anyone's guess
        NoSuchDay    // a form that fits, but not a day of the calendar (31/04/1980)
    };

    struct Reading
    {
        Date date;
        Fault fault = Fault::Empty;
        bool ok() const { return fault == Fault::None; }
    };

    // The forms taken, blanks around allowed: 01/01/1980 and 1/1/1980, with
    // «/», «.» or «-» used twice alike; 01011980; 1980-01-01. A time of day
    // after a blank (00:00 or 00:00:00), as spreadsheets add to date cells,
    // is ignored. The year is always written in full.
    static Reading read(std::string_view text);

    // dd/mm/yyyy, the form every window and message shows.
    static std::string format(const Date& date);
    // An ISO date of the archive (1884-09-11) in the shown form; the text
    // itself when it is not one.
    static std::string formatIso(std::string_view isoDate);

    // The Italian sentence for a date that could not be read from text;
    // empty for Fault::None.
    static std::string describe(Fault fault, std::string_view text);
};

} // namespace tessiora
