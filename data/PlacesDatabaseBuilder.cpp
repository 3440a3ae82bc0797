/*
 * Builds the SQLite places archive. Rows, earlier names and earlier provinces are gathered in
 * memory, either from CSV files by readCsv, readFormerNamesCsv and readFormerProvincesCsv, or
 * directly by addRow, addFormerName and addFormerProvince. write then checks that each cadastral
 * code is unique, writes the three tables into a ".part" file in one transaction, giving each
 * place a rank in Italian order, and moves that file in place of the archive only once everything
 * is committed. m_error holds the reason for the last failure.
 */
#include "PlacesDatabaseBuilder.h"

#include "PlaceSearchKey.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tessiora {

namespace {

// The header row must equal this list, in this order; readCsv then reads each field by its
// position here.
const QStringList columnNames = {
    QStringLiteral("ID"),        QStringLiteral("Descrizione"), QStringLiteral("CodiceFiscale"),
    QStringLiteral("CAP"),       QStringLiteral("SiglaProv"),   QStringLiteral("ISTAT"),
    QStringLiteral("Tipo"),      QStringLiteral("ValidoDal"),   QStringLiteral("ValidoAl"),
    QStringLiteral("ElencoCAP"),
};

// Ricerca and Ordine are not read from the CSV: write computes them. CodiceFiscale is checked for
// duplicates before any table is made. Tipo accepts only these four words, so an archiveWord
// outside them makes the insert fail.
const QStringList schema = {
    QStringLiteral("CREATE TABLE Comuni ("
                   "ID INTEGER PRIMARY KEY, "
                   "Descrizione TEXT NOT NULL, "
                   "CodiceFiscale TEXT NOT NULL UNIQUE, "
                   "CAP TEXT NOT NULL, "
                   "SiglaProv TEXT NOT NULL, "
                   "ISTAT TEXT NOT NULL, "
                   "Tipo TEXT NOT NULL CHECK (Tipo IN ('comune', 'soppresso', 'stato', 'territorio')), "
                   "ValidoDal TEXT NOT NULL, "
                   "ValidoAl TEXT NOT NULL, "
                   "ElencoCAP TEXT NOT NULL, "
                   "Ricerca TEXT NOT NULL, "
                   "Ordine INTEGER NOT NULL)"),
    QStringLiteral("CREATE INDEX ComuniOrdine ON Comuni (Ordine)"),
    QStringLiteral("CREATE TABLE NomiPrecedenti ("
                   "CodiceFiscale TEXT NOT NULL REFERENCES Comuni (CodiceFiscale), "
                   "Descrizione TEXT NOT NULL, "
                   "Ricerca TEXT NOT NULL, "
                   "PRIMARY KEY (CodiceFiscale, Ricerca))"),
    QStringLiteral("CREATE TABLE ProvincePrecedenti ("
                   "CodiceFiscale TEXT NOT NULL REFERENCES Comuni (CodiceFiscale), "
                   "SiglaProv TEXT NOT NULL, "
                   "ValidoDal TEXT NOT NULL, "
                   "ValidoAl TEXT NOT NULL, "
                   "PRIMARY KEY (CodiceFiscale, SiglaProv, ValidoDal))"),
};

const QStringList formerNameColumns = {QStringLiteral("CodiceFiscale"), QStringLiteral("Descrizione")};
const QStringList formerProvinceColumns = {QStringLiteral("CodiceFiscale"), QStringLiteral("SiglaProv"),
                                           QStringLiteral("ValidoDal"), QStringLiteral("ValidoAl")};

// Qt binds an empty text read from a file as NULL; the table holds empty texts.
const QString insertStatement = QStringLiteral(
    "INSERT INTO Comuni (ID, Descrizione, CodiceFiscale, CAP, SiglaProv, ISTAT, Tipo, ValidoDal, "
    "ValidoAl, ElencoCAP, Ricerca, Ordine) VALUES (?, ?, ?, ifnull(?, ''), ?, ifnull(?, ''), ?, "
    "ifnull(?, ''), ifnull(?, ''), ifnull(?, ''), ?, ?)");
const QString insertFormerNameStatement =
    QStringLiteral("INSERT INTO NomiPrecedenti (CodiceFiscale, Descrizione, Ricerca) VALUES (?, ?, ?)");
// An empty ValidoAl, which writeFormerProvinces allows, is stored as an empty text.
const QString insertFormerProvinceStatement =
    QStringLiteral("INSERT INTO ProvincePrecedenti (CodiceFiscale, SiglaProv, ValidoDal, ValidoAl) VALUES "
                   "(?, ?, ?, ifnull(?, ''))");

// Splits CSV text into records of fields: fields separated by commas, quoted
// with double quotes when they hold commas, quotes or line breaks.
bool parseCsv(const QString& text, QList<QStringList>& records)
{
    QStringList record;
    QString field;
    // quoted means the reader is inside a quoted field. fieldStarted tells a line holding only
    // empty fields, such as ",", apart from a blank line.
    bool quoted = false;
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote stands for one quote.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    // A closing quote only ends quoting; any characters after it, up to the comma,
                    // join the same field.
                    quoted = false;
                }
            } else {
                field.append(c);
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            // A quote opens quoting only while the field is still empty; anywhere else it is kept
            // as text.
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one line break, and so does a lone CR.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            // Blank lines give no record: "a," gives {"a", ""}, an empty line gives nothing, and a
            // line of just two quotes gives one empty field.
            if (fieldStarted || !field.isEmpty()) {
                record.append(field);
                records.append(record);
            }
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field.append(c);
            fieldStarted = true;
        }
    }
    // An unclosed quote fails the whole text; the records parsed so far are left in records.
    if (quoted) {
        return false;
    }
    // The last line may end without a line break.
    if (fieldStarted || !field.isEmpty()) {
        record.append(field);
        records.append(record);
    }
    return true;
}

