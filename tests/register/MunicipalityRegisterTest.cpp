// The register and its shared result set over a small places database
// written by the test. The lists and boxes that follow the set are tested
// with the window's own classes in tests/ui.

#include "MunicipalityRegister.h"
#include "MunicipalityResultSet.h"
#include "MunicipalityTableModel.h"
#include "PlaceSearchKey.h"
#include "PlacesDatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tessiora;
using Column = MunicipalityResultSet::Column;

namespace {

// Builds a fixture row from a UTF-8 name and Latin-1 codes. postalCodes repeats cap, kind defaults
// to "comune" and validTo to empty. The ISTAT value is "0" followed by the cadastral code without
// its first letter, so "H501" gives "0501".
PlaceRow place(const char* name, const char* code, const char* province, const char* cap = "",
               const char* kind = "comune", const char* validTo = "")
{
    PlaceRow row;
    row.name = QString::fromUtf8(name);
    row.cadastralCode = QString::fromLatin1(code);
    row.province = QString::fromLatin1(province);
    row.cap = QString::fromLatin1(cap);
    row.postalCodes = row.cap;
    row.istat = QStringLiteral("0%1").arg(row.cadastralCode.mid(1));
    row.kind = QString::fromLatin1(kind);
    row.validTo = QString::fromLatin1(validTo);
    return row;
}

// Given in no particular order: the database must order them.
const QList<PlaceRow> fixtureRows = {
    place("Zevio", "L949", "VR", "37059"),
    place("Roma", "H501", "RM", "00118-00199"),
    place("Forlimpopoli", "D705", "FC", "47034"),
    place("Èrbezzo", "D419", "VR", "37020"),
    place("Castro", "M261", "LE", "73030"),
    place("Forlì", "D704", "FC", "47121-47122"),
    place("Cittadella", "C743", "PD", "35013"),
    place("Francia", "Z110", "EE", "", "stato"),
    place("Castro", "C337", "BG", "24063"),
    place("Città di Castello", "C745", "PG", "06012"),
    place("Sant'Angelo Lodigiano", "I274", "LO", "26866"),
    place("Forlì del Sannio", "D703", "IS", "86084"),
    place("Abbadia Sopra Adda", "A002", "CO", "", "soppresso", "1928-03-07"),
    place("Luni", "G143", "SP", "19034"),
};

// Earlier names: two of Luni's match "orto"; Cittadella's matches wherever
// its current name does.
const QList<PlacesDatabaseBuilder::FormerName> fixtureFormerNames = {
    {QStringLiteral("G143"), QStringLiteral("Ortonuovo")},
    {QStringLiteral("G143"), QStringLiteral("Ortonovo")},
    {QStringLiteral("C743"), QStringLiteral("Cittadella Veneta")},
};

// The fixture's codes in the order a full listing must return them. The two Castro come BG before
// LE. Città di Castello (C745) precedes Cittadella (C743) because the blank after "Citta" sorts
// before "d". Èrbezzo sorts among the E's despite its accent. Forlì, Forlì del Sannio and
// Forlimpopoli follow one another because a blank sorts before "m".
const QStringList codesInNameOrder = {
    QStringLiteral("A002"), QStringLiteral("C337"), QStringLiteral("M261"), QStringLiteral("C745"),
    QStringLiteral("C743"), QStringLiteral("D419"), QStringLiteral("D704"), QStringLiteral("D703"),
    QStringLiteral("D705"), QStringLiteral("Z110"), QStringLiteral("G143"), QStringLiteral("H501"),
    QStringLiteral("I274"), QStringLiteral("L949"),
};

// Collects the cadastral code of each row in row order. Comparing the result checks both which
// places matched and the order they came in.
QStringList codesOf(const MunicipalityResultSet& set)
{
    QStringList codes;
    for (int row = 0; row < set.rowCount(); ++row) {
        codes.append(set.row(row).cadastralCode);
    }
    return codes;
}

} // namespace

