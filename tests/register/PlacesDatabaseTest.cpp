// The places database as the build makes it: the real Data.prm, and the
// reading of the places text file it is made from.

// moc does not need, and cannot parse, the standard headers behind them.
#ifndef Q_MOC_RUN
#include "PlaceResolver.h"
#include "PlaceTableModel.h"
#include "PlacesDatabaseBuilder.h"
#endif

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tessiora;

namespace {

// The path comes from the build as a macro, so these tests read the Data.prm the build made.
const QString realDatabase = QStringLiteral(TESSIORA_DATA_PRM);

} // namespace

class PlacesDatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void countsOfEachKind_data();
    void countsOfEachKind();
    void everyCurrentMunicipalityIsComplete();
    void knownPlaces_data();
    void knownPlaces();
    void placesOf2026_data();
    void placesOf2026();
    void earlierProvinces_data();
    void earlierProvinces();
    void searchAsAnItalianTypes_data();
    void searchAsAnItalianTypes();
    void listLabelsOfOtherNames_data();
    void listLabelsOfOtherNames();
    void foreignPlacesAndTheirDates_data();
    void foreignPlacesAndTheirDates();
    void birthDateMatchesOneCode_data();
    void birthDateMatchesOneCode();
    void noNameIsDamaged();
    void placesAsPeopleWriteThem_data();
    void placesAsPeopleWriteThem();
    void formerNameOfAnUnknownPlaceIsRefused();
    void readsQuotedFields();
    void rejectsMalformedText_data();
    void rejectsMalformedText();

private:
    // Read-only connection named "real", used by the slots that query tables directly; the
    // resolver slots open the file on their own.
    QSqlDatabase m_db;
    // Scratch folder for the text files and refused.prm; removed with the test object.
    QTemporaryDir m_dir;
};

// Fails at once, naming the path, if the build made no database.
void PlacesDatabaseTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY2(QFile::exists(realDatabase), qPrintable(realDatabase));
    // A named connection leaves Qt's default connection untouched.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("real"));
    m_db.setDatabaseName(realDatabase);
    // The file is opened read-only, so no test can change the built database.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(m_db.open());
}

// Closes, drops the last handle, then removes the connection; removing it while a QSqlDatabase
// still refers to it makes Qt warn.
void PlacesDatabaseTest::cleanupTestCase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("real"));
}

// Each row is a WHERE condition appended to "SELECT count(*) FROM Comuni", with the count
// expected.
void PlacesDatabaseTest::countsOfEachKind_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("count");

    // The four Tipo values: comune, soppresso, stato, territorio.
    QTest::newRow("current municipalities") << QStringLiteral("Tipo = 'comune'") << 7894;
    QTest::newRow("suppressed municipalities") << QStringLiteral("Tipo = 'soppresso'") << 1970;
    QTest::newRow("foreign states") << QStringLiteral("Tipo = 'stato'") << 236;
    QTest::newRow("foreign territories") << QStringLiteral("Tipo = 'territorio'") << 56;
    // Every state and territory must be in province EE.
    QTest::newRow("foreign places outside province EE")
        << QStringLiteral("Tipo IN ('stato', 'territorio') AND SiglaProv <> 'EE'") << 0;
    // min(ID) per CodiceFiscale keeps one row per code, so this counts distinct codes.
    QTest::newRow("distinct cadastral codes")
        << QStringLiteral("ID IN (SELECT min(ID) FROM Comuni GROUP BY CodiceFiscale)") << 10156;
    QTest::newRow("places with earlier names")
        << QStringLiteral("CodiceFiscale IN (SELECT CodiceFiscale FROM NomiPrecedenti)") << 2401;
    QTest::newRow("municipalities with earlier provinces")
        << QStringLiteral("CodiceFiscale IN (SELECT CodiceFiscale FROM ProvincePrecedenti)") << 2316;
    // Earlier provinces belong only to current municipalities; none of any other kind.
    QTest::newRow("earlier provinces of places that are not current municipalities")
        << QStringLiteral(
               "Tipo <> 'comune' AND CodiceFiscale IN (SELECT CodiceFiscale FROM ProvincePrecedenti)")
        << 0;
    // Every current Sardinian municipality is in one of these eight provinces, and none is left in
    // SU.
    QTest::newRow("Sardinian municipalities in the provinces of 2026")
        << QStringLiteral("Tipo = 'comune' AND SiglaProv IN ('SS', 'OT', 'NU', 'OG', 'OR', 'CA', 'CI', 'VS')")
        << 377;
    QTest::newRow("Sardinian municipalities still in SU")
        << QStringLiteral("Tipo = 'comune' AND SiglaProv = 'SU'") << 0;
}