// Existing municipalities sort first, states and territories next, and suppressed municipalities
// last.
int kindRank(Place::Kind kind)
{
    switch (kind) {
    case Place::Kind::Municipality:
        return 0;
    case Place::Kind::State:
    case Place::Kind::Territory:
        return 1;
    case Place::Kind::Suppressed:
        break;
    }
    return 2;
}

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// Rank of every row in the order an Italian reader expects: by name with case
// and accents ignored, then by the exact name; among homonyms existing
// municipalities first, then by province, the most recent first, by code.
std::vector<int> italianOrder(const std::vector<Place>& rows)
{
    // collator ignores case; exact keeps the collation's defaults and breaks ties between names
    // that fold alike.
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QCollator exact{QLocale(QLocale::Italian, QLocale::Italy)};

    // Sort keys are made once per row, so the sort compares prepared keys instead of collating the
    // texts at each comparison.
    std::vector<QCollatorSortKey> foldedKeys;
    std::vector<QCollatorSortKey> exactKeys;
    const auto count = static_cast<std::size_t>(rows.size());
    foldedKeys.reserve(count);
    exactKeys.reserve(count);
    for (const Place& row : rows) {
        foldedKeys.push_back(collator.sortKey(placeSearchKey(qText(row.name))));
        exactKeys.push_back(exact.sortKey(qText(row.name)));
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (const int c = foldedKeys[a].compare(foldedKeys[b]); c != 0) {
            return c < 0;
        }
        if (const int c = exactKeys[a].compare(exactKeys[b]); c != 0) {
            return c < 0;
        }
        const Place& x = rows[a];
        const Place& y = rows[b];
        if (kindRank(x.kind) != kindRank(y.kind)) {
            return kindRank(x.kind) < kindRank(y.kind);
        }
        if (x.province != y.province) {
            return x.province < y.province;
        }
        if (x.validTo != y.validTo) {
            // An empty validTo sorts before any end; otherwise the larger validTo text comes
            // first.
            return x.validTo.empty() || (!y.validTo.empty() && x.validTo > y.validTo);
        }
        // Codes are unique by the time write calls this, so the cadastral code settles every tie
        // and the order is the same on each build.
        return x.code < y.code;
    });
    std::vector<int> rank(count);
    for (std::size_t position = 0; position < count; ++position) {
        // Ranks count from 1 and are indexed by row: rows Roma, Ancona give order [1, 0] and rank
        // [2, 1].
        rank[order[position]] = static_cast<int>(position) + 1;
    }
    return rank;
}