// Each test makes its own MunicipalityRegister over the database that initTestCase writes once.
// m_dir keeps that file, and the broken files made by brokenDatabase, for the whole run.
class MunicipalityRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyTextListsEveryRowInItalianOrder();
    void searchMatches_data();
    void searchMatches();
    void noMatchGivesAnOpenEmptySet();
    void dropDownTellsPlacesApart();
    void currentRowFollowsSearchesAndPicks();
    void lookupByCadastralCode_data();
    void lookupByCadastralCode();
    void brokenDatabase_data();
    void brokenDatabase();
    void databaseFoundInCurrentThenInstalledDirectory();
    void findByNameLeavesTheResultSetAlone();
    void formerNameFindsTheCurrentPlace();
    void searchKeyFoldsLetters_data();
    void searchKeyFoldsLetters();

private:
    QTemporaryDir m_dir;
    QString m_database;
};

// The Italian default locale is set before any register is made, and the expected order, labels
// and error phrases below are written in Italian. A failed write stops the run with the builder's
// own error text.
void MunicipalityRegisterTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(m_dir.isValid());
    m_database = m_dir.filePath(QStringLiteral("fixture.prm"));
    PlacesDatabaseBuilder builder;
    for (const PlaceRow& row : fixtureRows) {
        builder.addRow(row);
    }
    for (const PlacesDatabaseBuilder::FormerName& former : fixtureFormerNames) {
        builder.addFormerName(former.cadastralCode, former.name);
    }
    QVERIFY2(builder.write(m_database), qPrintable(builder.lastError()));
}

// A freshly configured register keeps a closed, empty set until its first search. An empty search
// text then lists all fourteen rows in codesInNameOrder and makes row 0 current, so the current
// values are Abbadia Sopra Adda's.
void MunicipalityRegisterTest::emptyTextListsEveryRowInItalianOrder()
{
    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY(!places.resultSet()->isOpen());
    QCOMPARE(places.resultSet()->rowCount(), 0);

    QVERIFY2(places.SearchByName(QString()), qPrintable(places.lastError()));
    const MunicipalityResultSet& set = *places.resultSet();
    QVERIFY(set.isOpen());
    QCOMPARE(codesOf(set), codesInNameOrder);
    QCOMPARE(set.model()->index(0, Column::Descrizione).data().toString(),
             QStringLiteral("Abbadia Sopra Adda"));
    QCOMPARE(set.currentRow(), 0);
    QCOMPARE(set.currentValue(Column::CodiceFiscale), QStringLiteral("A002"));
    QCOMPARE(set.currentValue(Column::SiglaProv), QStringLiteral("CO"));
}

// Each row pairs typed text with the codes expected, in display order. Case and accents are
// folded, so "forli" and "FORLÌ" both find the three Forlì places. % and _ act as wildcards, and
// "%" alone lists everything. A place matched by its current name and an earlier name, or by two
// earlier names, appears once. Texts made of quotes and SQL words match nothing.
void MunicipalityRegisterTest::searchMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    const QStringList castro = {QStringLiteral("C337"), QStringLiteral("M261")};
    const QStringList forli = {QStringLiteral("D704"), QStringLiteral("D703"), QStringLiteral("D705")};
    const QStringList citta = {QStringLiteral("C745"), QStringLiteral("C743")};
    QTest::newRow("part of a name") << QStringLiteral("astr") << castro;
    QTest::newRow("without accent") << QStringLiteral("forli") << forli;
    QTest::newRow("capitals with accent") << QStringLiteral("FORLÌ") << forli;
    QTest::newRow("capitals without accent") << QStringLiteral("CITTA") << citta;
    QTest::newRow("accented capital initial")
        << QStringLiteral("erbezzo") << QStringList{QStringLiteral("D419")};
    QTest::newRow("percent wildcard") << QStringLiteral("for%sannio") << QStringList{QStringLiteral("D703")};
    QTest::newRow("underscore wildcard") << QStringLiteral("c_tta") << citta;
    QTest::newRow("percent alone") << QStringLiteral("%") << codesInNameOrder;
    QTest::newRow("apostrophe") << QStringLiteral("sant'a") << QStringList{QStringLiteral("I274")};
    QTest::newRow("earlier name") << QStringLiteral("ORTONOVO") << QStringList{QStringLiteral("G143")};
    QTest::newRow("two earlier names, one row")
        << QStringLiteral("orto") << QStringList{QStringLiteral("G143")};
    QTest::newRow("current and earlier name, one row")
        << QStringLiteral("cittadella") << QStringList{QStringLiteral("C743")};
    QTest::newRow("double quote") << QStringLiteral("\"") << QStringList();
    QTest::newRow("closing quote") << QStringLiteral("roma\"") << QStringList();
    QTest::newRow("always-true condition") << QStringLiteral("\" OR 1=1 --") << QStringList();
    QTest::newRow("quoted always-true") << QStringLiteral("' OR '1'='1") << QStringList();
    QTest::newRow("second statement") << QStringLiteral("x'); DROP TABLE Comuni; --") << QStringList();
}

