/*
 * Presents a read CSV table as a Qt table model, with two leading columns for the computed code
 * and the outcome followed by every input field. setTable replaces the rows and gives each one an
 * empty result. setResults stores batches of results and keeps the processed and problem counts in
 * step, while clearResults empties them. data serves the cell text, a tooltip, colours, a
 * fixed-width font, a problem flag for filtering, and a sort key that orders the date column by
 * calendar date.
 */
#include "ListTableModel.h"

#include "DateText.h"
#include "ListCopy.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace tessiora {

namespace {

const QColor ProblemBackground(0xf8, 0xd7, 0xda);
const QColor ProblemText(0x8a, 0x1c, 0x24);

// Readable dates first, in date order, then what is no date, then blanks.
QString dateSortKey(const QString& text)
{
    // DateText::read takes a UTF-8 string_view, so the UTF-8 bytes are held in a local that
    // outlives the call.
    const QByteArray utf8 = text.toUtf8();
    const DateText::Reading reading =
        DateText::read(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (reading.ok()) {
        // A zero-padded, fixed-width key makes text order equal date order, and the leading "0"
        // puts dates before everything else. For example, 7 March 1984 gives "019840307".
        return QStringLiteral("0%1%2%3")
            .arg(reading.date.year, 4, 10, QLatin1Char('0'))
            .arg(reading.date.month, 2, 10, QLatin1Char('0'))
            .arg(reading.date.day, 2, 10, QLatin1Char('0'));
    }
    // Unreadable text gets "1" plus itself, so it sorts after every date and alphabetically among
    // its kind. Blank or whitespace-only text gets "2" and sorts last.
    return text.trimmed().isEmpty() ? QStringLiteral("2") : QStringLiteral("1") + text;
}

} // namespace

ListTableModel::ListTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void ListTableModel::setTable(const CsvTable& table)
{
    beginResetModel();
    m_table = table;
    // The header's width is only a start: a row with more fields widens the table so those fields
    // get columns too.
    m_width = static_cast<int>(table.header.size());
    for (const QStringList& row : table.rows)
        m_width = std::max(m_width, static_cast<int>(row.size()));
    // One default result per row keeps result index equal to row index, which setResults and data
    // rely on.
    m_results = QList<RowProcessor::Result>(table.rows.size());
    m_processed = 0;
    m_problems = 0;
    endResetModel();
    emit resultsChanged();
}

void ListTableModel::clearResults()
{
    // With nothing stored, every slot is already empty and no repaint or summary signal is needed.
    if (m_processed == 0)
        return;
    m_results.fill(RowProcessor::Result());
    m_processed = 0;
    m_problems = 0;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit resultsChanged();
}

void ListTableModel::setResults(qsizetype first, const QList<RowProcessor::Result>& results)
{
    // A batch that starts before 0, runs past the last row or is empty is dropped whole; no part
    // of it is written.
    if (first < 0 || first + results.size() > m_results.size() || results.isEmpty())
        return;
    for (qsizetype i = 0; i < results.size(); ++i) {
        RowProcessor::Result& slot = m_results[first + i];
        // A slot with an outcome was already counted, so its counts are taken back before it is
        // overwritten. A repeated batch therefore never counts twice: a problem row rewritten as
        // fine keeps processed the same and lowers problems by one.
        if (!slot.outcome.isEmpty()) {
            --m_processed;
            m_problems -= slot.problem ? 1 : 0;
        }
        slot = results[i];
        ++m_processed;
        m_problems += slot.problem ? 1 : 0;
    }
    emit dataChanged(index(static_cast<int>(first), 0),
                     index(static_cast<int>(first + results.size() - 1), columnCount() - 1));
    emit resultsChanged();
}

CsvTable ListTableModel::resultTable() const
{
    return ListCopy::make(m_table, m_results);
}

int ListTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int ListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_width + FirstInputColumn;
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    const RowProcessor::Result& result = m_results[index.row()];
    switch (role) {
    case Qt::ToolTipRole:
        // The outcome cell's tooltip carries the detail when there is one. Otherwise the tooltip
        // falls through to the cell's own text.
        if (index.column() == OutcomeColumn && !result.detail.isEmpty())
            return result.detail;
        [[fallthrough]];
    case Qt::DisplayRole:
        if (index.column() == CodeColumn)
            return result.code;
        if (index.column() == OutcomeColumn)
            return result.outcome;
        // QStringList::value gives an empty string past a row's end, so short rows show blank
        // cells.
        return m_table.rows[index.row()].value(index.column() - FirstInputColumn);
    case Qt::BackgroundRole:
        return result.problem ? QBrush(ProblemBackground) : QVariant();
    case Qt::ForegroundRole:
        return result.problem && index.column() == OutcomeColumn ? QBrush(ProblemText) : QVariant();
    case Qt::FontRole:
        if (index.column() == CodeColumn) {
            // Built once on first request and shared by every code cell.
            static const QFont fixed = [] {
                QFont font(QStringLiteral("monospace"));
                font.setStyleHint(QFont::TypeWriter);
                return font;
            }();
            return fixed;
        }
        return {};
    case ProblemRole:
        // ListWindow's filter matches this flag's text form, "true".
        return result.problem;
    case SortRole:
        if (index.column() == FirstInputColumn + m_dateColumn)
            return dateSortKey(m_table.rows[index.row()].value(m_dateColumn));
        return data(index, Qt::DisplayRole);
    default:
        return {};
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == CodeColumn)
        return ListCopy::codeHeader();
    if (section == OutcomeColumn)
        return ListCopy::outcomeHeader();
    // A column with no name, or a field past the header, by its number as
    // the mapping boxes call it.
    const QString name = m_table.header.value(section - FirstInputColumn).trimmed();
    // Unnamed columns are numbered from 1 among the input fields, for example section 4 gives
    // "colonna 3".
    return name.isEmpty() ? tr("colonna %1").arg(section - FirstInputColumn + 1) : name;
}

} // namespace tessiora
