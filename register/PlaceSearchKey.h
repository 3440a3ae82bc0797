#pragma once

#include <QString>

namespace tessiora {

// The form in which place names are stored for searching and in which typed
// search text is compared with them: accents dropped, lower case, and the
// letters no accent removal reaches spelled out (ß as ss, æ as ae, ø as o,
// œ as oe, đ as d, ł as l). "Forlì" and "FORLI" both become "forli",
// "Weinstraße" becomes "weinstrasse". Characters that are not letters (the %
// and _ wildcards among them) pass through unchanged. The rules live in
// foldPlaceName (PlaceNameFold.h), which codfisc uses without Qt.
QString placeSearchKey(const QString& text);

} // namespace tessiora
