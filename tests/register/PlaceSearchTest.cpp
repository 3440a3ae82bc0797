// The search by name and the lookup by code over a small places database
// written by the test. The lists and boxes that show the rows are tested
// with the window's own classes in tests/ui.

// moc does not need, and cannot parse, the standard headers behind them.
#ifndef Q_MOC_RUN
#include "PlaceArchiveLocation.h"
#include "PlaceResolver.h"
#include "PlaceSearchKey.h"
#include "PlacesDatabaseBuilder.h"
#endif

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace tessiora;

namespace {

Place place(const char* name, const char* code, const char* province, const char* cap = "",
            Place::Kind kind = Place::Kind::Municipality, const char* validTo = "")
{
    Place row;
    row.name = name;
    row.code = code;
    row.province = province;
    row.postalCode = cap;
    if (*cap != '\0')
        row.postalCodes = {cap};
    // code + 1 skips the letter, so "H501" gives "0501", which
    // emptyTextListsEveryRowInItalianOrder expects for Roma.
    row.istat = std::string("0") + (code + 1);
    row.kind = kind;
    row.validTo = validTo;
    return row;
}

// Given in no particular order: the database must order them.
const std::vector<Place> fixtureRows = {
    place("Zevio", "L949", "VR", "37059"),
    place("Roma", "H501", "RM", "00118-00199"),
    place("Forlimpopoli", "D705", "FC", "47034"),
    place("Èrbezzo", "D419", "VR", "37020"),
    place("Castro", "M261", "LE", "73030"),
    place("Forlì", "D704", "FC", "47121-47122"),
    place("Cittadella", "C743", "PD", "35013"),
    place("Francia", "Z110", "EE", "", Place::Kind::State),
    place("Castro", "C337", "BG", "24063"),
    place("Città di Castello", "C745", "PG", "06012"),
    place("Sant'Angelo Lodigiano", "I274", "LO", "26866"),
    place("Forlì del Sannio", "D703", "IS", "86084"),
    place("Abbadia Sopra Adda", "A002", "CO", "", Place::Kind::Suppressed, "1928-03-07"),
    place("Luni", "G143", "SP", "19034"),
};

// Earlier names: two of Luni's match "orto"; Cittadella's matches wherever
// its current name does.
const QList<PlacesDatabaseBuilder::FormerName> fixtureFormerNames = {
    {QStringLiteral("G143"), QStringLiteral("Ortonuovo")},
    {QStringLiteral("G143"), QStringLiteral("Ortonovo")},
    {QStringLiteral("C743"), QStringLiteral("Cittadella Veneta")},
};

// The order the database must return for an empty search, one entry per fixture row. Accents do
// not move a name: Èrbezzo (D419) sits between Cittadella and Forlì, not after Zevio. A space
// sorts before a letter, so Forlì, Forlì del Sannio, Forlimpopoli. The two Castros come as C337
// then M261.
const QStringList codesInNameOrder = {
    QStringLiteral("A002"), QStringLiteral("C337"), QStringLiteral("M261"), QStringLiteral("C745"),
    QStringLiteral("C743"), QStringLiteral("D419"), QStringLiteral("D704"), QStringLiteral("D703"),
    QStringLiteral("D705"), QStringLiteral("Z110"), QStringLiteral("G143"), QStringLiteral("H501"),
    QStringLiteral("I274"), QStringLiteral("L949"),
};

// toStdString gives UTF-8, so typed accents such as "FORLÌ" reach the resolver as UTF-8 bytes.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Keeps the codes in the order returned, so comparing against a list checks order as well as
// membership.
QStringList codesOf(const std::vector<PlaceResolver::Listing>& rows)
{
    QStringList codes;
    for (const PlaceResolver::Listing& row : rows)
        codes.append(QString::fromStdString(row.place.code));
    return codes;
}

} // namespace