// An earlier name is kept once per place, and only for a place the table has.
bool writeFormerNames(QSqlQuery& query, const QSet<QString>& codes,
                      const QList<PlacesDatabaseBuilder::FormerName>& names, QString& error)
{
    // A failed prepare leaves error empty; write then reports the query's own error.
    if (!query.prepare(insertFormerNameStatement)) {
        return false;
    }
    for (const PlacesDatabaseBuilder::FormerName& former : names) {
        // The first bad entry stops writing. Rows inserted so far are never committed, because
        // write commits only when every step has succeeded.
        if (!codes.contains(former.cadastralCode)) {
            error = QStringLiteral("earlier name %1 belongs to cadastral code %2, which no place has")
                        .arg(former.name, former.cadastralCode);
            return false;
        }
        const QString key = placeSearchKey(former.name);
        // A name whose search key comes out empty is refused as well.
        if (former.name.isEmpty() || key.isEmpty()) {
            error = QStringLiteral("cadastral code %1 has an empty earlier name").arg(former.cadastralCode);
            return false;
        }
        query.addBindValue(former.cadastralCode);
        query.addBindValue(former.name);
        // exec fails on any constraint of the table, such as its primary key over code and search
        // key, and the whole write fails with it.
        query.addBindValue(key);
        if (!query.exec()) {
            return false;
        }
    }
    return true;
}

