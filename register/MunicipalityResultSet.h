#pragma once

// The one result set of the place search, shared by every page. Lookup lists
// (combo boxes) and bound read-only boxes attach to it and follow its current row.

#include "PlaceRow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAbstractItemModel;
class QComboBox;
class QLineEdit;

namespace tessiora {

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

    QAbstractItemModel* model() const;
    bool isOpen() const;
    int rowCount() const;
    int currentRow() const; // -1 when closed or empty
    void setCurrentRow(int row);
    QString currentValue(Column column) const; // empty when there is no current row
    PlaceRow row(int row) const;               // an empty row when out of range

    // A lookup list shows Descrizione of every row (with province and kind
    // in its drop-down so homonyms can be told apart); picking an entry makes
    // exactly that row current.
    void attachLookupList(QComboBox* list);
    // A bound box shows one column of the current row; blank when none.
    void attachBoundBox(QLineEdit* box, Column column);

signals:
    void currentRowChanged(int row);
    void reopened();

private:
    friend class MunicipalityRegister;
    // Replaces the rows: the first row becomes current unless a lookup list
    // finds its chosen place among them.
    void open(QList<PlaceRow> rows);
    void close();
    void moveTo(int row, bool rowsReplaced);

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace tessiora
