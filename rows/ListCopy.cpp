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
    const qsizetype width = input.header.size();
    out.header << codeHeader() << outcomeHeader();
    for (qsizetype r = 0; r < out.rows.size(); ++r) {
        QStringList& row = out.rows[r];
        while (row.size() < width)
            row.append(QString());
        const RowProcessor::Result result = results.value(r);
        row.insert(width, result.code);
        row.insert(width + 1, result.outcome);
    }
    return out;
}

} // namespace tessiora
