#pragma once

// One row of table Comuni: a current municipality, a suppressed one, a
// foreign state or a foreign territory.

#include <QString>
#include <QtGlobal>

namespace tessiora {

struct PlaceRow
{
    qint64 id = 0;
    QString name;          // Descrizione
    QString cadastralCode; // CodiceFiscale
    QString cap;           // a single code, or "first-last" when there are several
    QString province;      // SiglaProv, "EE" for foreign states
    QString istat;
    QString kind;        // "comune", "soppresso", "stato" or "territorio"
    QString validFrom;   // ISO date or empty
    QString validTo;     // ISO date or empty while the place exists
    QString postalCodes; // every postal code, separated by blanks
    // Set by a search that found the place by an earlier name only: that name;
    // or by a province it belonged to before ("Olbia (SS)"): that province.
    QString formerName;

    bool operator==(const PlaceRow&) const = default;
};

} // namespace tessiora

Q_DECLARE_TYPEINFO(tessiora::PlaceRow, Q_RELOCATABLE_TYPE);
