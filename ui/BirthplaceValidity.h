#pragma once

#include "Person.h"
#include "Place.h"

#include <QDate>
#include <QString>

namespace tessiora {

// Whether a place existed on a birth date, by the dates its record carries.
class BirthplaceValidity
{
public:
    // Empty when the place existed on that day or its record has no dates to
    // tell; otherwise an Italian sentence that names the place and its date
    // and asks the user to check the birthplace.
    static QString warning(const Place& place, const QDate& birth);
};

} // namespace tessiora