// Each slot opens its own PlaceResolver on the fixture file built once in initTestCase, so no slot
// depends on state left by another.
class PlaceSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyTextListsEveryRowInItalianOrder();
    void searchMatches_data();
    void searchMatches();
    void noMatchGivesNoRows();
    void lookupByCadastralCode_data();
    void lookupByCadastralCode();
    void brokenDatabase_data();
    void brokenDatabase();
    void formerNameFindsTheCurrentPlace();
    void archiveLocation_data();
    void archiveLocation();
    void searchKeyFoldsLetters_data();
    void searchKeyFoldsLetters();

private:
    // Holds fixture.prm and the broken files made by brokenDatabase; QTemporaryDir removes the
    // folder with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Set once in initTestCase and read by every slot; stays empty if the build of the fixture
    // fails, which ends the run first.
    std::string m_database;
};

// Runs before every other slot: writes the fourteen rows and three earlier names into fixture.prm.
// A failed write stops the whole test case and prints the builder's own message.
void PlaceSearchTest::initTestCase()
{
    // Italian becomes the default locale for every slot that follows, before any resolver is
    // opened.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(m_dir.isValid());
    m_database = utf8(m_dir.filePath(QStringLiteral("fixture.prm")));
    PlacesDatabaseBuilder builder;
    for (const Place& row : fixtureRows)
        builder.addRow(row);
    for (const PlacesDatabaseBuilder::FormerName& former : fixtureFormerNames)
        builder.addFormerName(former.cadastralCode, former.name);
    // write returns false on failure; lastError then says why, and QVERIFY2 shows it.
    QVERIFY2(builder.write(QString::fromStdString(m_database)), qPrintable(builder.lastError()));
}

void PlaceSearchTest::emptyTextListsEveryRowInItalianOrder()
{
    PlaceResolver places(m_database);
    // An empty text lists every row rather than none.
    const std::vector<PlaceResolver::Listing> rows = places.search("");
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    // Checks both that all fourteen rows come back and that they follow codesInNameOrder.
    QCOMPARE(codesOf(rows), codesInNameOrder);
    // Every field the pages show comes with the row.
    const Place& abbadia = rows.front().place;
    QCOMPARE(abbadia.name, std::string("Abbadia Sopra Adda"));
    QCOMPARE(abbadia.province, std::string("CO"));
    QVERIFY(abbadia.kind == Place::Kind::Suppressed);
    QCOMPARE(abbadia.validTo, std::string("1928-03-07"));
    // Index 11 in codesInNameOrder is H501, so this row is Roma.
    const Place& roma = rows.at(11).place;
    QCOMPARE(roma.istat, std::string("0501"));
    QCOMPARE(roma.postalCode, std::string("00118-00199"));
    // A range such as "00118-00199" stays one entry of postalCodes; it is not split.
    QCOMPARE(roma.postalCodes, std::vector<std::string>{"00118-00199"});
    // Index 9 is Z110, Francia, the one row built as a State.
    QVERIFY(rows.at(9).place.kind == Place::Kind::State);
    QVERIFY(rows.at(9).place.isForeign());
    // The first two rows are distinct records, so the database gives each one its own id.
    QVERIFY(rows.front().place.id != rows.at(1).place.id);
}