// The condition is pasted into the SQL text; every condition comes from the data rows above.
void PlacesDatabaseTest::countsOfEachKind()
{
    QFETCH(QString, condition);
    QFETCH(int, count);
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM Comuni WHERE ") + condition));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), count);
}

// Walks every current municipality and checks each field's shape, naming the row that fails.
void PlacesDatabaseTest::everyCurrentMunicipalityIsComplete()
{
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT CodiceFiscale, Descrizione, CAP, SiglaProv, ISTAT, ElencoCAP "
                                      "FROM Comuni WHERE Tipo = 'comune'")));
    // A letter from A to M and three digits.
    const QRegularExpression code(QStringLiteral("^[A-M]\\d{3}$"));
    const QRegularExpression province(QStringLiteral("^[A-Z]{2}$"));
    const QRegularExpression istat(QStringLiteral("^\\d{6}$"));
    // Either one five-digit code or a range of two, "first-last".
    const QRegularExpression cap(QStringLiteral("^\\d{5}(-\\d{5})?$"));
    // Characters that show text decoded with the wrong encoding, or the replacement character.
    const QRegularExpression mojibake(QStringLiteral("[ÃÂĂ\\x{FFFD}]"));
    int rows = 0;
    while (query.next()) {
        const QString row = QStringLiteral("%1 %2").arg(query.value(0).toString(), query.value(1).toString());
        QVERIFY2(code.match(query.value(0).toString()).hasMatch(), qPrintable(row));
        QVERIFY2(!query.value(1).toString().contains(mojibake), qPrintable(row));
        QVERIFY2(cap.match(query.value(2).toString()).hasMatch(), qPrintable(row));
        // Two capitals, and never EE, which is kept for foreign places.
        QVERIFY2(province.match(query.value(3).toString()).hasMatch() && query.value(3).toString() != u"EE",
                 qPrintable(row));
        QVERIFY2(istat.match(query.value(4).toString()).hasMatch(), qPrintable(row));
        // ElencoCAP is a space-separated list; CAP must be its only code, or its first and last
        // joined by "-". For example "36020 36024" gives "36020-36024".
        const QStringList caps = query.value(5).toString().split(QLatin1Char(' '));
        const QString range = caps.size() > 1 ? caps.first() + QLatin1Char('-') + caps.last() : caps.first();
        QVERIFY2(query.value(2).toString() == range, qPrintable(row));
        ++rows;
    }
    // Must equal the 'comune' count in countsOfEachKind.
    QCOMPARE(rows, 7894);
}

void PlacesDatabaseTest::knownPlaces_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");

    QTest::newRow("Roma") << QStringLiteral("H501") << QStringLiteral("Roma") << QStringLiteral("RM");
    QTest::newRow("Milano") << QStringLiteral("F205") << QStringLiteral("Milano") << QStringLiteral("MI");
    QTest::newRow("Castro of Lecce") << QStringLiteral("M261") << QStringLiteral("Castro")
                                     << QStringLiteral("LE");
    QTest::newRow("Castro of Bergamo")
        << QStringLiteral("C337") << QStringLiteral("Castro") << QStringLiteral("BG");
    QTest::newRow("United States") << QStringLiteral("Z404") << QStringLiteral("Stati Uniti d'America")
                                   << QStringLiteral("EE");
    // Lookup gives the current province, not an earlier one from ProvincePrecedenti.
    QTest::newRow("current province, not historical")
        << QStringLiteral("A512") << QStringLiteral("Aversa") << QStringLiteral("CE");
    QTest::newRow("accent repaired, current")
        << QStringLiteral("C294") << QStringLiteral("Châtillon") << QStringLiteral("AO");
    QTest::newRow("accent repaired, suppressed")
        << QStringLiteral("F298") << QStringLiteral("Mollières") << QStringLiteral("TO");
    QTest::newRow("made after 2020") << QStringLiteral("M437") << QStringLiteral("Setteville")
                                     << QStringLiteral("BL");
    QTest::newRow("z with caron") << QStringLiteral("D383")
                                  << QStringLiteral("Duino Aurisina-Devin Nabrežina") << QStringLiteral("TS");
    QTest::newRow("capital s with caron")
        << QStringLiteral("H845") << QStringLiteral("San Floriano del Collio-Števerjan")
        << QStringLiteral("GO");
    QTest::newRow("c with caron, lost by the source")
        << QStringLiteral("I479") << QStringLiteral("Savogna d'Isonzo-Sovodnje ob Soči")
        << QStringLiteral("GO");
    QTest::newRow("province corrected, Ruino")
        << QStringLiteral("H637") << QStringLiteral("Ruino") << QStringLiteral("PV");
    QTest::newRow("province corrected, Trausella")
        << QStringLiteral("L338") << QStringLiteral("Trausella") << QStringLiteral("TO");
    QTest::newRow("suppressed, particle in lower case")
        << QStringLiteral("B611") << QStringLiteral("Canneto di Bari") << QStringLiteral("BA");
    QTest::newRow("suppressed, capital after apostrophe")
        << QStringLiteral("M074") << QStringLiteral("Visignano d'Istria") << QStringLiteral("PL");
}

