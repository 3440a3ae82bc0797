#pragma once

// Access to the places database Data.prm (SQLite, opened read-only): the
// search by name that fills the shared result set, and the lookup by
// cadastral code.

#include <QObject>
#include <QString>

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
    // Reconnects and opens the shared result set on the places whose name
    // contains text (% and _ act as wildcards). False on failure: the result
    // set is then closed and lastError() holds an Italian sentence.
    bool SearchByName(const QString& text);
    // Name and province of the place with that code; two empty texts when
    // none. On failure both are empty and lastError() is set.
    Place LookupByCadastralCode(const QString& code);
    void ReleaseRegister();

    MunicipalityResultSet* resultSet() const;
    QString databasePath() const;
    QString lastError() const; // empty after a successful call

private:
    class Private;
    Private* d;
};

} // namespace tessiora
