#pragma once

// Reading a CSV file as spreadsheets write it: the separator («;», «,» or
// tab) and the encoding (UTF-8 with or without BOM, or Windows-1252) are
// found from the text itself; quoted fields may hold separators, quotes and
// line breaks. The first row is the header. Nothing is dropped: blank rows
// stay, and a quote left open is read as text up to its line's end, with the
// row marked, rather than swallowing the rows after it.

#include "CsvTable.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

namespace tessiora {

class CsvReader
{
public:
    // Larger files are refused with a message rather than read into memory:
    // a list of people never comes near it.
    static constexpr qint64 MaxFileSize = 32 * 1024 * 1024;

    // A quoted field may hold line breaks, but one running past this many
    // lines is a quote left open, not a field: an address runs to a few.
    static constexpr qsizetype MaxLinesInField = 100;

    // Called now and then with the share of the text read, 0 to 1000.
    using Progress = std::function<void(int)>;

    // False with an Italian sentence in error when the file cannot be read
    // as a list (missing, empty, binary, too large, no rows). A cancelled
    // read returns false with an empty error.
    static bool readFile(const QString& path, CsvTable& table, QString& error,
                         const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});
    static bool read(const QByteArray& bytes, CsvTable& table, QString& error,
                     const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

    // The separator of the header line: the most frequent of «;», tab and
    // «,» outside quotes; «;» when there is none.
    static QChar detectSeparator(QStringView text);
};

} // namespace tessiora
