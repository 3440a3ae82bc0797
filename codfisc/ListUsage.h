#pragma once

#include <string_view>

namespace tessiora {

// The list command's usage, known to codfisc before its module is loaded.
inline constexpr std::string_view ListUsage =
    "codfisc elenco [--archivio FILE] [--cognome COL] [--nome COL] [--sesso COL] [--data COL]\n"
    "               [--luogo COL] [--provincia COL | --senza-provincia]\n"
    "               [--codice COL | --senza-codice] ELENCO COPIA\n"
    "    lavora un elenco CSV come la finestra «Elenco»: calcola o controlla il codice di\n"
    "    ogni riga e scrive in COPIA l'elenco con «Codice calcolato» ed «Esito»; le colonne\n"
    "    si riconoscono dall'intestazione, COL le indica per nome o per numero (da 1)\n";

} // namespace tessiora
