#pragma once

// Writing a list back as CSV with the separator, line ends and lines before
// the header it was read with, in its encoding when that can hold the copy.

#include "CsvTable.h"

#include <QByteArray>
#include <QString>

namespace tessiora {

class CsvWriter
{
public:
    static QByteArray encode(const CsvTable& table);
    // Writes a temporary file beside path and renames it only once complete,
    // so a failed save leaves whatever was at path untouched. False with an
    // Italian sentence in error.
    static bool save(const QString& path, const CsvTable& table, QString& error);
};

} // namespace tessiora