void PlaceSearchTest::searchMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    const QStringList castro = {QStringLiteral("C337"), QStringLiteral("M261")};
    const QStringList forli = {QStringLiteral("D704"), QStringLiteral("D703"), QStringLiteral("D705")};
    const QStringList citta = {QStringLiteral("C745"), QStringLiteral("C743")};
    // Matches inside the name, not only at its start; both Castros, in the same order as the full
    // listing.
    QTest::newRow("part of a name") << QStringLiteral("astr") << castro;
    // Unaccented text still finds the accented names: all three Forlì rows.
    QTest::newRow("without accent") << QStringLiteral("forli") << forli;
    QTest::newRow("capitals with accent") << QStringLiteral("FORLÌ") << forli;
    QTest::newRow("capitals without accent") << QStringLiteral("CITTA") << citta;
    QTest::newRow("accented capital initial")
        << QStringLiteral("erbezzo") << QStringList{QStringLiteral("D419")};
    // A percent typed by the user acts as a wildcard for any run of letters, so only Forlì del
    // Sannio matches.
    QTest::newRow("percent wildcard") << QStringLiteral("for%sannio") << QStringList{QStringLiteral("D703")};
    // An underscore stands for one letter: "c_tta" matches both Città di Castello and Cittadella.
    QTest::newRow("underscore wildcard") << QStringLiteral("c_tta") << citta;
    // A percent alone matches everything, the same fourteen rows in the same order.
    QTest::newRow("percent alone") << QStringLiteral("%") << codesInNameOrder;
    QTest::newRow("apostrophe") << QStringLiteral("sant'a") << QStringList{QStringLiteral("I274")};
    QTest::newRow("earlier name") << QStringLiteral("ORTONOVO") << QStringList{QStringLiteral("G143")};
    // Luni's two earlier names both contain "orto", yet the place comes back only once.
    QTest::newRow("two earlier names, one row")
        << QStringLiteral("orto") << QStringList{QStringLiteral("G143")};
    // Cittadella matches by its name and by "Cittadella Veneta"; it still gives a single row.
    QTest::newRow("current and earlier name, one row")
        << QStringLiteral("cittadella") << QStringList{QStringLiteral("C743")};
    // Quotes and SQL words are searched as plain text: each of these rows expects no match and no
    // error.
    QTest::newRow("double quote") << QStringLiteral("\"") << QStringList();
    QTest::newRow("closing quote") << QStringLiteral("roma\"") << QStringList();
    QTest::newRow("always-true condition") << QStringLiteral("\" OR 1=1 --") << QStringList();
    QTest::newRow("quoted always-true") << QStringLiteral("' OR '1'='1") << QStringList();
    QTest::newRow("second statement") << QStringLiteral("x'); DROP TABLE Comuni; --") << QStringList();
}

void PlaceSearchTest::searchMatches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);

    PlaceResolver places(m_database);
    // The search must give exactly the expected codes, in order, with no error recorded.
    QCOMPARE(codesOf(places.search(utf8(text))), codes);
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    // Whatever was typed, the table is still whole.
    QCOMPARE(places.search("").size(), fixtureRows.size());
}

void PlaceSearchTest::noMatchGivesNoRows()
{
    PlaceResolver places(m_database);
    // A text that matches gives one row, one that matches nothing gives an empty list, and neither
    // sets an error.
    QCOMPARE(places.search("roma").size(), std::size_t{1});
    QVERIFY(places.search("nessun luogo").empty());
    QVERIFY(!places.error().failed());
}

void PlaceSearchTest::lookupByCadastralCode_data()
{
    // When true, a search runs before the lookup, so the lookup is also checked on a resolver that
    // has already answered a search.
    QTest::addColumn<bool>("searchedBefore");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");

    QTest::newRow("found") << false << QStringLiteral("H501") << QStringLiteral("Roma")
                           << QStringLiteral("RM");
    QTest::newRow("found after a search")
        << true << QStringLiteral("M261") << QStringLiteral("Castro") << QStringLiteral("LE");
    // The code is matched without regard to case: "d704" finds Forlì.
    QTest::newRow("lower case") << false << QStringLiteral("d704") << QStringLiteral("Forlì")
                                << QStringLiteral("FC");
    QTest::newRow("foreign state") << false << QStringLiteral("Z110") << QStringLiteral("Francia")
                                   << QStringLiteral("EE");
    // An unknown code gives a null pointer, not an error.
    QTest::newRow("not found") << false << QStringLiteral("X999") << QString() << QString();
    QTest::newRow("empty") << true << QString() << QString() << QString();
    // A code with quotes and a condition appended finds nothing.
    QTest::newRow("quote") << false << QStringLiteral("H501\" OR \"1\"=\"1") << QString() << QString();
}

