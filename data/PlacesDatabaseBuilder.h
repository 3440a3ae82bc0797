#pragma once

#include "PlaceRow.h"

#include <QList>
#include <QString>

namespace tessiora {

// Writes the places database (table Comuni) from the places text file or from
// rows given one by one. Besides the columns the program reads, each row gets
// its name folded for searching (Ricerca) and its rank in Italian name order
// (Ordine), so that a search needs neither folding nor sorting of the rows.
class PlacesDatabaseBuilder
{
public:
    // Reads a CSV file with a header line naming the columns of table Comuni
    // in order; fields may be quoted.
    bool readCsv(const QString& csvPath);
    void addRow(const PlaceRow& row); // an id of 0 gets the next free number
    // Replaces the file at databasePath.
    bool write(const QString& databasePath);

    const QList<PlaceRow>& rows() const { return m_rows; }
    QString lastError() const { return m_error; }

private:
    QList<PlaceRow> m_rows;
    QString m_error;
};

} // namespace tessiora
