/*
 * Makes the saved copy of a worked list: a copy of the input with each row's code and outcome in
 * two columns. ownColumns finds a pair already in the header, so that make overwrites it instead
 * of adding another.
 */
#include "ListCopy.h"

namespace tessiora {

QString ListCopy::codeHeader()
{
    return QStringLiteral("Codice calcolato");
}

QString ListCopy::outcomeHeader()
{
    return QStringLiteral("Esito");
}

CsvTable ListCopy::make(const CsvTable& input, const QList<RowProcessor::Result>& results)
{
    CsvTable out = input;
    // A copy worked through again keeps one pair of columns, refreshed: the
    // old results are stale once the rows have been edited.
    qsizetype at = ownColumns(input.header);
    const bool reworked = at >= 0;
    if (!reworked) {
        at = input.header.size();
        out.header << codeHeader() << outcomeHeader();
    }
    for (qsizetype r = 0; r < out.rows.size(); ++r) {
        QStringList& row = out.rows[r];
        // With a three-field header, a two-field row is padded to three before code and outcome;
        // in a five-field row, fields 3 and 4 move to 5 and 6.
        while (row.size() < at)
            row.append(QString());
        // value yields a default Result for a row past the end of results.
        const RowProcessor::Result result = results.value(r);
        if (reworked) {
            while (row.size() < at + 2)
                row.append(QString());
            row[at] = result.code;
            row[at + 1] = result.outcome;
        } else {
            row.insert(at, result.code);
            row.insert(at + 1, result.outcome);
        }
    }
    return out;
}

qsizetype ListCopy::ownColumns(const QStringList& header)
{
    for (qsizetype column = 0; column + 1 < header.size(); ++column) {
        // Headers are compared trimmed, and the first adjacent pair wins.
        if (header[column].trimmed() == codeHeader() && header[column + 1].trimmed() == outcomeHeader())
            return column;
    }
    return -1;
}

} // namespace tessiora
