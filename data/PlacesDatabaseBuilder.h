#pragma once

#include "Place.h"

#include <QList>
#include <QString>

#include <vector>

namespace tessiora {

// Writes the places database (table Comuni) from the places text file or from
// rows given one by one. Besides the columns the program reads, each row gets
// its name folded for searching (Ricerca) and its rank in Italian name order
// (Ordine), so that a search needs neither folding nor sorting of the rows.
// A place's earlier names go to table NomiPrecedenti (CodiceFiscale,
// Descrizione, Ricerca), folded the same way, so a search finds them too.
// The provinces a municipality belonged to before go to table
// ProvincePrecedenti (CodiceFiscale, SiglaProv, ValidoDal, ValidoAl), so that
// "Olbia (SS)" still finds Olbia, now OT.
class PlacesDatabaseBuilder
{
public:
    struct FormerName
    {
        QString cadastralCode;
        QString name;
    };
    struct FormerProvince
    {
        QString cadastralCode;
        QString province;
        QString validFrom;
        QString validTo; // empty when the sources give no end
    };

    // Reads a CSV file with a header line naming the columns of table Comuni
    // in order; fields may be quoted.
    bool readCsv(const QString& csvPath);
    // Reads a CSV file of earlier names: header "CodiceFiscale,Descrizione".
    bool readFormerNamesCsv(const QString& csvPath);
    // Reads a CSV file of earlier provinces: header
    // "CodiceFiscale,SiglaProv,ValidoDal,ValidoAl".
    bool readFormerProvincesCsv(const QString& csvPath);
    void addRow(const Place& row); // an id of 0 gets the next free number
    void addFormerName(const QString& cadastralCode, const QString& name);
    void addFormerProvince(const FormerProvince& former);
    // Replaces the file at databasePath.
    bool write(const QString& databasePath);

    const std::vector<Place>& rows() const { return m_rows; }
    const QList<FormerName>& formerNames() const { return m_formerNames; }
    QString lastError() const { return m_error; }

private:
    bool readRecords(const QString& csvPath, const QStringList& header, QList<QStringList>& records);

    std::vector<Place> m_rows;
    QList<FormerName> m_formerNames;
    QList<FormerProvince> m_formerProvinces;
    QString m_error;
};

} // namespace tessiora
