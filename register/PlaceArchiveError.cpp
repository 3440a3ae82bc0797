/*
 * Words each PlaceArchiveError kind as one Italian sentence that names the file in double quotes;
 * the kind None gives an empty text.
 */
#include "PlaceArchiveError.h"

#include "SystemErrorText.h"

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
    case Kind::ReadFailed: {
        // SQLite's own English text comes last, for whoever reports the fault.
        std::string text = "Impossibile leggere l'archivio dei comuni " + file;
        // describeSystemError turns the errno into text; a zero errno adds nothing.
        if (error.systemError != 0)
            text.append(": ").append(describeSystemError(error.systemError));
        if (!error.detail.empty())
            text.append(" (dettaglio: ").append(error.detail).append(")");
        return text + ".";
    }
    // detail carries the column and the fault as brokenText() in PlaceResolver.cpp words them, so
    // a bad name reads «…ha nella colonna Descrizione un testo con un carattere di controllo.».
    case Kind::BrokenText:
        return "Archivio dei comuni danneggiato: il file " + file + " ha nella colonna " + error.detail + ".";
    }
    // Reached only for a kind value outside the enumeration.
    return {};
}

} // namespace tessiora
