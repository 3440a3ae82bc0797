#pragma once

#include <string_view>

namespace tessiora {

// The read command's usage, known to codfisc before its module is loaded.
inline constexpr std::string_view ReadUsage =
    "codfisc leggi [--archivio FILE] FILE...\n"
    "    cerca i codici fiscali nei codici a barre di foto e scansioni (PNG, JPEG,\n"
    "    TIFF, BMP, PDF); per ogni codice stampa la riga di decode, preceduta dal\n"
    "    nome del file quando i file sono più di uno\n";

} // namespace tessiora