// Looks each code up through PlaceResolver as the program does, not with SQL.
void PlacesDatabaseTest::knownPlaces()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, province);

    PlaceResolver places(realDatabase.toStdString());
    const Place* found = places.placeOfCode(code.toStdString());
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    QVERIFY(found);
    QCOMPARE(QString::fromStdString(found->name), name);
    QCOMPARE(QString::fromStdString(found->province), province);
}

void PlacesDatabaseTest::placesOf2026_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("istat");
    QTest::addColumn<QString>("caps");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // The name is read as UTF-8 for its accents; the other fields as Latin-1.
    const auto add = [](const char* row, const char* code, const char* name, const char* province,
                        const char* istat, const char* caps, const char* kind, const char* from,
                        const char* to) {
        QTest::newRow(row) << QString::fromLatin1(code) << QString::fromUtf8(name)
                           << QString::fromLatin1(province) << QString::fromLatin1(istat)
                           << QString::fromLatin1(caps) << QString::fromLatin1(kind)
                           << QString::fromLatin1(from) << QString::fromLatin1(to);
    };
    add("Olbia, Gallura Nord-Est Sardegna", "G015", "Olbia", "OT", "113017", "07026", "comune", "1862-09-22",
        "");
    add("Tortolì, Ogliastra", "A355", "Tortolì", "OG", "116017", "08048", "comune", "1928-05-12", "");
    add("Carbonia, Sulcis Iglesiente", "B745", "Carbonia", "CI", "119003", "09013", "comune", "1861-03-17",
        "");
    add("Sanluri, Medio Campidano", "H974", "Sanluri", "VS", "117015", "09025", "comune", "1861-03-17", "");
    add("from SU to the metropolitan city of Cagliari", "A419", "Armungia", "CA", "118001", "09040", "comune",
        "1861-03-17", "");
    add("Segrate, postal code of 2020", "I577", "Segrate", "MI", "015205", "20054", "comune", "1869-07-06",
        "");
    add("Altofonte, postal code of 2020", "A239", "Altofonte", "PA", "082005", "90072", "comune",
        "1861-03-17", "");
    // Empty caps with kind 'comune' sends the check to the branch that wants more than 50 codes.
    add("a city keeps its postal codes", "H501", "Roma", "RM", "058091", "", "comune", "1884-09-11", "");
    // A fusion lists the codes of the places it was made from.
    add("fusion of 2026, postal codes of its parts", "M439", "Castegnero Nanto", "VI", "024129",
        "36020 36024", "comune", "2026-02-21", "");
    add("merged into Castegnero Nanto", "F838", "Nanto", "VI", "024071", "36024", "soppresso", "1866-11-19",
        "2026-02-21");
    add("merged into Castegnero Nanto too", "C056", "Castegnero", "VI", "024027", "36020", "soppresso",
        "1866-11-19", "2026-02-21");
    add("Lirio, suppressed in 2026", "E608", "Lirio", "PV", "018082", "27040", "soppresso", "1861-03-17",
        "2026-02-01");
    add("renamed 2024", "E321", "Jonadi", "VV", "102017", "89851", "comune", "1861-03-17", "");
    add("renamed 2025", "L431", "Tripi - Abakainon", "ME", "083100", "98060", "comune", "1861-03-17", "");
    add("renamed 2025, Monferrato", "F814", "Murisengo Monferrato", "AL", "006113", "15020", "comune",
        "1861-03-17", "");
    add("renamed 2026", "L599", "Vallecrosia al Mare", "IM", "008063", "18019", "comune", "1861-03-17", "");
    add("start corrected", "I482", "Scafa", "PE", "068039", "65027", "comune", "1948-03-06", "");
    // Old codes have no ISTAT and no postal codes.
    add("old code, Lonato", "E667", "Lonato", "BS", "", "", "soppresso", "1861-03-17", "2007-11-02");
    add("old code, Porto Maurizio", "G918", "Porto Maurizio", "IM", "", "", "soppresso", "1861-03-17",
        "1923-11-29");
    add("old code, Letojanni Gallodoro", "E556", "Letojanni Gallodoro", "ME", "", "", "soppresso",
        "1880-02-22", "1952-12-14");
    add("Kazakhstan, the code in use", "Z255", "Kazakhstan", "EE", "", "", "stato", "1991-12-26", "");
    // The earlier code is a row of its own, its name marking it as the earlier code.
    add("Kazakhstan, the earlier code", "Z152", "Kazakistan (codice precedente Z152)", "EE", "", "", "stato",
        "1991-12-26", "");
}

