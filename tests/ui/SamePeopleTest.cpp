// One table of people, shared with codfisc's tests: the window must give
// each of them the code the table says, as codfisc must.

#include "DateBox.h"
#include "MessageBox.h"
#include "PlacesFixture.h"
#include "WindowTestBase.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace tessiora;

class SamePeopleTest : public test::WindowTestBase
{
    Q_OBJECT

private slots:
    void sameCodeAsCodfisc_data();
    void sameCodeAsCodfisc();
};

void SamePeopleTest::sameCodeAsCodfisc_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("cadastralCode");
    QTest::addColumn<QString>("code");

    // Reads the shared people table: one person a line, six tab-separated fields, blank lines and
    // lines starting with # skipped.
    QFile table(QStringLiteral(PEOPLE_TABLE));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!table.atEnd()) {
        // chopped(1) drops the line's newline before splitting.
        const QString line = QString::fromUtf8(table.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 6);
        // Rows are named by surname and first name; any sex letter other than M becomes Femminile,
        // the word the sex list shows.
        QTest::newRow(qPrintable(fields[0] + QLatin1Char(' ') + fields[1]))
            << fields[0] << fields[1]
            << (fields[2] == QLatin1String("M") ? QStringLiteral("Maschile") : QStringLiteral("Femminile"))
            << QDate::fromString(fields[3], Qt::ISODate) << fields[4] << fields[5];
    }
}

void SamePeopleTest::sameCodeAsCodfisc()
{
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(QString, sex);
    QFETCH(QDate, birth);
    QFETCH(QString, cadastralCode);
    QFETCH(QString, code);

    QString placeName;
    // Looks up the birthplace's name in the fixture by cadastral code; with several matches the
    // last wins, and no match fails the row.
    for (const Place& row : test::PlacesFixture::rows()) {
        if (QString::fromStdString(row.code) == cadastralCode)
            placeName = QString::fromStdString(row.name);
    }
    QVERIFY2(!placeName.isEmpty(), "the window's places fixture lacks this birthplace");

    // Set directly: keyClicks cannot type accented letters.
    find<QLineEdit>("surnameEdit")->setText(surname);
    find<QLineEdit>("firstNameEdit")->setText(firstName);
    QTest::keyClicks(find<DateBox>("birthDateEdit"), birth.toString(QStringLiteral("dd/MM/yyyy")));
    // Sex is chosen by its text, which the data function mapped from M or F.
    find<QComboBox>("sexList")->setCurrentIndex(find<QComboBox>("sexList")->findText(sex));
    searchBirthplace(placeName);
    auto* list = find<QComboBox>("birthplaceList");
    // The search may list several places; the one with the table's cadastral code is picked.
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, cadastralCode)));

    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), code);
    // No message box at all: init's forgetShown reset the count, so any warning or error for this
    // person fails the row.
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(SamePeopleTest)
#include "SamePeopleTest.moc"
