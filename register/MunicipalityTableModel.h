#pragma once

#include "PlaceRow.h"

#include <QAbstractTableModel>
#include <QList>

namespace tessiora {

// The rows of the shared result set, one column per column of table Comuni.
// Every row is held in memory, so a list over the model can drop down at once.
class MunicipalityTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The text a drop-down shows for a row: the name with its province, the
    // earlier name the search found it by, and whether the place is a
    // suppressed municipality or a foreign state or territory.
    static constexpr int ListLabelRole = Qt::UserRole + 1;

    explicit MunicipalityTableModel(QObject* parent = nullptr);

    void setRows(QList<PlaceRow> rows);
    void clear();
    const PlaceRow& place(int row) const { return m_rows.at(row); }
    int findId(qint64 id) const; // -1 when no row has it

    static QString value(const PlaceRow& place, int column);
    static QString listLabel(const PlaceRow& place);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<PlaceRow> m_rows;
};

} // namespace tessiora
