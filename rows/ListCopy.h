#pragma once

// The copy of a worked list that is saved: every row as read, followed by
// its computed code and its outcome. The list window and codfisc save the
// same copy.

#include "CsvTable.h"
#include "RowProcessor.h"

#include <QList>
#include <QString>

namespace tessiora {

class ListCopy
{
public:
    // The headers of the two columns the work adds, as the table shows them too.
    static QString codeHeader();
    static QString outcomeHeader();

    // input with the two columns after the header's last, each row's results
    // under them; fields past the header's width (a ragged row) follow them,
    // so nothing of the input is lost. A copy read back already has the two
    // columns: they are filled again, not added twice. results holds one
    // entry a row.
    static CsvTable make(const CsvTable& input, const QList<RowProcessor::Result>& results);
    // Where a header already holds the two columns, side by side; -1 if not.
    static qsizetype ownColumns(const QStringList& header);
};

} // namespace tessiora