// An earlier province is a province abbreviation of a current municipality,
// with the day it began.
bool writeFormerProvinces(QSqlQuery& query, const QHash<QString, QString>& kinds,
                          const QList<PlacesDatabaseBuilder::FormerProvince>& provinces, QString& error)
{
    if (!query.prepare(insertFormerProvinceStatement)) {
        return false;
    }
    static const QRegularExpression abbreviation(QStringLiteral("^[A-Z]{2}$"));
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    for (const PlacesDatabaseBuilder::FormerProvince& former : provinces) {
        // value() gives an empty text for a code no place has, so an unknown code fails the same
        // test as a place that is not a current municipality.
        if (kinds.value(former.cadastralCode) != QLatin1String("comune")) {
            error = QStringLiteral(
                        "earlier province %1 belongs to cadastral code %2, which no current municipality has")
                        .arg(former.province, former.cadastralCode);
            return false;
        }
        // The province must be two capital letters, and each day four, two and two digits joined
        // by hyphens; the end day may be empty.
        if (!abbreviation.match(former.province).hasMatch() || !day.match(former.validFrom).hasMatch() ||
            (!former.validTo.isEmpty() && !day.match(former.validTo).hasMatch())) {
            error = QStringLiteral("earlier province %1 of %2 is malformed")
                        .arg(former.province, former.cadastralCode);
            return false;
        }
        query.addBindValue(former.cadastralCode);
        query.addBindValue(former.province);
        query.addBindValue(former.validFrom);
        query.addBindValue(former.validTo);
        if (!query.exec()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool PlacesDatabaseBuilder::readRecords(const QString& csvPath, const QStringList& header,
                                        QList<QStringList>& records)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1: %2").arg(csvPath, file.errorString());
        return false;
    }
    // The whole file is read at once and taken as UTF-8.
    if (!parseCsv(QString::fromUtf8(file.readAll()), records)) {
        m_error = QStringLiteral("%1: a quoted field is not closed").arg(csvPath);
        return false;
    }
    // An empty file is refused, and so is a header that differs in any field, order or case
    // included.
    if (records.isEmpty() || records.first() != header) {
        m_error = QStringLiteral("%1: the header must read %2").arg(csvPath, header.join(QLatin1Char(',')));
        return false;
    }
    // Every record must have as many fields as the header, so the readers can index fields without
    // bounds checks. The number reported counts records, with the header as 1, not file lines: a
    // quoted field may span lines.
    for (qsizetype line = 1; line < records.size(); ++line) {
        if (records.at(line).size() != header.size()) {
            m_error = QStringLiteral("%1: record %2 has %3 fields instead of %4")
                          .arg(csvPath)
                          .arg(line + 1)
                          .arg(records.at(line).size())
                          .arg(header.size());
            return false;
        }
    }
    return true;
}

bool PlacesDatabaseBuilder::readCsv(const QString& csvPath)
{
    QList<QStringList> records;
    if (!readRecords(csvPath, columnNames, records)) {
        return false;
    }
    for (qsizetype line = 1; line < records.size(); ++line) {
        const QStringList& fields = records.at(line);
        bool numeric = false;
        Place row;
        // The ID must be a positive number. readCsv refuses 0, so the numbering in addRow serves
        // only direct callers.
        row.id = fields.at(0).toLongLong(&numeric);
        row.name = fields.at(1).toStdString();
        row.code = fields.at(2).toStdString();
        row.postalCode = fields.at(3).toStdString();
        row.province = fields.at(4).toStdString();
        row.istat = fields.at(5).toStdString();
        // A Tipo that placeKindOf does not know gives no kind and stops the reading.
        const std::optional<Place::Kind> kind = placeKindOf(fields.at(6).toStdString());
        row.validFrom = fields.at(7).toStdString();
        row.validTo = fields.at(8).toStdString();
        // ElencoCAP holds codes separated by blanks; repeated blanks give no empty codes.
        for (const QString& code : fields.at(9).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            row.postalCodes.push_back(code.toStdString());
        if (!numeric || row.id <= 0) {
            m_error = QStringLiteral("%1: record %2 has no valid ID").arg(csvPath).arg(line + 1);
            return false;
        }
        if (!kind) {
            m_error = QStringLiteral("%1: record %2 has an unknown Tipo \"%3\"")
                          .arg(csvPath)
                          .arg(line + 1)
                          .arg(fields.at(6));
            return false;
        }
        row.kind = *kind;
        // A bad record stops reading, but the rows added before it stay in m_rows.
        addRow(row);
    }
    return true;
}

bool PlacesDatabaseBuilder::readFormerNamesCsv(const QString& csvPath)
{
    QList<QStringList> records;
    if (!readRecords(csvPath, formerNameColumns, records)) {
        return false;
    }
    for (qsizetype line = 1; line < records.size(); ++line) {
        // Earlier names are checked only by write, against the rows held at that time.
        addFormerName(records.at(line).at(0), records.at(line).at(1));
    }
    return true;
}

bool PlacesDatabaseBuilder::readFormerProvincesCsv(const QString& csvPath)
{
    QList<QStringList> records;
    if (!readRecords(csvPath, formerProvinceColumns, records)) {
        return false;
    }
    for (qsizetype line = 1; line < records.size(); ++line) {
        const QStringList& fields = records.at(line);
        // The fields fill FormerProvince in declaration order, which must follow
        // formerProvinceColumns.
        addFormerProvince({fields.at(0), fields.at(1), fields.at(2), fields.at(3)});
    }
    return true;
}

void PlacesDatabaseBuilder::addFormerProvince(const FormerProvince& former)
{
    m_formerProvinces.append(former);
}

void PlacesDatabaseBuilder::addFormerName(const QString& cadastralCode, const QString& name)
{
    m_formerNames.append({cadastralCode, name});
}

void PlacesDatabaseBuilder::addRow(const Place& row)
{
    Place added = row;
    // ID 0 takes one more than the highest ID held: rows with IDs 3 and 7 give 8.
    if (added.id == 0) {
        std::int64_t highest = 0;
        for (const Place& existing : m_rows) {
            highest = std::max(highest, existing.id);
        }
        added.id = highest + 1;
    }
    m_rows.push_back(std::move(added));
}

bool PlacesDatabaseBuilder::write(const QString& databasePath)
{
    m_error.clear();
    QSet<QString> codes;
    QHash<QString, QString> kinds;
    // Duplicate codes are refused before any file is touched. kinds maps each code to its Tipo
    // word for the check of earlier provinces.
    for (const Place& row : m_rows) {
        const QString code = qText(row.code);
        if (codes.contains(code)) {
            m_error = QStringLiteral("cadastral code %1 appears twice").arg(code);
            return false;
        }
        codes.insert(code);
        kinds.insert(code, qText(std::string(archiveWord(row.kind))));
    }

    // The archive is written beside the target first, and a leftover ".part" file is removed
    // beforehand.
    const QString temporaryPath = databasePath + QStringLiteral(".part");
    QFile::remove(temporaryPath);
    const QString connectionName = QStringLiteral("tessiora-places-builder");
    bool written = false;
    {
        // db and query live in this block so that neither uses the connection when removeDatabase
        // is called below, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(temporaryPath);
        // written chains every step, so after the first failure each later step is skipped.
        written = db.open();
        QSqlQuery query(db);
        for (const QString& statement : schema) {
            written = written && query.exec(statement);
        }
        // A single transaction holds every insert, so the archive either gets all the rows or is
        // removed.
        written = written && db.transaction() && query.prepare(insertStatement);
        // The rank is computed only when the file has opened and the tables exist.
        const std::vector<int> rank = written ? italianOrder(m_rows) : std::vector<int>();
        for (std::size_t i = 0; written && i < m_rows.size(); ++i) {
            const Place& row = m_rows[i];
            QStringList postalCodes;
            for (const std::string& code : row.postalCodes)
                postalCodes << qText(code);
            // The values follow the order of the placeholders in insertStatement; rank[i] is row
            // i's position in the Italian order.
            const QVariantList values = {static_cast<qlonglong>(row.id),
                                         qText(row.name),
                                         qText(row.code),
                                         qText(row.postalCode),
                                         qText(row.province),
                                         qText(row.istat),
                                         qText(std::string(archiveWord(row.kind))),
                                         qText(row.validFrom),
                                         qText(row.validTo),
                                         postalCodes.join(QLatin1Char(' ')),
                                         placeSearchKey(qText(row.name)),
                                         rank[i]};
            for (const QVariant& value : values) {
                query.addBindValue(value);
            }
            written = query.exec();
        }
        written = written && writeFormerNames(query, codes, m_formerNames, m_error);
        written = written && writeFormerProvinces(query, kinds, m_formerProvinces, m_error);
        written = written && db.commit();
        // A reason set by the former-name or former-province writer is kept; otherwise the query's
        // error is used, or else the database's.
        if (!written && m_error.isEmpty()) {
            m_error = query.lastError().isValid() ? query.lastError().text() : db.lastError().text();
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!written) {
        // On failure the partial file is removed, and the archive at databasePath is left as it
        // was.
        QFile::remove(temporaryPath);
        return false;
    }
    QFile::remove(databasePath);
    // QFile::rename does not replace an existing file, hence the removal above. If the rename
    // still fails, databasePath is gone and the new archive stays at the ".part" path.
    if (!QFile::rename(temporaryPath, databasePath)) {
        m_error = QStringLiteral("cannot move %1 to %2").arg(temporaryPath, databasePath);
        return false;
    }
    return true;
}

} // namespace tessiora
