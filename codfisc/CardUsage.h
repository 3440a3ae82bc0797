#pragma once

#include <string_view>

namespace tessiora {

// The card command's usage, known to codfisc before its module is loaded.
inline constexpr std::string_view CardUsage =
    "codfisc card --pdf FILE [--codice C] [--cognome S] [--nome N] [--luogo L]\n"
    "              [--provincia P] [--data D] [--sesso X]\n"
    "    scrive in FILE la pagina delle tessere; un campo non dato resta vuoto\n"
    "    (SESSO e DATA come per encode diventano Maschile o Femminile e GG/MM/AAAA)\n";

} // namespace tessiora
