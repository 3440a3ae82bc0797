#pragma once

// The one result set of the place search: its rows and its current row.
// The window's lookup lists and read-only boxes follow it (see ui/).

#include "PlaceRow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tessiora {

class MunicipalityTableModel;

class MunicipalityResultSet : public QObject
{
    Q_OBJECT

public:
    // Column positions of table Comuni, in the order the database holds them.
    enum Column
    {
        ID = 0,
        Descrizione = 1,
        CodiceFiscale = 2,
        CAP = 3,
        SiglaProv = 4,
        ISTAT = 5,
        Tipo = 6,      // "comune", "soppresso", "stato" or "territorio"
        ValidoDal = 7, // ISO date or empty
        ValidoAl = 8,  // ISO date or empty (still existing)
        ElencoCAP = 9, // every postal code, separated by blanks
    };
    static constexpr int ColumnCount = 10;

    explicit MunicipalityResultSet(QObject* parent = nullptr);
    ~MunicipalityResultSet() override;

    MunicipalityTableModel* model() const;
    bool isOpen() const;
    int rowCount() const;
    int currentRow() const; // -1 when closed or empty
    void setCurrentRow(int row);
    QString currentValue(Column column) const; // empty when there is no current row
    PlaceRow row(int row) const;               // an empty row when out of range

signals:
    // Also sent when the rows are replaced, whichever row is then current.
    void currentRowChanged(int row);
    // After the rows were replaced and the first row (if any) made current.
    void reopened();

private:
    friend class MunicipalityRegister;
    // Replaces the rows; the first row becomes current.
    void open(QList<PlaceRow> rows);
    void close();
    void moveTo(int row, bool rowsReplaced);

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace tessiora
