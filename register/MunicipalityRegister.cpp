/*
 * Finds places in a read-only SQLite archive, either by a piece of their name or by their code.
 * Private keeps the connection, registered with Qt under a name unique to its owner, together with
 * the path it opened and the last error message. SearchByName reconnects on every call and hands
 * its rows to the result set; FindByName reuses an open connection and returns the rows instead.
 * LookupByCadastralCode asks a PlaceResolver built lazily on the connected path. Every public call
 * clears lastError on success and leaves a message there on failure.
 */
#include "MunicipalityRegister.h"

#include "MunicipalityResultSet.h"
#include "PlaceResolver.h"
#include "PlaceSearchKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <memory>

#ifndef TESSIORA_DATA_FROM_BIN
// The archive's default folder is relative to the executable's folder; a build can define the
// macro to move it.
#define TESSIORA_DATA_FROM_BIN "../share/tessiora"
#endif

namespace tessiora {

namespace {

const QString databaseFileName = QStringLiteral("Data.prm");

// SQLite's code for a file that is not a database.
const QString sqliteNotADatabase = QStringLiteral("26");

// A place whose name does not match but one of whose earlier names does is
// listed once, with the first such name, in the order of its current name.
// The earlier names are matched once, before the walk along Ordine, so the
// rows need no sorting.
const char* const searchStatement =
    ("SELECT ID, Descrizione, CodiceFiscale, CAP, SiglaProv, ISTAT, Tipo, ValidoDal, ValidoAl, ElencoCAP, "
     "CASE WHEN Ricerca LIKE '%' || ?1 || '%' THEN '' ELSE "
     "(SELECT min(n.Descrizione) FROM NomiPrecedenti n "
     "WHERE n.CodiceFiscale = c.CodiceFiscale AND n.Ricerca LIKE '%' || ?1 || '%') END "
     "FROM Comuni c WHERE Ricerca LIKE '%' || ?1 || '%' "
     "OR CodiceFiscale IN (SELECT CodiceFiscale FROM NomiPrecedenti WHERE Ricerca LIKE '%' || ?1 || '%') "
     "ORDER BY Ordine");
// The extra column after the ones the result set names: empty when the place itself matched,
// otherwise the earlier name, or in the province search the earlier province.
constexpr int formerNameColumn = MunicipalityResultSet::ColumnCount;

// "Olbia (SS)": the places whose name holds the text before the brackets and
// that are in that province or were before; one found by its earlier
// province shows it as its earlier name, «Olbia (OT, già SS)». Asked only
// when the whole text finds nothing.
const char* const provinceSearchStatement =
    ("SELECT ID, Descrizione, CodiceFiscale, CAP, SiglaProv, ISTAT, Tipo, ValidoDal, ValidoAl, ElencoCAP, "
     "CASE WHEN SiglaProv = ?2 THEN '' ELSE ?2 END "
     "FROM Comuni c WHERE Ricerca LIKE '%' || ?1 || '%' AND (SiglaProv = ?2 OR CodiceFiscale IN "
     "(SELECT CodiceFiscale FROM ProvincePrecedenti WHERE SiglaProv = ?2)) "
     "ORDER BY Ordine");

// For example, an executable in bin finds the archive at share/tessiora/Data.prm beside bin, once
// cleanPath has folded the "..".
QString installedDatabasePath()
{
    const QDir dir(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                   QLatin1String(TESSIORA_DATA_FROM_BIN));
    return QDir::cleanPath(dir.absoluteFilePath(databaseFileName));
}

} // namespace

class MunicipalityRegister::Private
{
public:
    // The owner's address, written in hex, makes the connection name, so two registers never share
    // one Qt connection.
    explicit Private(MunicipalityRegister* owner)
        : resultSet(new MunicipalityResultSet(owner))
        , connectionName(QStringLiteral("tessiora-register-%1").arg(reinterpret_cast<quintptr>(owner), 0, 16))
    {}

    QString resolvePath() const;
    bool isConnected() const;
    bool connect();
    bool openConnection();
    void disconnect();
    bool queryRows(const QString& text, QList<PlaceRow>& rows);
    bool runSearch(const char* sql, const QString& text, const QString& province, QList<PlaceRow>& rows);
    void fail(const QString& message) { lastError = message; }

