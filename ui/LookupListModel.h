#pragma once

#include "PlaceTableModel.h"

#include <QAbstractListModel>
#include <QPointer>

namespace tessiora {

// The places of a table model as one column, the way a lookup list offers
// them: each row shows the bare name (what the closed list shows and what
// is read back), while its drop-down label and the name spoken to assistive
// technology carry the province and the kind of place, so that homonyms
// can be told apart by ear as well. The table's other columns stay out of
// sight of the list and of screen readers.
class LookupListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit LookupListModel(PlaceTableModel* places, QObject* parent = nullptr);

    PlaceTableModel* places() const { return m_places; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The table may go first when the window that owns both closes.
    QPointer<PlaceTableModel> m_places;
};

} // namespace tessiora