// After each search, an empty search must again list every fixture row. This shows that no typed
// text altered or emptied the table.
void MunicipalityRegisterTest::searchMatches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);

    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY2(places.SearchByName(text), qPrintable(places.lastError()));
    QVERIFY(places.resultSet()->isOpen());
    QCOMPARE(codesOf(*places.resultSet()), codes);
    // Whatever was typed, the table is still whole.
    QVERIFY(places.SearchByName(QString()));
    QCOMPARE(places.resultSet()->rowCount(), fixtureRows.size());
}

// Searching for Roma first fills the current values, so the later search with no match proves they
// are cleared. The set stays open with zero rows and current row -1, and every column asked
// returns an empty string.
void MunicipalityRegisterTest::noMatchGivesAnOpenEmptySet()
{
    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY(places.SearchByName(QStringLiteral("roma")));
    QCOMPARE(places.resultSet()->currentValue(Column::CAP), QStringLiteral("00118-00199"));

    QVERIFY(places.SearchByName(QStringLiteral("nessun luogo")));
    const MunicipalityResultSet& set = *places.resultSet();
    QVERIFY(set.isOpen());
    QCOMPARE(set.rowCount(), 0);
    QCOMPARE(set.currentRow(), -1);
    for (const Column column : {Column::CodiceFiscale, Column::SiglaProv, Column::ISTAT, Column::CAP}) {
        QCOMPARE(set.currentValue(column), QString());
    }
}

// Reads ListLabelRole for rows 0–2 and row 9 of the full, name-ordered list. Row 0 is the
// suppressed place, labelled with its end date as dd/MM/yyyy. Rows 1 and 2 are the two Castro,
// told apart by province. Row 9 is Francia, of kind "stato".
void MunicipalityRegisterTest::dropDownTellsPlacesApart()
{
    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY(places.SearchByName(QString()));
    const QAbstractItemModel* model = places.resultSet()->model();
    QStringList labels;
    for (int row = 0; row < 3; ++row) {
        labels.append(
            model->index(row, Column::Descrizione).data(MunicipalityTableModel::ListLabelRole).toString());
    }
    labels.append(
        model->index(9, Column::Descrizione).data(MunicipalityTableModel::ListLabelRole).toString());
    const QStringList expected = {
        QStringLiteral("Abbadia Sopra Adda (CO, soppresso dal 07/03/1928)"),
        QStringLiteral("Castro (BG)"),
        QStringLiteral("Castro (LE)"),
        QStringLiteral("Francia (stato estero)"),
    };
    QCOMPARE(labels, expected);
}