// Reads only the first row with the code.
void PlacesDatabaseTest::placesOf2026()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QString, istat);
    QFETCH(QString, caps);
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);

    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral("SELECT Descrizione, SiglaProv, ISTAT, ElencoCAP, Tipo, ValidoDal, "
                                         "ValidoAl FROM Comuni WHERE CodiceFiscale = ?")));
    query.addBindValue(code);
    QVERIFY(query.exec());
    QVERIFY2(query.next(), qPrintable(code));
    QCOMPARE(query.value(0).toString(), name);
    QCOMPARE(query.value(1).toString(), province);
    QCOMPARE(query.value(2).toString(), istat);
    // Empty caps means "not checked" for suppressed places and states; for a current municipality
    // it means a long list.
    if (!caps.isEmpty()) {
        QCOMPARE(query.value(3).toString(), caps);
    } else if (kind == u"comune") {
        // A city of many postal codes keeps all it had.
        QVERIFY(query.value(3).toString().split(QLatin1Char(' ')).size() > 50);
    }
    QCOMPARE(query.value(4).toString(), kind);
    QCOMPARE(query.value(5).toString(), from);
    QCOMPARE(query.value(6).toString(), to);
}

// Each stretch is "province from to", stretches joined by "; ". An empty ValidoAl leaves a
// trailing space, as in "SS 2016-04-28 ".
void PlacesDatabaseTest::earlierProvinces_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("provinces");

    // Each stretch: province, first day, day after the last (empty where no source gives it).
    QTest::newRow("Olbia: SS twice, OT between is today's")
        << QStringLiteral("G015") << QStringLiteral("SS 1862-09-22 2006-01-01; SS 2016-04-28 ");
    QTest::newRow("Carbonia: CA, then SU")
        << QStringLiteral("B745") << QStringLiteral("CA 1938-01-08 2006-01-01; SU 2016-04-28 ");
    // No rows join to an empty string, which compares equal to the null QString.
    QTest::newRow("a municipality that never moved") << QStringLiteral("H501") << QString();
}

// Sorted by ValidoDal, so the stretches come in order of time.
void PlacesDatabaseTest::earlierProvinces()
{
    QFETCH(QString, code);
    QFETCH(QString, provinces);

    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral("SELECT SiglaProv, ValidoDal, ValidoAl FROM ProvincePrecedenti "
                                         "WHERE CodiceFiscale = ? ORDER BY ValidoDal")));
    query.addBindValue(code);
    QVERIFY(query.exec());
    QStringList found;
    while (query.next()) {
        found.append(
            QStringLiteral("%1 %2 %3")
                .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString()));
    }
    QCOMPARE(found.join(QStringLiteral("; ")), provinces);
}

