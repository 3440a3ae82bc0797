// The places database as the build makes it: the real Data.prm, and the
// reading of the places text file it is made from.

#include "MunicipalityRegister.h"
#include "PlacesDatabaseBuilder.h"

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
    void searchAsAnItalianTypes_data();
    void searchAsAnItalianTypes();
    void readsQuotedFields();
    void rejectsMalformedText_data();
    void rejectsMalformedText();

private:
    QSqlDatabase m_db;
    QTemporaryDir m_dir;
};

void PlacesDatabaseTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY2(QFile::exists(realDatabase), qPrintable(realDatabase));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("real"));
    m_db.setDatabaseName(realDatabase);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(m_db.open());
}

void PlacesDatabaseTest::cleanupTestCase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("real"));
}

void PlacesDatabaseTest::countsOfEachKind_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("count");

    QTest::newRow("current municipalities") << QStringLiteral("Tipo = 'comune'") << 7896;
    QTest::newRow("suppressed municipalities") << QStringLiteral("Tipo = 'soppresso'") << 1945;
    QTest::newRow("foreign states") << QStringLiteral("Tipo = 'stato'") << 222;
    QTest::newRow("states outside province EE")
        << QStringLiteral("Tipo = 'stato' AND SiglaProv <> 'EE'") << 0;
    QTest::newRow("distinct cadastral codes")
        << QStringLiteral("ID IN (SELECT min(ID) FROM Comuni GROUP BY CodiceFiscale)") << 10063;
}

void PlacesDatabaseTest::countsOfEachKind()
{
    QFETCH(QString, condition);
    QFETCH(int, count);
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM Comuni WHERE ") + condition));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), count);
}

void PlacesDatabaseTest::everyCurrentMunicipalityIsComplete()
{
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT CodiceFiscale, Descrizione, CAP, SiglaProv, ISTAT, ElencoCAP "
                                      "FROM Comuni WHERE Tipo = 'comune'")));
    const QRegularExpression code(QStringLiteral("^[A-M]\\d{3}$"));
    const QRegularExpression province(QStringLiteral("^[A-Z]{2}$"));
    const QRegularExpression istat(QStringLiteral("^\\d{6}$"));
    const QRegularExpression cap(QStringLiteral("^\\d{5}(-\\d{5})?$"));
    const QRegularExpression mojibake(QStringLiteral("[ÃÂĂ\\x{FFFD}]"));
    int rows = 0;
    while (query.next()) {
        const QString row = QStringLiteral("%1 %2").arg(query.value(0).toString(), query.value(1).toString());
        QVERIFY2(code.match(query.value(0).toString()).hasMatch(), qPrintable(row));
        QVERIFY2(!query.value(1).toString().contains(mojibake), qPrintable(row));
        QVERIFY2(cap.match(query.value(2).toString()).hasMatch(), qPrintable(row));
        QVERIFY2(province.match(query.value(3).toString()).hasMatch() && query.value(3).toString() != u"EE",
                 qPrintable(row));
        QVERIFY2(istat.match(query.value(4).toString()).hasMatch(), qPrintable(row));
        const QStringList caps = query.value(5).toString().split(QLatin1Char(' '));
        const QString range = caps.size() > 1 ? caps.first() + QLatin1Char('-') + caps.last() : caps.first();
        QVERIFY2(query.value(2).toString() == range, qPrintable(row));
        ++rows;
    }
    QCOMPARE(rows, 7896);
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
    QTest::newRow("current province, not historical")
        << QStringLiteral("A512") << QStringLiteral("Aversa") << QStringLiteral("CE");
    QTest::newRow("accent repaired, current")
        << QStringLiteral("C294") << QStringLiteral("Châtillon") << QStringLiteral("AO");
    QTest::newRow("accent repaired, suppressed")
        << QStringLiteral("F298") << QStringLiteral("Mollières") << QStringLiteral("TO");
    QTest::newRow("made after 2020") << QStringLiteral("M437") << QStringLiteral("Setteville")
                                     << QStringLiteral("BL");
}

void PlacesDatabaseTest::knownPlaces()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, province);

    MunicipalityRegister places;
    places.ConfigureRegister(realDatabase);
    const MunicipalityRegister::Place found = places.LookupByCadastralCode(code);
    QCOMPARE(places.lastError(), QString());
    QCOMPARE(found.name, name);
    QCOMPARE(found.province, province);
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
}

void PlacesDatabaseTest::searchAsAnItalianTypes()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, cap);

    MunicipalityRegister places;
    places.ConfigureRegister(realDatabase);
    const QList<PlaceRow> rows = places.FindByName(text);
    QCOMPARE(places.lastError(), QString());
    const auto found =
        std::find_if(rows.cbegin(), rows.cend(), [&](const PlaceRow& row) { return row.name == name; });
    QVERIFY2(found != rows.cend(), qPrintable(name));
    QCOMPARE(found->cap, cap);
}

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
    QCOMPARE(builder.rows().size(), 2);
    QCOMPARE(builder.rows().at(0).name, QStringLiteral("Corea, Repubblica di"));
    QCOMPARE(builder.rows().at(0).validTo, QString());
    QCOMPARE(builder.rows().at(1).name, QStringLiteral("Il \"Paese\""));
    QCOMPARE(builder.rows().at(1).postalCodes, QStringLiteral("00100"));
}

void PlacesDatabaseTest::rejectsMalformedText_data()
{
    QTest::addColumn<QByteArray>("text");

    const QByteArray header =
        "ID,Descrizione,CodiceFiscale,CAP,SiglaProv,ISTAT,Tipo,ValidoDal,ValidoAl,ElencoCAP\n";
    QTest::newRow("wrong header") << QByteArray("Nome,Codice\nRoma,H501\n");
    QTest::newRow("missing field") << header + "1,Roma,H501,00118,RM,058091,comune,,\n";
    QTest::newRow("open quote") << header + "1,\"Roma,H501,00118,RM,058091,comune,,,00118\n";
    QTest::newRow("no ID") << header + "x,Roma,H501,00118,RM,058091,comune,,,00118\n";
}

void PlacesDatabaseTest::rejectsMalformedText()
{
    QFETCH(QByteArray, text);
    const QString csv = m_dir.filePath(QStringLiteral("malformed.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    PlacesDatabaseBuilder builder;
    QVERIFY(!builder.readCsv(csv));
    QVERIFY(!builder.lastError().isEmpty());
}

QTEST_MAIN(PlacesDatabaseTest)
#include "PlacesDatabaseTest.moc"
