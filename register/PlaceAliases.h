#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

// The official names a place name may stand for when people write it short
// or in everyday form: «Reggio Emilia» for Reggio nell'Emilia, «S. Giovanni
// Rotondo» for San Giovanni Rotondo, «S.Antioco» for Sant'Antioco. The
// texts come in the order they are to be tried; none when the name has no
// everyday form. The table and its rules are in PlaceAliases.cpp.
std::vector<std::string> placeAliases(std::string_view name);

} // namespace tessiora
