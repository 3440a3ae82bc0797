#pragma once

#include "PlaceListing.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

namespace tessiora {

// The places a search listed, one column per field a page shows. Every row is
// held in memory, so a list over the model can drop down at once.
class PlaceTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Name,
        Province,
        CadastralCode,
        Istat,
        PostalCode,
        ColumnCount
    };
    // The text a drop-down shows for a row: the name with its province, the
    // earlier name the search found it by, and whether the place is a
    // suppressed municipality or a foreign state or territory.
    static constexpr int ListLabelRole = Qt::UserRole + 1;

    explicit PlaceTableModel(QObject* parent = nullptr);

    void setRows(std::vector<PlaceListing> rows);
    void clear();
    const Place& place(int row) const { return m_rows.at(static_cast<std::size_t>(row)).place; }
    int findId(std::int64_t id) const; // -1 when no row has it

    static QString listLabel(const PlaceListing& row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<PlaceListing> m_rows;
};

} // namespace tessiora