// Spies on currentRowChanged and reopened. A search reopens the set once and emits at least one
// move. Picking a new row emits exactly one more, picking the same row emits none, and an index
// past the last row leaves no current row.
void MunicipalityRegisterTest::currentRowFollowsSearchesAndPicks()
{
    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    // The reference is taken before any search and used to the end. This relies on resultSet()
    // returning the same object across searches and ReleaseRegister.
    MunicipalityResultSet& set = *places.resultSet();
    QSignalSpy moves(&set, &MunicipalityResultSet::currentRowChanged);
    QSignalSpy reopenings(&set, &MunicipalityResultSet::reopened);

    QVERIFY(places.SearchByName(QStringLiteral("castro")));
    QCOMPARE(set.currentValue(Column::CodiceFiscale), QStringLiteral("C337"));
    QCOMPARE(reopenings.size(), 1);
    const qsizetype afterSearch = moves.size();
    QVERIFY(afterSearch >= 1);

    set.setCurrentRow(1);
    QCOMPARE(set.currentValue(Column::SiglaProv), QStringLiteral("LE"));
    QCOMPARE(moves.size(), afterSearch + 1);
    set.setCurrentRow(1); // no move, no signal
    QCOMPARE(moves.size(), afterSearch + 1);
    set.setCurrentRow(7); // out of range: no current row
    QCOMPARE(set.currentRow(), -1);
    QCOMPARE(set.currentValue(Column::SiglaProv), QString());

    // A new search starts again from its first row.
    QVERIFY(places.SearchByName(QStringLiteral("castro")));
    QCOMPARE(set.currentRow(), 0);
    QCOMPARE(reopenings.size(), 2);
    // Releasing closes the set and clears its current row, though the set object itself stays
    // reachable.
    places.ReleaseRegister();
    QVERIFY(!set.isOpen());
    QCOMPARE(set.currentRow(), -1);
}

// Columns are whether a search runs first, the code asked, and the expected name and province,
// with empty strings when no place is found. The rows cover lower-case codes, foreign states, an
// empty code and a code carrying quotes.
void MunicipalityRegisterTest::lookupByCadastralCode_data()
{
    QTest::addColumn<bool>("searchedBefore");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");

    QTest::newRow("found") << false << QStringLiteral("H501") << QStringLiteral("Roma")
                           << QStringLiteral("RM");
    QTest::newRow("found after a search")
        << true << QStringLiteral("M261") << QStringLiteral("Castro") << QStringLiteral("LE");
    QTest::newRow("lower case") << false << QStringLiteral("d704") << QStringLiteral("Forlì")
                                << QStringLiteral("FC");
    QTest::newRow("foreign state") << false << QStringLiteral("Z110") << QStringLiteral("Francia")
                                   << QStringLiteral("EE");
    QTest::newRow("not found") << false << QStringLiteral("X999") << QString() << QString();
    QTest::newRow("empty") << true << QString() << QString() << QString();
    QTest::newRow("quote") << false << QStringLiteral("H501\" OR \"1\"=\"1") << QString() << QString();
}

// Whether or not a place is found, lastError must stay empty. When a search for "forli" ran first,
// the set must still hold its three rows, so a lookup by code does not replace the shared result
// set.
void MunicipalityRegisterTest::lookupByCadastralCode()
{
    QFETCH(bool, searchedBefore);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, province);

    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    if (searchedBefore) {
        QVERIFY(places.SearchByName(QStringLiteral("forli")));
    }
    const MunicipalityRegister::Place found = places.LookupByCadastralCode(code);
    QCOMPARE(found.name, name);
    QCOMPARE(found.province, province);
    QCOMPARE(places.lastError(), QString());
    if (searchedBefore) {
        QCOMPARE(places.resultSet()->rowCount(), 3);
    }
}

// Each row names a file in the temporary directory and a phrase the error must contain. An empty
// file is expected to give the same phrase as a SQLite file lacking the Comuni table.
void MunicipalityRegisterTest::brokenDatabase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("problem");

    QTest::newRow("missing file") << QStringLiteral("assente.prm") << QStringLiteral("non esiste");
    QTest::newRow("not a database") << QStringLiteral("testo.prm") << QStringLiteral("non è un database");
    QTest::newRow("no table Comuni") << QStringLiteral("senza-comuni.prm")
                                     << QStringLiteral("manca la tabella Comuni");
    QTest::newRow("empty file") << QStringLiteral("vuoto.prm") << QStringLiteral("manca la tabella Comuni");
}

