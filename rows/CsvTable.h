#pragma once

// A spreadsheet saved as CSV, as read: its header, its rows and the way it
// was written, so that a copy can be saved the same way.

#include <QList>
#include <QString>
#include <QStringList>

namespace tessiora {

struct CsvTable
{
    enum class Encoding
    {
        Utf8,
        Windows1252
    };

    QChar separator = QLatin1Char(';');
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    QString lineEnd = QStringLiteral("\r\n");

    QStringList header;
    // Rows as they stand: a row may hold fewer or more fields than the header.
    QList<QStringList> rows;
};

} // namespace tessiora
