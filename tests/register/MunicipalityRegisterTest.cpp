// The register and its shared result set, driven through real combo boxes
// and line edits over a small places database written by the test.

#include "MunicipalityRegister.h"
#include "MunicipalityResultSet.h"
#include "MunicipalityTableModel.h"
#include "PlaceSearchKey.h"
#include "PlacesDatabaseBuilder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tessiora;
using Column = MunicipalityResultSet::Column;

namespace {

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

const QStringList codesInNameOrder = {
    QStringLiteral("A002"), QStringLiteral("C337"), QStringLiteral("M261"), QStringLiteral("C745"),
    QStringLiteral("C743"), QStringLiteral("D419"), QStringLiteral("D704"), QStringLiteral("D703"),
    QStringLiteral("D705"), QStringLiteral("Z110"), QStringLiteral("G143"), QStringLiteral("H501"),
    QStringLiteral("I274"), QStringLiteral("L949"),
};

QStringList codesOf(const MunicipalityResultSet& set)
{
    QStringList codes;
    for (int row = 0; row < set.rowCount(); ++row) {
        codes.append(set.row(row).cadastralCode);
    }
    return codes;
}

// Picks an entry of a lookup list's drop-down with the mouse, as a user does.
void pickEntry(QComboBox& list, int row)
{
    list.showPopup();
    QAbstractItemView* view = list.view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(row, list.modelColumn());
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(!view->isVisible());
}

// The controls of both pages, attached to one register's result set.
struct Pages
{
    Pages()
    {
        MunicipalityResultSet* set = places.resultSet();
        set->attachLookupList(&birthplace);
        set->attachBoundBox(&birthProvince, Column::SiglaProv);
        set->attachBoundBox(&birthCode, Column::CodiceFiscale);
        set->attachLookupList(&locality);
        set->attachBoundBox(&province, Column::SiglaProv);
        set->attachBoundBox(&istat, Column::ISTAT);
        set->attachBoundBox(&cap, Column::CAP);
        birthplace.show();
        locality.show();
    }

    MunicipalityRegister places;
    QComboBox birthplace;
    QLineEdit birthProvince;
    QLineEdit birthCode;
    QComboBox locality;
    QLineEdit province;
    QLineEdit istat;
    QLineEdit cap;
};

} // namespace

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
    void homonymsSelectTheirOwnRows();
    void listKeepsItsPlaceAcrossSearches();
    void bothListsKeepTheirPlacesAcrossSearches();
    void emptiedBoundBoxIsRefilled();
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

void MunicipalityRegisterTest::emptyTextListsEveryRowInItalianOrder()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(!pages.places.resultSet()->isOpen());
    QCOMPARE(pages.birthplace.count(), 0);

    QVERIFY2(pages.places.SearchByName(QString()), qPrintable(pages.places.lastError()));
    const MunicipalityResultSet& set = *pages.places.resultSet();
    QVERIFY(set.isOpen());
    QCOMPARE(codesOf(set), codesInNameOrder);
    QCOMPARE(pages.birthplace.count(), fixtureRows.size());
    QCOMPARE(pages.birthplace.itemText(0), QStringLiteral("Abbadia Sopra Adda"));
    // The first row is current; the lists hold no chosen place yet.
    QCOMPARE(set.currentRow(), 0);
    QCOMPARE(pages.birthCode.text(), QStringLiteral("A002"));
    QCOMPARE(pages.province.text(), QStringLiteral("CO"));
    QCOMPARE(pages.birthplace.currentText(), QString());
    QCOMPARE(pages.locality.currentText(), QString());
}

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

void MunicipalityRegisterTest::noMatchGivesAnOpenEmptySet()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("roma")));
    QCOMPARE(pages.cap.text(), QStringLiteral("00118-00199"));

    QVERIFY(pages.places.SearchByName(QStringLiteral("nessun luogo")));
    const MunicipalityResultSet& set = *pages.places.resultSet();
    QVERIFY(set.isOpen());
    QCOMPARE(set.rowCount(), 0);
    QCOMPARE(set.currentRow(), -1);
    QCOMPARE(set.currentValue(Column::CodiceFiscale), QString());
    QCOMPARE(pages.birthplace.count(), 0);
    QCOMPARE(pages.birthplace.currentText(), QString());
    for (const QLineEdit* box :
         {&pages.birthProvince, &pages.birthCode, &pages.province, &pages.istat, &pages.cap}) {
        QCOMPARE(box->text(), QString());
    }
}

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

void MunicipalityRegisterTest::homonymsSelectTheirOwnRows()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("castro")));
    QCOMPARE(pages.birthCode.text(), QStringLiteral("C337"));

    pickEntry(pages.birthplace, 1);
    QCOMPARE(pages.birthplace.currentText(), QStringLiteral("Castro"));
    QCOMPARE(pages.places.resultSet()->currentRow(), 1);
    QCOMPARE(pages.birthCode.text(), QStringLiteral("M261"));
    QCOMPARE(pages.birthProvince.text(), QStringLiteral("LE"));
    QCOMPARE(pages.cap.text(), QStringLiteral("73030"));

    pickEntry(pages.locality, 0);
    QCOMPARE(pages.birthCode.text(), QStringLiteral("C337"));
    QCOMPARE(pages.province.text(), QStringLiteral("BG"));
    // The other list keeps showing the place chosen in it.
    QCOMPARE(pages.birthplace.currentText(), QStringLiteral("Castro"));
}

