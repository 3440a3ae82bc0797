#pragma once

// Access to the places database Data.prm (SQLite, opened read-only): the
// search by name that fills the shared result set, and the lookup by
// cadastral code.

#include "PlaceRow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tessiora {

class MunicipalityResultSet;

class MunicipalityRegister : public QObject
{
    Q_OBJECT

public:
    struct Place
    {
        QString name;
        QString province;
    };

    explicit MunicipalityRegister(QObject* parent = nullptr);
    ~MunicipalityRegister() override;

    // Decides which file to use and does not connect. An empty path means
    // "Data.prm" in the current directory, else the installed data directory
    // next to the executable (../share/tessiora/Data.prm).
    void ConfigureRegister(const QString& databasePath = QString());
    // Reconnects and opens the shared result set on the places whose name, or
    // one of whose earlier names (PlaceRow::formerName), contains text (% and
    // _ act as wildcards). False on failure: the result set is then closed
    // and lastError() holds an Italian sentence.
    bool SearchByName(const QString& text);
    // Name and province of the place with that code; two empty texts when
    // none. On failure both are empty and lastError() is set.
    Place LookupByCadastralCode(const QString& code);
    void ReleaseRegister();

    // The rows SearchByName would list, in the same order, without touching
    // the shared result set. Empty on failure, with lastError() set.
    QList<PlaceRow> FindByName(const QString& text);

    MunicipalityResultSet* resultSet() const;
    // The file the next connection opens (resolved again at every connection
    // when no explicit path was configured).
    QString databasePath() const;
    QString lastError() const; // empty after a successful call

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace tessiora
