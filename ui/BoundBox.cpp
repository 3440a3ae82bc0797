/*
 * Mirrors one column of the result set's current row into a read-only line edit, refreshed on each
 * current-row change; the box owns this object.
 */
#include "BoundBox.h"

#include <QLineEdit>

namespace tessiora {

BoundBox::BoundBox(QLineEdit* box, MunicipalityResultSet* places, MunicipalityResultSet::Column column)
    : QObject(box)
    , m_box(box)
    , m_places(places)
    , m_column(column)
{
    box->setReadOnly(true);
    connect(places, &MunicipalityResultSet::currentRowChanged, this, &BoundBox::refresh);
    refresh();
}

void BoundBox::refresh()
{
    m_box->setText(m_places->currentValue(m_column));
}

} // namespace tessiora