void PlacesDatabaseTest::searchAsAnItalianTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cap");

    QTest::newRow("forli") << QStringLiteral("forli") << QStringLiteral("Forlì")
                           << QStringLiteral("47121-47122");
    QTest::newRow("CITTA DI CAST") << QStringLiteral("CITTA DI CAST") << QStringLiteral("Città di Castello")
                                   << QStringLiteral("06012");
    QTest::newRow("roma") << QStringLiteral("roma") << QStringLiteral("Roma")
                          << QStringLiteral("00118-00199");
    QTest::newRow("sharp s as ss") << QStringLiteral("weinstrasse")
                                   << QStringLiteral(
                                          "Caldaro sulla strada del vino/Kaltern an der Weinstraße")
                                   << QStringLiteral("39052");
    // Foreign places have no postal code, so the expected cap is empty.
    QTest::newRow("ae and o with stroke")
        << QStringLiteral("faer oer") << QStringLiteral("Isole Fær Øer") << QString();
    QTest::newRow("z with caron as z")
        << QStringLiteral("nabrezina") << QStringLiteral("Duino Aurisina-Devin Nabrežina")
        << QStringLiteral("34011");
    QTest::newRow("former name Ortonovo")
        << QStringLiteral("ortonovo") << QStringLiteral("Luni") << QStringLiteral("19034");
    QTest::newRow("former name Girgenti")
        << QStringLiteral("Girgenti") << QStringLiteral("Agrigento") << QStringLiteral("92100");
    // A province in brackets, earlier or today's, still finds Olbia.
    QTest::newRow("earlier province in brackets")
        << QStringLiteral("Olbia (SS)") << QStringLiteral("Olbia") << QStringLiteral("07026");
    QTest::newRow("province of today in brackets")
        << QStringLiteral("olbia (ot)") << QStringLiteral("Olbia") << QStringLiteral("07026");
    // A state is found by a name it is commonly known by.
    QTest::newRow("a state by another name")
        << QStringLiteral("URSS") << QStringLiteral("Unione Sovietica") << QString();
}

// Only one row must have the expected name; others may also appear, and the first such row's
// postalCode is checked.
void PlacesDatabaseTest::searchAsAnItalianTypes()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, cap);

    PlaceResolver places(realDatabase.toStdString());
    const std::vector<PlaceResolver::Listing> rows = places.search(text.toStdString());
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const PlaceResolver::Listing& row) {
        return row.place.name == name.toStdString();
    });
    QVERIFY2(found != rows.cend(), qPrintable(name));
    QCOMPARE(QString::fromStdString(found->place.postalCode), cap);
}

void PlacesDatabaseTest::listLabelsOfOtherNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");

    // An earlier province shows as "(today, già earlier)"; today's shows alone.
    QTest::newRow("earlier province") << QStringLiteral("Olbia (SS)") << QStringLiteral("Olbia (OT, già SS)");
    QTest::newRow("province of today") << QStringLiteral("Olbia (OT)") << QStringLiteral("Olbia (OT)");
    QTest::newRow("earlier SU, now CA")
        << QStringLiteral("Armungia (su)") << QStringLiteral("Armungia (CA, già SU)");
    QTest::newRow("homonym by its province")
        << QStringLiteral("Castro (LE)") << QStringLiteral("Castro (LE)");
    QTest::newRow("renamed in 2026") << QStringLiteral("Vallecrosia")
                                     << QStringLiteral("Vallecrosia al Mare (IM)");
    QTest::newRow("renamed, by the earlier name")
        << QStringLiteral("Ionadi") << QStringLiteral("Jonadi (VV, già Ionadi)");
    // A state found by another name gets "stato estero, anche" and that name.
    QTest::newRow("a state by a name in use")
        << QStringLiteral("USA") << QStringLiteral("Stati Uniti d'America (stato estero, anche USA)");
    QTest::newRow("the earlier code of a state")
        << QStringLiteral("kazak") << QStringLiteral("Kazakistan (codice precedente Z152) (stato estero)");
}

// Collects the list label of every returned row; on failure all labels are printed joined by " |
// ".
void PlacesDatabaseTest::listLabelsOfOtherNames()
{
    QFETCH(QString, text);
    QFETCH(QString, label);

    PlaceResolver places(realDatabase.toStdString());
    const std::vector<PlaceResolver::Listing> rows = places.search(text.toStdString());
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    QStringList labels;
    for (const PlaceResolver::Listing& row : rows)
        labels.append(PlaceTableModel::listLabel(row));
    QVERIFY2(labels.contains(label), qPrintable(labels.join(QStringLiteral(" | "))));
}

