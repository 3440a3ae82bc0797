// Which place a typed name or code means: one table of cases over a six-row
// fixture, asked of places in memory and of a real SQLite file alike.

// moc does not need, and cannot parse, the standard headers behind it.
#ifndef Q_MOC_RUN
#include "PlaceResolver.h"
#include "PlaceNameFold.h"
#endif

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

using namespace tessiora;

namespace {

using Kind = PlaceResolver::Answer::Kind;

// Both Castro, the one of Bergamo once in two other provinces, one of them
// the other Castro's; Montoro suppressed and made again the same day under
// the same name; a bilingual name; a place renamed and moved.
const std::vector<Place> fixture = {
    {"C337", "Castro", "BG", "1861-03-17", "", {}, {"LE", "CO"}},
    {"M261", "Castro", "LE", "1975-05-19", ""},
    {"F693", "Montoro", "AV", "1861-03-17", "2013-12-03"},
    {"M330", "Montoro", "AV", "2013-12-03", ""},
    {"A952", "Bolzano/Bozen", "BZ", "1861-03-17", ""},
    {"G143", "Luni", "SP", "1861-03-17", "", {"Ortonovo", "Montoro"}, {"MS"}},
};

// The fixture as an archive file whose columns stand in an order of their own.
bool writeArchive(const std::string& path)
{
    // Writes the fixture through the SQLite C API, with columns declared in an order unlike the
    // Place fields and unlike the INSERT. Readers therefore have to find columns by name. ID is
    // the integer primary key and is filled by SQLite. Ordine gets each place's position 0–5, and
    // Ricerca gets foldPlaceName of the name.
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // Closes the connection on every return after a successful open.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(db, &sqlite3_close);
    if (sqlite3_exec(
            db,
            "CREATE TABLE Comuni (ValidoAl TEXT, SiglaProv TEXT, Ordine INTEGER, CodiceFiscale TEXT, "
            "ValidoDal TEXT, Ricerca TEXT, Descrizione TEXT, ID INTEGER PRIMARY KEY)",
            nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Comuni (ValidoAl, SiglaProv, Ordine, CodiceFiscale, ValidoDal, Descrizione, Ricerca) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    // Declared after guard, so it is destroyed first: the statement is finalized before the
    // connection closes.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(insert, &sqlite3_finalize);
    int order = 0;
    for (const Place& place : fixture) {
        // SQLITE_TRANSIENT makes SQLite copy each string. The folded key is a local that ends with
        // each loop pass.
        sqlite3_bind_text(insert, 1, place.validTo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, place.province.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, order++);
        sqlite3_bind_text(insert, 4, place.code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, place.validFrom.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, place.name.c_str(), -1, SQLITE_TRANSIENT);
        const std::string key = foldPlaceName(place.name);
        sqlite3_bind_text(insert, 7, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            return false;
        // Reset lets the same prepared statement insert the next row. Every parameter is bound
        // again on each pass.
        sqlite3_reset(insert);
    }
    // Luni (G143) gets two earlier names, one of them Montoro, which is also the current name of
    // F693 and M330.
    if (sqlite3_exec(db, "CREATE TABLE NomiPrecedenti (CodiceFiscale TEXT, Descrizione TEXT, Ricerca TEXT)",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db,
                     "INSERT INTO NomiPrecedenti VALUES ('G143', 'Ortonovo', 'ortonovo'), ('G143', "
                     "'Montoro', 'montoro')",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Earlier provinces: C337 was in LE and then CO over two closed ranges, and G143 in MS with an
    // empty end date.
    if (sqlite3_exec(db,
                     "CREATE TABLE ProvincePrecedenti (CodiceFiscale TEXT, SiglaProv TEXT, ValidoDal TEXT, "
                     "ValidoAl TEXT)",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db,
                     "INSERT INTO ProvincePrecedenti VALUES ('C337', 'LE', '1861-03-17', '1900-01-01'), "
                     "('C337', 'CO', '1900-01-01', '1927-01-12'), ('G143', 'MS', '1861-03-17', '')",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    return true;
}

// Renders an answer as one string. A found place gives its code, and any other kind gives the
// candidates' codes joined by blanks, empty when there are none.
QString codes(const PlaceResolver::Answer& answer)
{
    if (answer.kind == Kind::Found)
        return QString::fromStdString(answer.place->code);
    QStringList list;
    for (const Place* place : answer.candidates)
        list.append(QString::fromStdString(place->code));
    return list.join(QLatin1Char(' '));
}

} // namespace

class PlaceResolverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolves_data();
    void resolves();
    void readsCodesOneByOne();
    void reportsArchivesItCannotUse();
    void windowLookupReadsColumnsByName();

private:
    QTemporaryDir m_dir;
    std::string m_archive;
};

// The archive is written once, and every test opens that same file.
void PlaceResolverTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_archive = m_dir.filePath(QStringLiteral("Data.prm")).toStdString();
    QVERIFY(writeArchive(m_archive));
}

// Each case is added three times: source 0 asks the in-memory fixture, 1 asks the file name by
// name, and 2 asks the file after readAll. Kind is stored as an int here and compared as an int in
// resolves.
void PlaceResolverTest::resolves_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("existed");

    const QDate d1980(1980, 1, 1);
    struct Row
    {
        const char* name;
        const char* text;
        QDate birth;
        Kind kind;
        const char* codes;
        bool existed;
    };
    // One character longer than MaxNameLength. It is declared before rows so the pointer taken
    // with c_str() stays valid while rows is read.
    const std::string tooLong(PlaceResolver::MaxNameLength + 1, 'a');
    const Row rows[] = {
        {"cadastral code", "A952", d1980, Kind::Found, "A952", true},
        {"cadastral code in lower case", "g143", d1980, Kind::Found, "G143", true},
        {"code nobody has", "Z999", d1980, Kind::Unknown, "", true},
        {"code of a place not yet made", "M330", d1980, Kind::Found, "M330", false},
        {"bilingual name, first form", "Bolzano", d1980, Kind::Found, "A952", true},
        {"bilingual name, second form", "bozen", d1980, Kind::Found, "A952", true},
        {"bilingual name whole", "BOLZANO/BOZEN", d1980, Kind::Found, "A952", true},
        {"accent typed where there is none, blanks around", "  BÒZEN\t", d1980, Kind::Found, "A952", true},
        {"current name", "Luni", d1980, Kind::Found, "G143", true},
        {"former name", "ortonovo", d1980, Kind::Found, "G143", true},
        {"former name with province", "Ortonovo (SP)", d1980, Kind::Found, "G143", true},
        {"own name before another's former name", "Montoro", QDate(2020, 1, 1), Kind::Found, "M330", true},
        {"shared name", "Castro", d1980, Kind::Ambiguous, "C337 M261", true},
        {"shared name with province", "Castro (le)", d1980, Kind::Found, "M261", true},
        {"province with no such place", "Castro (MI)", d1980, Kind::Unknown, "", true},
        {"earlier province", "Luni (ms)", d1980, Kind::Found, "G143", true},
        {"earlier province of one of a shared name", "Castro (CO)", d1980, Kind::Found, "C337", true},
        {"earlier province of a former name", "Ortonovo (MS)", d1980, Kind::Found, "G143", true},
        {"earlier province of no place of that name", "Bolzano (MS)", d1980, Kind::Unknown, "", true},
        {"shared name, only one existed", "Castro", QDate(1970, 1, 1), Kind::Found, "C337", true},
        {"before the merger", "Montoro", d1980, Kind::Found, "F693", true},
        {"after the merger", "Montoro (AV)", QDate(2020, 5, 1), Kind::Found, "M330", true},
        {"on the day of the merger", "Montoro", QDate(2013, 12, 3), Kind::Found, "M330", true},
        {"before either existed", "Montoro", QDate(1850, 1, 1), Kind::Ambiguous, "F693 M330", true},
        {"part of a name", "Bolz", d1980, Kind::Unknown, "", true},
        {"wildcard", "B%", d1980, Kind::Unknown, "", true},
        {"blank", "  ", d1980, Kind::Unknown, "", true},
        {"over-long name", tooLong.c_str(), d1980, Kind::NameTooLong, "", true},
    };
    // The same answers from places in memory, from the file asked name by
    // name, and from the file read whole.
    const char* const sources[] = {"memory", "file", "file read whole"};
    // Row names take the form "source: case", so a failure shows which of the three sources
    // differed.
    for (int source = 0; source < 3; ++source) {
        for (const Row& row : rows) {
            QTest::addRow("%s: %s", sources[source], row.name)
                << source << QString::fromUtf8(row.text) << row.birth << static_cast<int>(row.kind)
                << QString::fromUtf8(row.codes) << row.existed;
        }
    }
}

// The expected codes are compared for every kind, but existedOnBirthDate only when the answer is
// Found. M330 asked in 1980 is found, yet did not exist then. The resolver must report no error
// even for Unknown or NameTooLong answers.
void PlaceResolverTest::resolves()
{
    QFETCH(int, source);
    QFETCH(QString, text);
    QFETCH(QDate, birth);
    QFETCH(int, kind);
    QFETCH(QString, codes);
    QFETCH(bool, existed);

    const auto resolver =
        source > 0 ? std::make_unique<PlaceResolver>(m_archive) : std::make_unique<PlaceResolver>(fixture);
    if (source == 2)
        QVERIFY(resolver->readAll());
    // The birth date is passed as a year, month and day triple. On 2013-12-03, F693's end date and
    // M330's start date, the answer is M330.
    const auto answer = resolver->resolve(text.toStdString(), {birth.year(), birth.month(), birth.day()});
    QCOMPARE(static_cast<int>(answer.kind), kind);
    // The leading :: picks the helper function, which the local QString codes would otherwise
    // hide.
    QCOMPARE(::codes(answer), codes);
    if (answer.kind == Kind::Found)
        QCOMPARE(answer.existedOnBirthDate, existed);
    QVERIFY(!resolver->error().failed());
}

// After open, placeOfCode reads single codes: H501 is not in the fixture, and m261 is found in
// lower case. After readAll the same pointer comes back for M261, and resolve returns it too. So
// places read before readAll keep their addresses.
void PlaceResolverTest::readsCodesOneByOne()
{
    // Before and after the whole table is read the answers are the same.
    PlaceResolver resolver(m_archive);
    QVERIFY(resolver.open());
    QVERIFY(resolver.placeOfCode("H501") == nullptr);
    const Place* castro = resolver.placeOfCode("m261");
    QVERIFY(castro != nullptr);
    QCOMPARE(castro->name, std::string("Castro"));
    QCOMPARE(castro->province, std::string("LE"));
    QVERIFY(resolver.readAll());
    QCOMPARE(resolver.placeOfCode("M261"), castro);
    QVERIFY(resolver.placeOfCode("H501") == nullptr);
    QCOMPARE(resolver.resolve("Castro (LE)", {1980, 1, 1}).place, castro);
}

// Builds each unusable source: a missing path, the temporary directory itself, a file of 4096 'x'
// bytes, a SQLite file with only a table Altro, and a Comuni table without CodiceFiscale. For
// each, open fails with the matching kind, and describe contains the Italian sentence. Resolving
// by name or by code then gives Failed.
void PlaceResolverTest::reportsArchivesItCannotUse()
{
    using ErrorKind = PlaceArchiveError::Kind;
    const std::string missing = m_dir.filePath(QStringLiteral("nessuno.prm")).toStdString();
    const std::string text = m_dir.filePath(QStringLiteral("testo.prm")).toStdString();
    QFile file(QString::fromStdString(text));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const std::string empty = m_dir.filePath(QStringLiteral("vuoto.prm")).toStdString();
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(empty.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Altro (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string noCode = m_dir.filePath(QStringLiteral("senza.prm")).toStdString();
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(noCode.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Comuni (Descrizione, SiglaProv)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const struct
    {
        std::string path;
        ErrorKind kind;
        const char* sentence;
    } cases[] = {
        {missing, ErrorKind::Missing, "non esiste"},
        {m_dir.path().toStdString(), ErrorKind::IsDirectory, "è una cartella"},
        {text, ErrorKind::NotADatabase, "non è un database SQLite"},
        {empty, ErrorKind::NoPlacesTable, "manca la tabella Comuni"},
        {noCode, ErrorKind::MissingColumn, "manca la colonna CodiceFiscale"},
    };
    for (const auto& c : cases) {
        PlaceResolver resolver(c.path);
        QVERIFY(!resolver.open());
        QCOMPARE(resolver.error().kind, c.kind);
        QVERIFY2(describe(resolver.error()).find(c.sentence) != std::string::npos,
                 describe(resolver.error()).c_str());
        QCOMPARE(static_cast<int>(resolver.resolve("Roma", {1980, 1, 1}).kind),
                 static_cast<int>(Kind::Failed));
        QCOMPARE(static_cast<int>(resolver.resolve("H501", {1980, 1, 1}).kind),
                 static_cast<int>(Kind::Failed));
    }
}

// Calls search without an explicit open. A place without a kind column is read as Municipality,
// and one without postal codes gets an empty postal code.
void PlaceResolverTest::windowLookupReadsColumnsByName()
{
    // The fixture's columns stand in an order of their own, and it has
    // neither kinds nor postal codes: a search lists it all the same.
    PlaceResolver places(m_archive);
    const std::vector<PlaceResolver::Listing> rows = places.search("castro");
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    QVERIFY(!rows.empty());
    QCOMPARE(rows.front().place.name, std::string("Castro"));
    QVERIFY(rows.front().place.kind == Place::Kind::Municipality);
    QCOMPARE(rows.front().place.postalCode, std::string());
}

QTEST_GUILESS_MAIN(PlaceResolverTest)
#include "PlaceResolverTest.moc"
