#include "PlaceArchiveError.h"

namespace tessiora {

std::string describe(const PlaceArchiveError& error)
{
    using Kind = PlaceArchiveError::Kind;
    const std::string file = "\"" + error.path + "\"";
    switch (error.kind) {
    case Kind::None:
        return {};
    case Kind::Missing:
        return "Archivio dei comuni non trovato: il file " + file + " non esiste.";
    case Kind::IsDirectory:
        return "Archivio dei comuni non valido: " + file + " è una cartella, non un file.";
    case Kind::NotADatabase:
        return "Il file " + file + " non è un archivio dei comuni: non è un database SQLite.";
    case Kind::NoPlacesTable:
        return "Il file " + file + " non è un archivio dei comuni: manca la tabella Comuni.";
    case Kind::MissingColumn:
        return "Il file " + file + " non è un archivio dei comuni: alla tabella Comuni manca la colonna " +
               error.detail + ".";
    case Kind::ReadFailed:
        return "Impossibile leggere l'archivio dei comuni " + file + " (dettaglio: " + error.detail + ").";
    }
    return {};
}

} // namespace tessiora
