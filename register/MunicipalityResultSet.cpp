/*
 * Keeps the rows of a place search in a table model together with a current row, for the window's
 * lists and boxes to follow. Only MunicipalityRegister fills it, through open() and close(), and
 * every path ends in moveTo(), which keeps the current row inside the rows or at -1 and sends
 * currentRowChanged.
 */
#include "MunicipalityResultSet.h"

#include "MunicipalityTableModel.h"

namespace tessiora {

class MunicipalityResultSet::Private
{
public:
    MunicipalityTableModel model;
    bool open = false;
    int currentRow = -1;
};

MunicipalityResultSet::MunicipalityResultSet(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{}

MunicipalityResultSet::~MunicipalityResultSet() = default;

MunicipalityTableModel* MunicipalityResultSet::model() const
{
    return &d->model;
}

bool MunicipalityResultSet::isOpen() const
{
    return d->open;
}

int MunicipalityResultSet::rowCount() const
{
    return d->model.rowCount();
}

int MunicipalityResultSet::currentRow() const
{
    return d->currentRow;
}

void MunicipalityResultSet::setCurrentRow(int row)
{
    moveTo(row, false);
}

void MunicipalityResultSet::moveTo(int row, bool rowsReplaced)
{
    // Any row outside 0..rowCount()-1, such as 5 among three rows, means no current row.
    if (row < 0 || row >= rowCount()) {
        row = -1;
    }
    // After open() the signal goes out even when row 0 stays current, because the place under that
    // row has changed.
    const bool changed = rowsReplaced || row != d->currentRow;
    d->currentRow = row;
    if (changed) {
        emit currentRowChanged(row);
    }
}

QString MunicipalityResultSet::currentValue(Column column) const
{
    if (d->currentRow < 0) {
        return {};
    }
    return MunicipalityTableModel::value(d->model.place(d->currentRow), column);
}

PlaceRow MunicipalityResultSet::row(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    return d->model.place(row);
}

void MunicipalityResultSet::open(QList<PlaceRow> rows)
{
    d->model.setRows(std::move(rows));
    d->open = true;
    // reopened comes after currentRowChanged, so its listeners already find the new current row.
    moveTo(rowCount() > 0 ? 0 : -1, true);
    emit reopened();
}

void MunicipalityResultSet::close()
{
    d->model.clear();
    d->open = false;
    moveTo(-1, false);
}

} // namespace tessiora
