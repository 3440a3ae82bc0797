#pragma once

#include "MunicipalityResultSet.h"

#include <QObject>

class QLineEdit;

namespace tessiora {

// Keeps a read-only box showing one column of the result set's current row,
// blank when there is none.
class BoundBox : public QObject
{
    Q_OBJECT

public:
    BoundBox(QLineEdit* box, MunicipalityResultSet* places, MunicipalityResultSet::Column column);

private:
    void refresh();

    QLineEdit* m_box;
    MunicipalityResultSet* m_places;
    MunicipalityResultSet::Column m_column;
};

} // namespace tessiora