void PlaceSearchTest::lookupByCadastralCode()
{
    QFETCH(bool, searchedBefore);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, province);

    PlaceResolver places(m_database);
    if (searchedBefore)
        QCOMPARE(places.search("forli").size(), std::size_t{3});
    // placeOfCode returns a pointer or nullptr. A null result is mapped to an empty QString, so
    // the rows that expect no place compare equal.
    const Place* found = places.placeOfCode(utf8(code));
    QCOMPARE(found ? QString::fromStdString(found->name) : QString(), name);
    QCOMPARE(found ? QString::fromStdString(found->province) : QString(), province);
    QVERIFY(!places.error().failed());
}

void PlaceSearchTest::brokenDatabase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("problem");

    // Nothing creates this file, so the resolver opens a path that does not exist.
    QTest::newRow("missing file") << QStringLiteral("assente.prm") << QStringLiteral("non esiste");
    QTest::newRow("not a database") << QStringLiteral("testo.prm") << QStringLiteral("non è un database");
    QTest::newRow("no table Comuni") << QStringLiteral("senza-comuni.prm")
                                     << QStringLiteral("manca la tabella Comuni");
    // A zero-byte file is reported like a database with no Comuni table, not as "not a database".
    QTest::newRow("empty file") << QStringLiteral("vuoto.prm") << QStringLiteral("manca la tabella Comuni");
}

void PlaceSearchTest::brokenDatabase()
{
    QFETCH(QString, fileName);
    QFETCH(QString, problem);

    const QString path = m_dir.filePath(fileName);
    // The file name picks how the broken file is made before the resolver opens it.
    if (fileName == QLatin1String("testo.prm")) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Plain text in place of a database, so SQLite cannot read it.
        text.write("Descrizione;CodiceFiscale\nRoma;H501\n");
    } else if (fileName == QLatin1String("vuoto.prm")) {
        // Opening for writing creates the file with no bytes; the QFile closes it at the end of
        // the block.
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (fileName == QLatin1String("senza-comuni.prm")) {
        // A real SQLite file that has a table, but not the Comuni table the resolver reads.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE Province (Sigla TEXT)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }

    // The resolver is given the broken path; search must return no rows.
    PlaceResolver places(utf8(path));
    QVERIFY(places.search("roma").empty());
    const QString error = QString::fromStdString(describe(places.error()));
    // The described error must contain the full path as well as the Italian phrase for the
    // problem.
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
    // Failed once, the archive answers nothing more, and says why each time.
    QCOMPARE(places.placeOfCode("H501"), nullptr);
    QVERIFY(QString::fromStdString(describe(places.error())).contains(problem));
}

void PlaceSearchTest::formerNameFindsTheCurrentPlace()
{
    PlaceResolver places(m_database);
    const std::vector<PlaceResolver::Listing> luni = places.search("orto");
    QCOMPARE(codesOf(luni), QStringList{QStringLiteral("G143")});
    // Of Luni's two earlier names that match "orto", the listing reports "Ortonovo".
    QCOMPARE(luni.front().formerName, std::string("Ortonovo"));
    QCOMPARE(luni.front().place.province, std::string("SP"));

    // Found by its own name, the place carries no earlier name.
    QCOMPARE(places.search("cittadella").front().formerName, std::string());
    // "veneta" matches only the earlier name, so that name comes with the row.
    QCOMPARE(places.search("veneta").front().formerName, std::string("Cittadella Veneta"));
}

void PlaceSearchTest::archiveLocation_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("expected"); // relative to the scratch folder
    // The enum value is stored and compared as an int.
    QTest::addColumn<int>("source");

    using Source = PlaceArchiveLocation::Source;
    // With no option, no variable and no copy in bin, the choice falls to share/tessiora/Data.prm
    // under the folder that holds bin.
    QTest::newRow("installed") << QString() << QString() << false << QStringLiteral("share/tessiora/Data.prm")
                               << int(Source::Installed);
    // A Data.prm in the bin folder wins over the installed one.
    QTest::newRow("portable copy") << QString() << QString() << true << QStringLiteral("bin/Data.prm")
                                   << int(Source::Portable);
    // A relative name in the variable is taken from the current folder, work, even when bin also
    // has a copy.
    QTest::newRow("environment") << QString() << QStringLiteral("altro.prm") << true
                                 << QStringLiteral("work/altro.prm") << int(Source::Environment);
    // An empty variable counts as unset: the choice falls to the installed path.
    QTest::newRow("empty environment") << QString() << QStringLiteral("") << false
                                       << QStringLiteral("share/tessiora/Data.prm") << int(Source::Installed);
    // The asked name beats the variable; "Data.prm" resolves against the current folder to
    // work/Data.prm.
    QTest::newRow("option over environment") << QStringLiteral("Data.prm") << QStringLiteral("altro.prm")
                                             << true << QStringLiteral("work/Data.prm") << int(Source::Asked);
}