// Writes a CSV with CRLF and LF endings, a quoted comma and doubled quotes, then reads it back.
void PlacesDatabaseTest::readsQuotedFields()
{
    const QString csv = m_dir.filePath(QStringLiteral("quoted.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ID,Descrizione,CodiceFiscale,CAP,SiglaProv,ISTAT,Tipo,ValidoDal,ValidoAl,ElencoCAP\r\n"
               "1,\"Corea, Repubblica di\",Z213,,EE,,stato,1861-01-01,,\r\n"
               "2,\"Il \"\"Paese\"\"\",X001,00100,XX,000001,comune,,,00100\n");
    file.close();

    PlacesDatabaseBuilder builder;
    QVERIFY2(builder.readCsv(csv), qPrintable(builder.lastError()));
    // The header line is not a row: two data lines give two rows.
    QCOMPARE(builder.rows().size(), 2);
    QCOMPARE(builder.rows().at(0).name, std::string("Corea, Repubblica di"));
    // An empty ValidoAl field gives an empty validTo.
    QCOMPARE(builder.rows().at(0).validTo, std::string());
    // A doubled quote inside a quoted field reads as one quote.
    QCOMPARE(builder.rows().at(1).name, std::string("Il \"Paese\""));
    // An ElencoCAP of one code gives one entry.
    QCOMPARE(builder.rows().at(1).postalCodes, std::vector<std::string>{"00100"});
}

void PlacesDatabaseTest::rejectsMalformedText_data()
{
    QTest::addColumn<QByteArray>("text");

    const QByteArray header =
        "ID,Descrizione,CodiceFiscale,CAP,SiglaProv,ISTAT,Tipo,ValidoDal,ValidoAl,ElencoCAP\n";
    QTest::newRow("wrong header") << QByteArray("Nome,Codice\nRoma,H501\n");
    // Nine fields where the header has ten.
    QTest::newRow("missing field") << header + "1,Roma,H501,00118,RM,058091,comune,,\n";
    // An opening quote with no closing one.
    QTest::newRow("open quote") << header + "1,\"Roma,H501,00118,RM,058091,comune,,,00118\n";
    // An ID that is not a number.
    QTest::newRow("no ID") << header + "x,Roma,H501,00118,RM,058091,comune,,,00118\n";
}

void PlacesDatabaseTest::rejectsMalformedText()
{
    QFETCH(QByteArray, text);
    const QString csv = m_dir.filePath(QStringLiteral("malformed.csv"));
    QFile file(csv);
    // Truncate, because every data row writes to the same file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    PlacesDatabaseBuilder builder;
    QVERIFY(!builder.readCsv(csv));
    // Every refusal leaves a message in lastError.
    QVERIFY(!builder.lastError().isEmpty());
}

void PlacesDatabaseTest::foreignPlacesAndTheirDates_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // A null QString stands for no end date; 1861-01-01 is the start used for many places.
    const QString open;
    const QString records = QStringLiteral("1861-01-01");
    const auto add = [](const char* row, const char* code, const char* name, const char* kind, QString from,
                        QString to) {
        QTest::newRow(row) << QString::fromLatin1(code) << QString::fromUtf8(name)
                           << QString::fromLatin1(kind) << from << to;
    };
    add("territory", "Z221", "Hong Kong", "territorio", records, open);
    add("territory, Caribbean", "Z518", "Puerto Rico", "territorio", records, open);
    add("territory with an accent", "Z324", "La Réunion", "territorio", records, open);
    add("territory, South America", "Z607", "Guyana francese", "territorio", records, open);
    add("ceased state added", "Z244", "Vietnam del Sud", "stato", records, QStringLiteral("1976-07-02"));
    add("first Soviet series, named as the earlier code", "Z143", "Uzbekistan (codice precedente Z143)",
        "stato", QStringLiteral("1991-12-26"), open);
    add("second Soviet series, the code in use", "Z259", "Uzbekistan", "stato", QStringLiteral("1991-12-26"),
        open);
    add("ceased state, ended", "Z118", "Repubblica Socialista Federale di Jugoslavia", "stato", records,
        QStringLiteral("2003-02-04"));
    add("successor state, started", "Z158", "Serbia", "stato", QStringLiteral("2006-06-03"), open);
    add("Soviet successor", "Z154", "Federazione russa", "stato", QStringLiteral("1991-12-26"), open);
    add("Germany goes on", "Z112", "Germania", "stato", records, open);
}