    MunicipalityResultSet* resultSet;
    const QString connectionName;
    QString configuredPath;
    QString connectedPath;
    QString lastError;
    // Answers which place a code means, as it does for codfisc; made again
    // with every connection.
    std::unique_ptr<PlaceResolver> places;
};

// Tries, in order, the configured path, Data.prm in the current folder, then the installed path;
// whether the installed file exists is left to openConnection to report.
QString MunicipalityRegister::Private::resolvePath() const
{
    if (!configuredPath.isEmpty()) {
        return configuredPath;
    }
    if (QFileInfo(databaseFileName).isFile()) {
        return QDir::current().absoluteFilePath(databaseFileName);
    }
    return installedDatabasePath();
}

bool MunicipalityRegister::Private::isConnected() const
{
    return QSqlDatabase::contains(connectionName) && QSqlDatabase::database(connectionName, false).isOpen();
}

// Any earlier connection is dropped first, so a newly configured path takes effect; a failed open
// is dropped again so that no half-made connection stays registered and connectedPath stays empty.
bool MunicipalityRegister::Private::connect()
{
    disconnect();
    if (!openConnection()) {
        disconnect();
        return false;
    }
    return true;
}

// The error message tells apart a configured path that is missing from a default search that found
// nothing in either place.
bool MunicipalityRegister::Private::openConnection()
{
    const QString path = resolvePath();
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        if (configuredPath.isEmpty()) {
            fail(QStringLiteral(
                     "Archivio dei comuni non trovato: il file \"%1\" non è nella cartella corrente "
                     "(%2) né in \"%3\".")
                     .arg(databaseFileName, QDir::toNativeSeparators(QDir::currentPath()), shownPath));
        } else {
            fail(
                QStringLiteral("Archivio dei comuni non trovato: il file \"%1\" non esiste.").arg(shownPath));
        }
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        fail(QStringLiteral("Impossibile aprire l'archivio dei comuni \"%1\" (dettaglio: %2).")
                 .arg(shownPath, db.lastError().databaseText()));
        return false;
    }
    // SQLite opens any file without reading it, so only this first query shows whether the file is
    // a database and whether it holds a Comuni table.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Comuni'"))) {
        if (probe.lastError().nativeErrorCode() == sqliteNotADatabase) {
            fail(QStringLiteral("Il file \"%1\" non è un archivio dei comuni: non è un database SQLite.")
                     .arg(shownPath));
        } else {
            fail(QStringLiteral("Impossibile leggere l'archivio dei comuni \"%1\" (dettaglio: %2).")
                     .arg(shownPath, probe.lastError().databaseText()));
        }
        return false;
    }
    if (!probe.next()) {
        fail(QStringLiteral("Il file \"%1\" non è un archivio dei comuni: manca la tabella Comuni.")
                 .arg(shownPath));
        return false;
    }
    // Set only after every check has passed, so databasePath() and the resolver only ever see an
    // archive that passed.
    connectedPath = path;
    return true;
}

// Close comes before removeDatabase; the resolver is dropped because it was built on the old path
// and is rebuilt at the next lookup.
void MunicipalityRegister::Private::disconnect()
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    connectedPath.clear();
    places.reset();
}

// The province form is tried only when the plain search found nothing and the text ends in two
// bracketed letters: "Olbia (ss)" searches for "Olbia" with province "SS".
bool MunicipalityRegister::Private::queryRows(const QString& text, QList<PlaceRow>& rows)
{
    if (!runSearch(searchStatement, text, QString(), rows)) {
        return false;
    }
    // The first group ends at the last non-space before the bracket, so "Olbia  (SS) " still gives
    // "Olbia".
    static const QRegularExpression bracketed(QStringLiteral("^(.*\\S)\\s*\\(([A-Za-z]{2})\\)\\s*$"));
    const QRegularExpressionMatch match = bracketed.match(text);
    if (!rows.isEmpty() || !match.hasMatch()) {
        return true;
    }
    const QString province = match.captured(2).toUpper();
    // Telling a missing table apart relies on SQLite naming the table in its error text; any other
    // failure clears the rows and returns false with the message kept.
    if (!runSearch(provinceSearchStatement, match.captured(1), province, rows)) {
        // An archive without earlier provinces answers as before: nothing.
        const bool noTable = lastError.contains(QLatin1String("ProvincePrecedenti"));
        rows.clear();
        if (noTable) {
            lastError.clear();
        }
        return noTable;
    }
    return true;
}

