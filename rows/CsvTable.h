#pragma once

// A spreadsheet saved as CSV, as read: its header, its rows and the way it
// was written, so that a copy can be saved the same way.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tessiora {

struct CsvTable
{
    enum class Encoding
    {
        // Only bytes below 128: any of the others reads it alike, so the
        // copy picks the one that holds what the work adds.
        Ascii,
        Utf8,
        Windows1252
    };

    QChar separator = QLatin1Char(';');
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    QString lineEnd = QStringLiteral("\r\n");
    // Lines before the header, written back as they were: Excel's «sep=;»
    // and blank lines.
    QStringList preamble;

    QStringList header;
    // Rows as they stand, blank ones included, so that row numbers in the
    // copy are those of the input: a row may hold fewer or more fields than
    // the header.
    QList<QStringList> rows;

    // Lines of the file read, header and preamble included; a field may span
    // several lines, so rows and lines differ.
    qsizetype lineCount = 0;
    // Rows the reader had to guess at, by index in rows: why, naming the line.
    QMap<qsizetype, QString> rowFaults;
};

} // namespace tessiora