void PlacesDatabaseTest::foreignPlacesAndTheirDates()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);

    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral(
        "SELECT Descrizione, Tipo, SiglaProv, ValidoDal, ValidoAl FROM Comuni WHERE CodiceFiscale = ?")));
    query.addBindValue(code);
    QVERIFY(query.exec());
    QVERIFY2(query.next(), qPrintable(code));
    QCOMPARE(query.value(0).toString(), name);
    QCOMPARE(query.value(1).toString(), kind);
    // Every foreign place, state or territory, sits in province EE.
    QCOMPARE(query.value(2).toString(), QStringLiteral("EE"));
    QCOMPARE(query.value(3).toString(), from);
    QCOMPARE(query.value(4).toString(), to);
}

void PlacesDatabaseTest::birthDateMatchesOneCode_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("code");

    // These are pasted as an SQL list into the IN clause, so each code carries its own quotes.
    const QString serbia = QStringLiteral("'Z118', 'Z157', 'Z158'");
    const QString slovakia = QStringLiteral("'Z105', 'Z155'");
    QTest::newRow("Belgrade 1990") << serbia << QStringLiteral("1990-05-10") << QStringLiteral("Z118");
    QTest::newRow("Belgrade 2004") << serbia << QStringLiteral("2004-05-10") << QStringLiteral("Z157");
    QTest::newRow("Belgrade 2010") << serbia << QStringLiteral("2010-05-10") << QStringLiteral("Z158");
    QTest::newRow("Bratislava 1985") << slovakia << QStringLiteral("1985-05-10") << QStringLiteral("Z105");
    QTest::newRow("Bratislava, day of independence")
        << slovakia << QStringLiteral("1993-01-01") << QStringLiteral("Z155");
    QTest::newRow("Moscow 1980") << QStringLiteral("'Z135', 'Z154'") << QStringLiteral("1980-05-10")
                                 << QStringLiteral("Z135");
    QTest::newRow("Aden 1995") << QStringLiteral("'Z250', 'Z246'") << QStringLiteral("1995-05-10")
                               << QStringLiteral("Z246");
}

// A code fits a date when ValidoDal <= date and either ValidoAl is empty or date < ValidoAl. ISO
// dates compare correctly as text. Since the end day is excluded, on 1993-01-01 only Z155 must
// match.
void PlacesDatabaseTest::birthDateMatchesOneCode()
{
    QFETCH(QString, codes);
    QFETCH(QString, date);
    QFETCH(QString, code);

    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral("SELECT CodiceFiscale FROM Comuni WHERE CodiceFiscale IN (%1) "
                                         "AND ValidoDal <= ? AND (ValidoAl = '' OR ? < ValidoAl)")
                              .arg(codes)));
    query.addBindValue(date);
    query.addBindValue(date);
    QVERIFY(query.exec());
    QStringList found;
    while (query.next()) {
        found.append(query.value(0).toString());
    }
    // Exactly one code must fit each date; no match and two matches both fail.
    QCOMPARE(found, QStringList{code});
}

// Checks every current and earlier name together.
void PlacesDatabaseTest::noNameIsDamaged()
{
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT CodiceFiscale, Descrizione FROM Comuni "
                                      "UNION ALL SELECT CodiceFiscale, Descrizione FROM NomiPrecedenti")));
    // Control characters, the C1 range, '?', the replacement character, and the first characters
    // of text decoded with the wrong encoding.
    const QRegularExpression damage(QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}?\\x{FFFD}ÃÂĂ]"));
    int names = 0;
    while (query.next()) {
        const QString name = query.value(1).toString();
        // No name may be empty or have spaces at either end.
        QVERIFY2(!name.contains(damage) && name == name.trimmed() && !name.isEmpty(),
                 qPrintable(query.value(0).toString() + QLatin1Char(' ') + name));
        ++names;
    }
    // A lower bound, so an empty result cannot pass.
    QVERIFY(names > 10000);
}

