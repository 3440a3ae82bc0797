/*
 * Holds the listings of a place search in a vector and offers them as a flat table, one string
 * column per field. setRows replaces every row inside a model reset, and clear does the same with
 * no rows. data serves the fields for the display and edit roles, and the composed drop-down text
 * for ListLabelRole. findId and place map between a place's id and its row.
 */
#include "PlaceTableModel.h"

#include <QDate>

namespace tessiora {

namespace {

// Turns an ISO date such as 2014-01-01 into 01/01/2014; text that does not parse as ISO comes back
// as it stands.
QString italianDate(const std::string& isoDate)
{
    const QString text = QString::fromStdString(isoDate);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

// Any column outside the enum, ColumnCount included, gives an empty string.
QString fieldOf(const Place& place, int column)
{
    switch (column) {
    case PlaceTableModel::Name:
        return QString::fromStdString(place.name);
    case PlaceTableModel::Province:
        return QString::fromStdString(place.province);
    case PlaceTableModel::CadastralCode:
        return QString::fromStdString(place.code);
    case PlaceTableModel::Istat:
        return QString::fromStdString(place.istat);
    case PlaceTableModel::PostalCode:
        return QString::fromStdString(place.postalCode);
    default:
        return {};
    }
}

} // namespace

PlaceTableModel::PlaceTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void PlaceTableModel::setRows(std::vector<PlaceListing> rows)
{
    // The reset tells attached views and mappers that every old index is gone before the vector
    // changes under them.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PlaceTableModel::clear()
{
    setRows({});
}

int PlaceTableModel::findId(std::int64_t id) const
{
    // A linear scan from the top: when two rows share an id, the lower row number is returned.
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].place.id == id)
            return static_cast<int>(row);
    }
    return -1;
}

QString PlaceTableModel::listLabel(const PlaceListing& row)
{
    const Place& place = row.place;
    const QString name = QString::fromStdString(place.name);
    // A place found by an earlier name says so: «Luni (SP, già Ortonovo)»; a
    // state's other names are as often names in use («USA»), so not "già".
    const QString formerly = row.formerName.empty() ? QString()
                             : place.isForeign()
                                 ? QStringLiteral(", anche %1").arg(QString::fromStdString(row.formerName))
                                 : QStringLiteral(", già %1").arg(QString::fromStdString(row.formerName));
    // Foreign places show no province. The label says state or territory and adds the end date
    // only when validTo is set, e.g. «Name (stato estero, anche Other, cessato dal 01/01/2014)».
    if (place.isForeign()) {
        const QString what = place.kind == Place::Kind::State ? QStringLiteral("stato estero")
                                                              : QStringLiteral("territorio estero");
        if (place.validTo.empty())
            return QStringLiteral("%1 (%2%3)").arg(name, what, formerly);
        return QStringLiteral("%1 (%2%3, cessato dal %4)")
            .arg(name, what, formerly, italianDate(place.validTo));
    }
    const QString province = QString::fromStdString(place.province);
    // A suppressed municipality shows its province and then its end date, e.g. «Name (XX,
    // soppresso dal 01/01/2014)».
    if (place.kind == Place::Kind::Suppressed) {
        return QStringLiteral("%1 (%2%3, soppresso dal %4)")
            .arg(name, province, formerly, italianDate(place.validTo));
    }
    return QStringLiteral("%1 (%2%3)").arg(name, province, formerly);
}

int PlaceTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children, so only the root reports rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PlaceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlaceTableModel::data(const QModelIndex& index, int role) const
{
    // The check also rejects indexes whose row or column is out of range or that belong to another
    // model, so the vector access below stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const PlaceListing& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fieldOf(row.place, index.column());
    case ListLabelRole:
        return listLabel(row);
    default:
        return {};
    }
}

Qt::ItemFlags PlaceTableModel::flags(const QModelIndex& index) const
{
    // Rows can be selected but not edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tessiora