// Rows are appended to rows; ?1 is bound to placeSearchKey(text), and ?2 only when a province is
// given, since the plain statement has no second parameter to bind.
bool MunicipalityRegister::Private::runSearch(const char* sql, const QString& text, const QString& province,
                                              QList<PlaceRow>& rows)
{
    // Every row of the search is read straight from SQLite: going through
    // QSqlQuery's values costs more than the search itself when a search
    // lists every place.
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    // The driver's handle holds an sqlite3 pointer only for the SQLite driver; any other handle
    // counts as no connection.
    sqlite3* sqlite = qstrcmp(handle.typeName(), "sqlite3*") == 0
                          ? *static_cast<sqlite3* const*>(handle.constData())
                          : nullptr;
    const auto searchFailed = [this](const char* reason) {
        fail(QStringLiteral("Impossibile cercare nell'archivio dei comuni \"%1\" (dettaglio: %2).")
                 .arg(QDir::toNativeSeparators(connectedPath), QString::fromUtf8(reason)));
        return false;
    };
    if (sqlite == nullptr) {
        return searchFailed("connessione non disponibile");
    }
    sqlite3_stmt* prepared = nullptr;
    // Finalizing the null statement a failed prepare may leave is a no-op in SQLite, so this needs
    // no check.
    if (sqlite3_prepare_v2(sqlite, sql, -1, &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return searchFailed(sqlite3_errmsg(sqlite));
    }
    // From here on, the statement is finalized on every return.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, &sqlite3_finalize);
    const QByteArray key = placeSearchKey(text).toUtf8();
    if (sqlite3_bind_text(prepared, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        return searchFailed(sqlite3_errmsg(sqlite));
    }
    const QByteArray provinceText = province.toUtf8();
    if (!province.isEmpty() &&
        sqlite3_bind_text(prepared, 2, provinceText.constData(), static_cast<int>(provinceText.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        return searchFailed(sqlite3_errmsg(sqlite));
    }
    // A NULL column gives a null pointer and zero bytes, which becomes an empty string.
    const auto column = [prepared](int index) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(prepared, index)),
                                 sqlite3_column_bytes(prepared, index));
    };
    int step = SQLITE_ROW;
    // Stepping stops at the first result other than a row; anything but SQLITE_DONE discards the
    // rows read so far and reports SQLite's message.
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        PlaceRow row;
        // The indexes are the result set's column numbers, so the SELECT lists of both statements
        // must keep that order.
        row.id = sqlite3_column_int64(prepared, MunicipalityResultSet::ID);
        row.name = column(MunicipalityResultSet::Descrizione);
        row.cadastralCode = column(MunicipalityResultSet::CodiceFiscale);
        row.cap = column(MunicipalityResultSet::CAP);
        row.province = column(MunicipalityResultSet::SiglaProv);
        row.istat = column(MunicipalityResultSet::ISTAT);
        row.kind = column(MunicipalityResultSet::Tipo);
        row.validFrom = column(MunicipalityResultSet::ValidoDal);
        row.validTo = column(MunicipalityResultSet::ValidoAl);
        row.postalCodes = column(MunicipalityResultSet::ElencoCAP);
        row.formerName = column(formerNameColumn);
        rows.append(std::move(row));
    }
    if (step != SQLITE_DONE) {
        rows.clear();
        return searchFailed(sqlite3_errmsg(sqlite));
    }
    return true;
}

MunicipalityRegister::MunicipalityRegister(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{}

// Disconnecting here removes the named connection from Qt's process-wide list.
MunicipalityRegister::~MunicipalityRegister()
{
    d->disconnect();
}

// A relative path is made absolute against the current folder now, so a later change of folder
// does not move it; an empty path restores the default search.
void MunicipalityRegister::ConfigureRegister(const QString& databasePath)
{
    d->configuredPath = databasePath.isEmpty() ? QString() : QFileInfo(databasePath).absoluteFilePath();
}

// The result set is closed first, so a failed search leaves it empty rather than showing the
// previous rows.
bool MunicipalityRegister::SearchByName(const QString& text)
{
    d->resultSet->close();
    QList<PlaceRow> rows;
    if (!d->connect() || !d->queryRows(text, rows)) {
        return false;
    }
    d->lastError.clear();
    d->resultSet->open(std::move(rows));
    return true;
}

// A code the archive does not know gives an empty Place with lastError cleared; after a resolver
// error the message is kept and the resolver is dropped, so the next call builds a new one.
MunicipalityRegister::Place MunicipalityRegister::LookupByCadastralCode(const QString& code)
{
    if (!d->isConnected() && !d->connect()) {
        return {};
    }
    if (!d->places) {
        d->places = std::make_unique<PlaceResolver>(d->connectedPath.toStdString());
    }
    const tessiora::Place* place = d->places->placeOfCode(code.toStdString());
    if (d->places->error().failed()) {
        d->fail(QString::fromStdString(describe(d->places->error())));
        d->places.reset();
        return {};
    }
    d->lastError.clear();
    if (place == nullptr) {
        return {};
    }
    return {QString::fromStdString(place->name), QString::fromStdString(place->province)};
}

// The next search or lookup connects again.
void MunicipalityRegister::ReleaseRegister()
{
    d->resultSet->close();
    d->disconnect();
}

// On failure the list is empty just as when nothing matches; only lastError() tells the two apart.
QList<PlaceRow> MunicipalityRegister::FindByName(const QString& text)
{
    QList<PlaceRow> rows;
    if (!d->isConnected() && !d->connect()) {
        return rows;
    }
    if (!d->queryRows(text, rows)) {
        return {};
    }
    d->lastError.clear();
    return rows;
}

MunicipalityResultSet* MunicipalityRegister::resultSet() const
{
    return d->resultSet;
}

// Before any connection, or after one has failed, this gives the path the next connect would try.
QString MunicipalityRegister::databasePath() const
{
    return d->connectedPath.isEmpty() ? d->resolvePath() : d->connectedPath;
}

QString MunicipalityRegister::lastError() const
{
    return d->lastError;
}

} // namespace tessiora
