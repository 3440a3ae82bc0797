#pragma once

#include <string>

namespace tessiora {

// Why the places archive cannot be used, as a value; describe() words it.
struct PlaceArchiveError
{
    enum class Kind : unsigned char
    {
        None,
        Missing,       // no such file
        IsDirectory,   // the path names a directory
        NotADatabase,  // the file is not an SQLite database
        NoPlacesTable, // a database without the table Comuni
        MissingColumn, // detail: the column Comuni lacks
        ReadFailed,    // detail: SQLite's own text; systemError: what the system said, if anything
        BrokenText     // detail: which column holds a text no place can have
    };

    Kind kind = Kind::None;
    std::string path;    // the file, as given
    std::string detail;  // see Kind
    int systemError = 0; // the errno behind a failed read, or 0

    bool failed() const { return kind != Kind::None; }
};

// The Italian sentence for the error (UTF-8), ending in a full stop; SQLite's
// own text, where there is one, comes last after «dettaglio:».
std::string describe(const PlaceArchiveError& error);

} // namespace tessiora
