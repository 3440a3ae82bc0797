#pragma once

#include <QString>

namespace tessiora {

// The form in which place names are stored for searching and in which typed
// search text is compared with them: accents dropped, lower case. "Forlì" and
// "FORLI" both become "forli". Characters that are not letters (the % and _
// wildcards among them) pass through unchanged.
QString placeSearchKey(const QString& text);

} // namespace tessiora