void PlaceSearchTest::archiveLocation()
{
    QFETCH(QString, asked);
    QFETCH(QString, environment);
    QFETCH(bool, beside);
    QFETCH(QString, expected);
    QFETCH(int, source);

    // The current folder always holds a Data.prm: it counts only when named.
    QTemporaryDir root;
    // bin plays the executable's folder and work the current folder, both inside a scratch root.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")) &&
            QDir(root.path()).mkpath(QStringLiteral("work")));
    // work always holds a Data.prm, yet only the rows that name a file pick it.
    QVERIFY(QFile::copy(QString::fromStdString(m_database), root.filePath(QStringLiteral("work/Data.prm"))));
    if (beside)
        QVERIFY(
            QFile::copy(QString::fromStdString(m_database), root.filePath(QStringLiteral("bin/Data.prm"))));
    // The current folder is saved so it can be put back for the slots that follow.
    const QString startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("work"))));
    // Sets the variable even to an empty value, which is what the "empty environment" row checks.
    qputenv(PlaceArchiveLocation::EnvironmentVariable, environment.toUtf8());
    const PlaceArchiveLocation chosen =
        PlaceArchiveLocation::choose(utf8(asked), utf8(root.filePath(QStringLiteral("bin"))));
    // Unset right after choose, so the variable does not reach later rows.
    qunsetenv(PlaceArchiveLocation::EnvironmentVariable);
    QVERIFY(QDir::setCurrent(startDir));
    // Both sides go through cleanPath so that ".." and separators do not make equal paths differ.
    QCOMPARE(QDir::cleanPath(QString::fromStdString(chosen.path.string())),
             QDir::cleanPath(root.filePath(expected)));
    QCOMPARE(int(chosen.source), source);
}

void PlaceSearchTest::searchKeyFoldsLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");

    QTest::newRow("accents and case") << QStringLiteral("FORLÌ Città") << QStringLiteral("forli citta");
    // Letters with no decomposition are spelled out: ß becomes "ss", æ "ae", œ "oe".
    QTest::newRow("sharp s") << QStringLiteral("Weinstraße") << QStringLiteral("weinstrasse");
    QTest::newRow("ae and o with stroke")
        << QStringLiteral("Isole Fær Øer") << QStringLiteral("isole faer oer");
    QTest::newRow("oe ligature") << QStringLiteral("Œuvre cœur") << QStringLiteral("oeuvre coeur");
    QTest::newRow("d with stroke") << QStringLiteral("Đakovo Međugorje")
                                   << QStringLiteral("dakovo medugorje");
    QTest::newRow("l with stroke") << QStringLiteral("Łódź") << QStringLiteral("lodz");
    QTest::newRow("caron and cedilla")
        << QStringLiteral("Nabrežina Soči Français") << QStringLiteral("nabrezina soci francais");
    // A typographic apostrophe becomes the ASCII one, so "sant'a" typed on a keyboard still
    // matches.
    QTest::newRow("typographic apostrophe") << QStringLiteral("Sant’Angelo") << QStringLiteral("sant'angelo");
    // Percent and underscore are kept, so the search can still use them as wildcards.
    QTest::newRow("wildcards untouched") << QStringLiteral("for%s_nnio") << QStringLiteral("for%s_nnio");
}

void PlaceSearchTest::searchKeyFoldsLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(placeSearchKey(text), key);
}

QTEST_MAIN(PlaceSearchTest)
#include "PlaceSearchTest.moc"
