#pragma once

// The rows of a list as read, after the two columns the work adds:
// «Codice calcolato» and «Esito», first so that they are in sight however
// wide the list. Rows with a problem are marked.

#include "CsvTable.h"
#include "RowProcessor.h"

#include <QAbstractTableModel>
#include <QList>

namespace tessiora {

class ListTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // True for a row whose outcome is a problem (a filter's key).
    static constexpr int ProblemRole = Qt::UserRole + 1;
    // What the table sorts by: the text, except in the birth-date column,
    // where dates sort as dates whatever form each row wrote them in.
    static constexpr int SortRole = Qt::UserRole + 2;

    explicit ListTableModel(QObject* parent = nullptr);

    void setTable(const CsvTable& table);
    const CsvTable& table() const { return m_table; }
    // The input column (from 0) holding birth dates; ColumnMapping::NoColumn for none.
    void setDateColumn(int column) { m_dateColumn = column; }
    // Forgets every outcome (the mapping changed, or a new run starts).
    void clearResults();
    void setResults(qsizetype first, const QList<RowProcessor::Result>& results);

    qsizetype processedCount() const { return m_processed; }
    qsizetype problemCount() const { return m_problems; }
    static constexpr int CodeColumn = 0;
    static constexpr int OutcomeColumn = 1;
    static constexpr int FirstInputColumn = 2;

    // The copy to be saved (ListCopy).
    CsvTable resultTable() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void resultsChanged();

private:
    CsvTable m_table;
    // The header's width, or a longer row's: fields past the header are shown too.
    int m_width = 0;
    int m_dateColumn = -1;
    QList<RowProcessor::Result> m_results;
    qsizetype m_processed = 0;
    qsizetype m_problems = 0;
};

} // namespace tessiora