// An earlier name for a code with no row makes write fail, name that code, and create no file.
void PlacesDatabaseTest::formerNameOfAnUnknownPlaceIsRefused()
{
    PlacesDatabaseBuilder builder;
    Place luni;
    luni.name = "Luni";
    luni.code = "G143";
    luni.province = "SP";
    builder.addRow(luni);
    builder.addFormerName(QStringLiteral("G144"), QStringLiteral("Ortonovo"));
    const QString path = m_dir.filePath(QStringLiteral("refused.prm"));
    QVERIFY(!builder.write(path));
    QVERIFY2(builder.lastError().contains(QStringLiteral("G144")), qPrintable(builder.lastError()));
    QVERIFY(!QFile::exists(path));

    const QString csv = m_dir.filePath(QStringLiteral("former.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Codice,Nome\nG143,Ortonovo\n");
    file.close();
    // Reading this file of earlier names also returns false.
    QVERIFY(!builder.readFormerNamesCsv(csv));
}

void PlacesDatabaseTest::placesAsPeopleWriteThem_data()
{
    // What a name means: the one place's code, the codes it may be, or the
    // places suggested when none has it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QStringList>("suggestions");

    // An empty list, used for rows that expect no candidates or no suggestions.
    const QStringList none;
    QTest::newRow("accent tells homonyms apart")
        << QStringLiteral("Paternò") << QStringLiteral("G371") << none << none;
    QTest::newRow("in capitals too") << QStringLiteral("PATERNÒ") << QStringLiteral("G371") << none << none;
    // Without the accent two places fit: no single place, both codes as candidates.
    QTest::newRow("without accent, both")
        << QStringLiteral("Paterno") << QString()
        << QStringList{QStringLiteral("G371"), QStringLiteral("M269")} << none;
    // A province in brackets chooses between homonyms.
    QTest::newRow("with province") << QStringLiteral("Paterno (PZ)") << QStringLiteral("M269") << none
                                   << none;
    QTest::newRow("Reggio Emilia") << QStringLiteral("Reggio Emilia") << QStringLiteral("H223") << none
                                   << none;
    QTest::newRow("reggio-emilia") << QStringLiteral("reggio-emilia") << QStringLiteral("H223") << none
                                   << none;
    QTest::newRow("Reggio Calabria") << QStringLiteral("Reggio Calabria") << QStringLiteral("H224") << none
                                     << none;
    // "S." may stand for San or Santa, and "S.ta" for Santa.
    QTest::newRow("S. for San") << QStringLiteral("S. Giovanni Rotondo") << QStringLiteral("H926") << none
                                << none;
    QTest::newRow("S. for Santa") << QStringLiteral("S. Maria Capua Vetere") << QStringLiteral("I234") << none
                                  << none;
    QTest::newRow("S.ta") << QStringLiteral("S.ta Maria Capua Vetere") << QStringLiteral("I234") << none
                          << none;
    QTest::newRow("S. before a vowel")
        << QStringLiteral("S.Antioco") << QStringLiteral("I294") << none << none;
    QTest::newRow("S. Agata") << QStringLiteral("S. Agata di Militello") << QStringLiteral("I199") << none
                              << none;
    // A misspelt name finds no place, but the right one is among the suggestions.
    QTest::newRow("one letter wrong")
        << QStringLiteral("Milanno") << QString() << none << QStringList{QStringLiteral("F205")};
    QTest::newRow("start of a name") << QStringLiteral("Reggio nell") << QString() << none
                                     << QStringList{QStringLiteral("H223")};
    // Nothing close: no place, no candidates, no suggestions.
    QTest::newRow("nothing near") << QStringLiteral("Xyzzyqwerty") << QString() << none << none;
}

void PlacesDatabaseTest::placesAsPeopleWriteThem()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QStringList, candidates);
    QFETCH(QStringList, suggestions);

    // Sorts the codes, so candidates and suggestions are compared regardless of their order.
    const auto codes = [](const std::vector<const Place*>& places) {
        QStringList list;
        for (const Place* place : places)
            list << QString::fromStdString(place->code);
        list.sort();
        return list;
    };
    PlaceResolver places(realDatabase.toStdString());
    // Each name is resolved with the date 1 January 1980.
    const PlaceResolver::Answer answer = places.resolve(text.toStdString(), Date{1980, 1, 1});
    QVERIFY2(!places.error().failed(), describe(places.error()).c_str());
    QCOMPARE(answer.place ? QString::fromStdString(answer.place->code) : QString(), found);
    QCOMPARE(codes(answer.candidates), candidates);
    QStringList suggested = codes(answer.suggestions);
    // The resolver never suggests more than MaxSuggestions places.
    QVERIFY(answer.suggestions.size() <= PlaceResolver::MaxSuggestions);
    // Each expected suggestion must be present; others may be too. When none is expected, the list
    // must be empty.
    for (const QString& code : suggestions)
        QVERIFY2(suggested.contains(code), qPrintable(suggested.join(QLatin1Char(' '))));
    if (suggestions.isEmpty())
        QCOMPARE(suggested, QStringList());
}

QTEST_MAIN(PlacesDatabaseTest)
#include "PlacesDatabaseTest.moc"
