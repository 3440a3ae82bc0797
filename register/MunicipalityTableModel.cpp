/*
 * Presents the shared result set's rows as a read-only Qt table with one column per column of
 * table Comuni, plus a list-label role for drop-downs. setRows() swaps all rows inside a model
 * reset. value() maps a column position to the matching PlaceRow field, listLabel() composes the
 * drop-down text, and data() serves each of them by role.
 */
#include "MunicipalityTableModel.h"

#include "DateText.h"
#include "MunicipalityResultSet.h"

namespace tessiora {

namespace {

// Goes through std::string because DateText::formatIso takes and returns standard strings.
QString italianDate(const QString& isoDate)
{
    return QString::fromStdString(DateText::formatIso(isoDate.toStdString()));
}

} // namespace

MunicipalityTableModel::MunicipalityTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void MunicipalityTableModel::setRows(QList<PlaceRow> rows)
{
    // The reset makes attached views drop every index they hold and read the model again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void MunicipalityTableModel::clear()
{
    setRows({});
}

// A linear scan; the first row with the id wins.
int MunicipalityTableModel::findId(qint64 id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == id) {
            return row;
        }
    }
    return -1;
}

QString MunicipalityTableModel::value(const PlaceRow& place, int column)
{
    using Column = MunicipalityResultSet::Column;
    switch (column) {
    case Column::ID:
        return QString::number(place.id);
    case Column::Descrizione:
        return place.name;
    case Column::CodiceFiscale:
        return place.cadastralCode;
    case Column::CAP:
        return place.cap;
    case Column::SiglaProv:
        return place.province;
    case Column::ISTAT:
        return place.istat;
    case Column::Tipo:
        return place.kind;
    case Column::ValidoDal:
        return place.validFrom;
    case Column::ValidoAl:
        return place.validTo;
    case Column::ElencoCAP:
        return place.postalCodes;
    }
    // A column number outside the enumeration gives an empty text.
    return {};
}

QString MunicipalityTableModel::listLabel(const PlaceRow& place)
{
    // A place found by an earlier name says so: «Luni (SP, già Ortonovo)»; a
    // state's other names are as often names in use («USA»), so not "già".
    const bool foreign = place.kind == QLatin1String("stato") || place.kind == QLatin1String("territorio");
    // Example: Luni, province SP, kind comune, earlier name Ortonovo gives ", già Ortonovo", so
    // the label reads «Luni (SP, già Ortonovo)»; with no earlier name this part is empty.
    const QString formerly =
        place.formerName.isEmpty()
            ? QString()
            : (foreign ? QStringLiteral(", anche %1") : QStringLiteral(", già %1")).arg(place.formerName);
    if (foreign) {
        const QString what = place.kind == QLatin1String("stato") ? QStringLiteral("stato estero")
                                                                  : QStringLiteral("territorio estero");
        // A foreign place without an end date has no «cessato» part: a state Francia with no other
        // name reads «Francia (stato estero)».
        if (place.validTo.isEmpty()) {
            return QStringLiteral("%1 (%2%3)").arg(place.name, what, formerly);
        }
        return QStringLiteral("%1 (%2%3, cessato dal %4)")
            .arg(place.name, what, formerly, italianDate(place.validTo));
    }
    // A suppressed municipality keeps its province and adds the day it ended; every other kind
    // gets the plain name with province.
    if (place.kind == QLatin1String("soppresso")) {
        return QStringLiteral("%1 (%2%3, soppresso dal %4)")
            .arg(place.name, place.province, formerly, italianDate(place.validTo));
    }
    return QStringLiteral("%1 (%2%3)").arg(place.name, place.province, formerly);
}

int MunicipalityTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows and no columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MunicipalityTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MunicipalityResultSet::ColumnCount;
}

QVariant MunicipalityTableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex refuses an index of another model or out of range, so m_rows.at below stays
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const PlaceRow& place = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value(place, index.column());
    case ListLabelRole:
        return listLabel(place);
    default:
        return {};
    }
}

QVariant MunicipalityTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header texts are the column names of table Comuni, in the order of
    // MunicipalityResultSet::Column.
    static const char* const names[MunicipalityResultSet::ColumnCount] = {
        "ID",    "Descrizione", "CodiceFiscale", "CAP",      "SiglaProv",
        "ISTAT", "Tipo",        "ValidoDal",     "ValidoAl", "ElencoCAP"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= MunicipalityResultSet::ColumnCount) {
        // Vertical headers and other roles keep the base class answer.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(names[section]);
}

Qt::ItemFlags MunicipalityTableModel::flags(const QModelIndex& index) const
{
    // Rows can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tessiora