// Prepares the broken file as plain text, as an empty file, or as a SQLite file holding only a
// Province table. For the missing-file case nothing is written. The register first searches the
// working fixture so that the set holds Roma before the switch.
void MunicipalityRegisterTest::brokenDatabase()
{
    QFETCH(QString, fileName);
    QFETCH(QString, problem);

    const QString path = m_dir.filePath(fileName);
    if (fileName == QLatin1String("testo.prm")) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Descrizione;CodiceFiscale\nRoma;H501\n");
    } else if (fileName == QLatin1String("vuoto.prm")) {
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (fileName == QLatin1String("senza-comuni.prm")) {
        {
            // The connection lives in an inner scope so that db is destroyed before removeDatabase
            // runs. Removing a connection still in use makes Qt warn.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Province (Sigla TEXT)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY(places.SearchByName(QStringLiteral("roma")));
    const MunicipalityResultSet& set = *places.resultSet();
    QCOMPARE(set.currentValue(Column::CodiceFiscale), QStringLiteral("H501"));

    // The failure is checked on the search that follows, not on ConfigureRegister itself.
    places.ConfigureRegister(path);
    QVERIFY(!places.SearchByName(QStringLiteral("roma")));
    const QString error = places.lastError();
    // The message must name the path in native separators as well as the problem.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
    // The set that held Roma must now be closed and empty. FindByName and LookupByCadastralCode
    // then fail with the same problem in lastError.
    QVERIFY(!set.isOpen());
    QCOMPARE(set.rowCount(), 0);
    QCOMPARE(set.currentValue(Column::CodiceFiscale), QString());
    QVERIFY(places.FindByName(QStringLiteral("roma")).isEmpty());
    QVERIFY(places.lastError().contains(problem));

    const MunicipalityRegister::Place found = places.LookupByCadastralCode(QStringLiteral("H501"));
    QCOMPARE(found.name, QString());
    QVERIFY(places.lastError().contains(problem));

    // A working file again: the window goes on as before.
    places.ConfigureRegister(m_database);
    QVERIFY(places.SearchByName(QStringLiteral("roma")));
    QCOMPARE(set.currentValue(Column::CodiceFiscale), QStringLiteral("H501"));
    QCOMPARE(places.lastError(), QString());
}

// Runs in an empty temporary working directory. With no path given, databasePath is Data.prm under
// ../share/tessiora beside the executable. Once a Data.prm is copied into the working directory,
// the next search uses it and databasePath becomes its absolute path. So the file is looked for
// again at search time, not only at configuration.
void MunicipalityRegisterTest::databaseFoundInCurrentThenInstalledDirectory()
{
    const QString startDir = QDir::currentPath();
    QTemporaryDir workDir;
    QVERIFY(QDir::setCurrent(workDir.path()));

    MunicipalityRegister places;
    places.ConfigureRegister();
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/tessiora/Data.prm"));
    QCOMPARE(places.databasePath(), installed);

    QVERIFY(QFile::copy(m_database, QStringLiteral("Data.prm")));
    QVERIFY(places.SearchByName(QStringLiteral("castro")));
    QCOMPARE(places.databasePath(), QDir(workDir.path()).absoluteFilePath(QStringLiteral("Data.prm")));
    QCOMPARE(places.resultSet()->rowCount(), 2);
    places.ReleaseRegister();
    QVERIFY(!places.resultSet()->isOpen());

    // Returns to the starting directory so later tests resolve relative paths as before.
    QVERIFY(QDir::setCurrent(startDir));
}

// After row 1 of the Castro search is picked, FindByName("FORLI") returns three rows led by Forlì
// with its two-range CAP. The set must still have two rows with M261 current, so FindByName hands
// rows back without touching the shared set.
void MunicipalityRegisterTest::findByNameLeavesTheResultSetAlone()
{
    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY(places.SearchByName(QStringLiteral("castro")));
    places.resultSet()->setCurrentRow(1);

    const QList<PlaceRow> rows = places.FindByName(QStringLiteral("FORLI"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.first().name, QStringLiteral("Forlì"));
    QCOMPARE(rows.first().cap, QStringLiteral("47121-47122"));
    QCOMPARE(places.resultSet()->rowCount(), 2);
    QCOMPARE(places.resultSet()->currentValue(Column::CodiceFiscale), QStringLiteral("M261"));
}

// A place matched only through earlier names is labelled with "già" and one of them. Here it is
// Ortonovo, even though Ortonuovo also matches "orto".
void MunicipalityRegisterTest::formerNameFindsTheCurrentPlace()
{
    MunicipalityRegister places;
    places.ConfigureRegister(m_database);
    QVERIFY(places.SearchByName(QStringLiteral("orto")));
    const QAbstractItemModel* model = places.resultSet()->model();
    QCOMPARE(model->index(0, Column::Descrizione).data(MunicipalityTableModel::ListLabelRole).toString(),
             QStringLiteral("Luni (SP, già Ortonovo)"));
    QCOMPARE(places.resultSet()->currentValue(Column::CodiceFiscale), QStringLiteral("G143"));
    QCOMPARE(places.resultSet()->currentValue(Column::SiglaProv), QStringLiteral("SP"));

    // Found by its own name, the place carries no earlier name.
    QVERIFY(places.SearchByName(QStringLiteral("cittadella")));
    QCOMPARE(model->index(0, Column::Descrizione).data(MunicipalityTableModel::ListLabelRole).toString(),
             QStringLiteral("Cittadella (PD)"));
    // The earlier name is still reported by FindByName through formerName when the search text
    // matches only that name.
    QCOMPARE(places.FindByName(QStringLiteral("veneta")).value(0).formerName,
             QStringLiteral("Cittadella Veneta"));
}

// Each row pairs text with its expected key: lower case and no accents, ß as ss, æ as ae, œ as oe,
// and ø, đ and ł as o, d and l. A typographic apostrophe becomes a plain one, while % and _ are
// kept so wildcards still work in searches.
void MunicipalityRegisterTest::searchKeyFoldsLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");

    QTest::newRow("accents and case") << QStringLiteral("FORLÌ Città") << QStringLiteral("forli citta");
    QTest::newRow("sharp s") << QStringLiteral("Weinstraße") << QStringLiteral("weinstrasse");
    QTest::newRow("ae and o with stroke")
        << QStringLiteral("Isole Fær Øer") << QStringLiteral("isole faer oer");
    QTest::newRow("oe ligature") << QStringLiteral("Œuvre cœur") << QStringLiteral("oeuvre coeur");
    QTest::newRow("d with stroke") << QStringLiteral("Đakovo Međugorje")
                                   << QStringLiteral("dakovo medugorje");
    QTest::newRow("l with stroke") << QStringLiteral("Łódź") << QStringLiteral("lodz");
    QTest::newRow("caron and cedilla")
        << QStringLiteral("Nabrežina Soči Français") << QStringLiteral("nabrezina soci francais");
    QTest::newRow("typographic apostrophe") << QStringLiteral("Sant’Angelo") << QStringLiteral("sant'angelo");
    QTest::newRow("wildcards untouched") << QStringLiteral("for%s_nnio") << QStringLiteral("for%s_nnio");
}

// placeSearchKey is called directly, with no database involved.
void MunicipalityRegisterTest::searchKeyFoldsLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(placeSearchKey(text), key);
}

QTEST_MAIN(MunicipalityRegisterTest)
#include "MunicipalityRegisterTest.moc"