void MunicipalityRegisterTest::listKeepsItsPlaceAcrossSearches()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("castro")));
    pickEntry(pages.birthplace, 1); // Castro (LE)

    // The chosen place is among the new rows, though no longer the first.
    QVERIFY(pages.places.SearchByName(QStringLiteral("c")));
    QCOMPARE(pages.birthplace.currentText(), QStringLiteral("Castro"));
    QCOMPARE(pages.places.resultSet()->currentValue(Column::CodiceFiscale), QStringLiteral("M261"));
    QCOMPARE(pages.birthProvince.text(), QStringLiteral("LE"));
    QCOMPARE(pages.locality.currentText(), QString());

    // It is not: the list shows nothing and the first row is current.
    QVERIFY(pages.places.SearchByName(QStringLiteral("forli")));
    QCOMPARE(pages.birthplace.currentText(), QString());
    QCOMPARE(pages.birthplace.currentIndex(), -1);
    QCOMPARE(pages.birthCode.text(), QStringLiteral("D704"));
    QCOMPARE(pages.province.text(), QStringLiteral("FC"));

    // The list still holds its place for a later search that finds it.
    QVERIFY(pages.places.SearchByName(QStringLiteral("astro")));
    QCOMPARE(pages.birthplace.currentText(), QStringLiteral("Castro"));
    QCOMPARE(pages.birthCode.text(), QStringLiteral("M261"));
}

void MunicipalityRegisterTest::bothListsKeepTheirPlacesAcrossSearches()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("castro")));
    pickEntry(pages.birthplace, 1); // Castro (LE)
    QVERIFY(pages.places.SearchByName(QStringLiteral("forl")));
    pickEntry(pages.locality, 0); // Forlì

    // Each list looks for its own place in every new result.
    struct Step
    {
        const char* text;
        const char* birthplace; // what each list shows
        const char* locality;
        const char* current; // cadastral code of the current row; empty when either may be
    };
    const Step steps[] = {
        {"o", "Castro", "Forlì", ""}, {"forli", "", "Forlì", "D704"}, {"castro", "Castro", "", "M261"},
        {"roma", "", "", "H501"},     {"", "Castro", "Forlì", ""},
    };
    for (const Step& step : steps) {
        const QString text = QString::fromUtf8(step.text);
        QVERIFY2(pages.places.SearchByName(text), step.text);
        QCOMPARE(pages.birthplace.currentText(), QString::fromUtf8(step.birthplace));
        QCOMPARE(pages.locality.currentText(), QString::fromUtf8(step.locality));
        const QString current = pages.places.resultSet()->currentValue(Column::CodiceFiscale);
        if (*step.current != '\0') {
            QCOMPARE(current, QString::fromLatin1(step.current));
        } else {
            // One of the two chosen places, never another row.
            QVERIFY2(current == QStringLiteral("M261") || current == QStringLiteral("D704"), step.text);
        }
        QCOMPARE(pages.birthCode.text(), current);
    }
}

void MunicipalityRegisterTest::emptiedBoundBoxIsRefilled()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("castro")));
    pickEntry(pages.birthplace, 1);
    pages.birthProvince.clear();

    pickEntry(pages.birthplace, 1);
    QCOMPARE(pages.birthProvince.text(), QStringLiteral("LE"));
    pages.birthProvince.clear();
    pickEntry(pages.locality, 0);
    QCOMPARE(pages.birthProvince.text(), QStringLiteral("BG"));
}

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
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Province (Sigla TEXT)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("roma")));
    QCOMPARE(pages.birthCode.text(), QStringLiteral("H501"));

    pages.places.ConfigureRegister(path);
    QVERIFY(!pages.places.SearchByName(QStringLiteral("roma")));
    const QString error = pages.places.lastError();
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
    const MunicipalityResultSet& set = *pages.places.resultSet();
    QVERIFY(!set.isOpen());
    QCOMPARE(set.rowCount(), 0);
    QCOMPARE(pages.birthplace.count(), 0);
    QCOMPARE(pages.birthCode.text(), QString());
    QCOMPARE(pages.cap.text(), QString());

    const MunicipalityRegister::Place found = pages.places.LookupByCadastralCode(QStringLiteral("H501"));
    QCOMPARE(found.name, QString());
    QVERIFY(pages.places.lastError().contains(problem));

    // A working file again: the window goes on as before.
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("roma")));
    QCOMPARE(pages.birthCode.text(), QStringLiteral("H501"));
    QCOMPARE(pages.places.lastError(), QString());
}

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

    QVERIFY(QDir::setCurrent(startDir));
}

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

void MunicipalityRegisterTest::formerNameFindsTheCurrentPlace()
{
    Pages pages;
    pages.places.ConfigureRegister(m_database);
    QVERIFY(pages.places.SearchByName(QStringLiteral("orto")));
    const QAbstractItemModel* model = pages.places.resultSet()->model();
    QCOMPARE(model->index(0, Column::Descrizione).data(MunicipalityTableModel::ListLabelRole).toString(),
             QStringLiteral("Luni (SP, già Ortonovo)"));

    pickEntry(pages.birthplace, 0);
    QCOMPARE(pages.birthplace.currentText(), QStringLiteral("Luni"));
    QCOMPARE(pages.birthCode.text(), QStringLiteral("G143"));
    QCOMPARE(pages.birthProvince.text(), QStringLiteral("SP"));

    // Found by its own name, the place carries no earlier name.
    QVERIFY(pages.places.SearchByName(QStringLiteral("cittadella")));
    QCOMPARE(model->index(0, Column::Descrizione).data(MunicipalityTableModel::ListLabelRole).toString(),
             QStringLiteral("Cittadella (PD)"));
    QCOMPARE(pages.places.FindByName(QStringLiteral("veneta")).value(0).formerName,
             QStringLiteral("Cittadella Veneta"));
}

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

void MunicipalityRegisterTest::searchKeyFoldsLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(placeSearchKey(text), key);
}

QTEST_MAIN(MunicipalityRegisterTest)
#include "MunicipalityRegisterTest.moc"
