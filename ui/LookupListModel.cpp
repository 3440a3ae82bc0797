/*
 * Presents the name column of a place table as a one-column list. The table's resets are passed on
 * as this model's own, so views refresh whenever the table's rows are replaced. If the table is
 * destroyed, a reset tells views the list is now empty. Display and edit roles give the bare name,
 * and accessibility and tooltip roles give the table's list label.
 */
#include "LookupListModel.h"

#include "PlaceTableModel.h"

namespace tessiora {

LookupListModel::LookupListModel(PlaceTableModel* places, QObject* parent)
    : QAbstractListModel(parent)
    , m_places(places)
{
    // The table's rows only ever change all at once.
    connect(places, &QAbstractItemModel::modelAboutToBeReset, this, &LookupListModel::beginResetModel);
    connect(places, &QAbstractItemModel::modelReset, this, &LookupListModel::endResetModel);
    // Views over a table that is gone must learn that it holds no rows.
    connect(places, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_places ? 0 : m_places->rowCount();
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    // A vanished table, or an index that is invalid, out of range or from another model, yields an
    // empty variant.
    if (!m_places || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const QModelIndex name = m_places->index(index.row(), PlaceTableModel::Name);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return name.data(Qt::DisplayRole);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return name.data(PlaceTableModel::ListLabelRole);
    default:
        return {};
    }
}

Qt::ItemFlags LookupListModel::flags(const QModelIndex& index) const
{
    // Rows can be picked but not edited in place. The root index gets no flags.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tessiora
