// Page 1: from a person's data to the fiscal code, through the birthplace
// search, "Calcola" and "Nuovo Calcolo", on the real window.

#include "DateBox.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PlacesFixture.h"
#include "RibbonLargeButton.h"
#include "WindowTestBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tessiora;

namespace {

const QString InvalidData = QStringLiteral("Dati non validi.Controllare i dati.");
const QString ErrorText = QStringLiteral("ERRORE: Controllare i dati!");

} // namespace

class CalculationPageTest : public test::WindowTestBase
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void calcola_data();
    void calcola();
    void emptyDateAsksToCheckTheData();
    void searchDropsTheListDown();
    void nuovoCalcoloKeepsSexAndBirthplace();
    void cardTextsAreWhatTheUserSees();
};

void CalculationPageTest::startsEmpty()
{
    QCOMPARE(find<QComboBox>("sexList")->currentIndex(), -1);
    QCOMPARE(find<QComboBox>("sexList")->currentText(), QString());
    QCOMPARE(find<QComboBox>("sexList")->count(), 2);
    QCOMPARE(find<QComboBox>("sexList")->itemText(0), QStringLiteral("Maschile"));
    QCOMPARE(find<QComboBox>("sexList")->itemText(1), QStringLiteral("Femminile"));
    QVERIFY(find<DateBox>("birthDateEdit")->isEmpty());
    QCOMPARE(find<QComboBox>("birthplaceList")->count(), 0);
    QCOMPARE(find<QLineEdit>("birthplaceProvince")->text(), QString());
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), QString());
    QVERIFY(find<QLineEdit>("birthplaceCode")->isHidden());
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QString());
}

void CalculationPageTest::calcola_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("pickCode"); // cadastral code to pick from the list; empty: no pick
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString rossi = QStringLiteral("Rossi");
    const QString mario = QStringLiteral("Mario");
    const QString male = QStringLiteral("Maschile");
    const QString day = QStringLiteral("01/01/1980");
    const QString roma = QStringLiteral("Roma");
    const QString none;

    QTest::newRow("worked example") << rossi << mario << male << day << roma << QStringLiteral("H501")
                                    << QStringLiteral("RSSMRA80A01H501U") << none;
    QTest::newRow("no sex chosen counts as female")
        << rossi << mario << none << day << roma << QStringLiteral("H501")
        << QStringLiteral("RSSMRA80A41H501Y") << none;
    QTest::newRow("woman") << QStringLiteral("Bianchi") << QStringLiteral("Maria")
                           << QStringLiteral("Femminile") << QStringLiteral("05/12/1975")
                           << QStringLiteral("Milano") << QStringLiteral("F205")
                           << QStringLiteral("BNCMRA75T45F205K") << none;
    QTest::newRow("no birthplace searched")
        << rossi << mario << male << day << none << none << ErrorText << none;
    QTest::newRow("first row is current before any pick")
        << rossi << mario << male << day << QStringLiteral("Rom") << none
        << QStringLiteral("RSSMRA80A01H501U") << none;
    QTest::newRow("homonym from Messina")
        << rossi << mario << male << day << QStringLiteral("San Teodoro") << QStringLiteral("I328")
        << QStringLiteral("RSSMRA80A01I328K") << none;
    QTest::newRow("homonym from Sassari")
        << rossi << mario << male << day << QStringLiteral("San Teodoro") << QStringLiteral("I329")
        << QStringLiteral("RSSMRA80A01I329M") << none;
    QTest::newRow("foreign state") << rossi << mario << male << day << QStringLiteral("germ")
                                   << QStringLiteral("Z112") << QStringLiteral("RSSMRA80A01Z112F") << none;
    QTest::newRow("accented place found without its accent")
        << rossi << mario << male << day << QStringLiteral("forli") << QStringLiteral("D704")
        << QStringLiteral("RSSMRA80A01D704D") << none;
    QTest::newRow("date typed without leading zeros")
        << rossi << mario << male << QStringLiteral("1/1/1980") << roma << QStringLiteral("H501")
        << QStringLiteral("RSSMRA80A01H501U") << none;
    QTest::newRow("accented two-letter surname is two characters")
        << QStringLiteral("Lé") << mario << male << day << roma << QStringLiteral("H501")
        << QStringLiteral("LEXMRA80A01H501P") << none;
    QTest::newRow("letter outside Windows-1252 is another character")
        << QStringLiteral("Łu") << mario << male << day << roma << QStringLiteral("H501")
        << QStringLiteral("UXXMRA80A01H501U") << none;
    QTest::newRow("one-letter surname is too short")
        << QStringLiteral("R") << mario << male << day << roma << QStringLiteral("H501") << ErrorText << none;
    QTest::newRow("29 February 2000") << rossi << mario << male << QStringLiteral("29/02/2000") << roma
                                      << QStringLiteral("H501") << QStringLiteral("RSSMRA00B29H501Y") << none;
    QTest::newRow("29 February 1900 is no date") << rossi << mario << male << QStringLiteral("29/02/1900")
                                                 << roma << QStringLiteral("H501") << none << InvalidData;
    QTest::newRow("31 February is no date") << rossi << mario << male << QStringLiteral("31/02/1980") << roma
                                            << QStringLiteral("H501") << none << InvalidData;
    QTest::newRow("year in two digits is no date") << rossi << mario << male << QStringLiteral("01/01/80")
                                                   << roma << QStringLiteral("H501") << none << InvalidData;
}

void CalculationPageTest::calcola()
{
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(QString, sex);
    QFETCH(QString, date);
    QFETCH(QString, searchText);
    QFETCH(QString, pickCode);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    find<QLineEdit>("surnameEdit")->setText(surname); // keyClicks cannot type "é"
    QTest::keyClicks(find<QLineEdit>("firstNameEdit"), firstName);
    QTest::keyClicks(find<DateBox>("birthDateEdit"), date);
    find<QComboBox>("sexList")->setCurrentIndex(find<QComboBox>("sexList")->findText(sex));

    if (!searchText.isEmpty()) {
        searchBirthplace(searchText);
        auto* list = find<QComboBox>("birthplaceList");
        if (pickCode.isEmpty())
            list->hidePopup();
        else
            QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, pickCode)));
    }

    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("calculateButton");

    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), expected);
    QCOMPARE(MessageBox::shownCount(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(MessageBox::lastText(), message);
}

void CalculationPageTest::emptyDateAsksToCheckTheData()
{
    // A code from an earlier run must not survive a rejected date.
    enterRossiMario();
    searchBirthplace(QStringLiteral("Roma"));
    find<QComboBox>("birthplaceList")->hidePopup();
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("RSSMRA80A01H501U"));

    find<DateBox>("birthDateEdit")->clear();
    QString shownText;
    QString shownTitle;
    QString buttonText;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        QCOMPARE(box->buttons().size(), 1);
        buttonText = box->buttons().constFirst()->text();
        QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(),
                 QStringLiteral("RSSMRA80A01H501U")); // not yet emptied
        box->buttons().constFirst()->click();
    });
    click("calculateButton");

    QCOMPARE(shownText, InvalidData);
    QCOMPARE(shownTitle, QStringLiteral("Tessiora"));
    QCOMPARE(buttonText, QStringLiteral("OK"));
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QString());
}

void CalculationPageTest::searchDropsTheListDown()
{
    auto* list = find<QComboBox>("birthplaceList");
    searchBirthplace(QStringLiteral("San Teodoro"));
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(list->count(), 2);
    // Homonyms are told apart in the drop-down; the list itself shows the plain name.
    QVERIFY(test::pickFromList(list, 1));
    QCOMPARE(list->currentText(), QStringLiteral("San Teodoro"));
    QCOMPARE(find<QLineEdit>("birthplaceProvince")->text(), QStringLiteral("SS"));
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), QStringLiteral("I329"));
}

void CalculationPageTest::nuovoCalcoloKeepsSexAndBirthplace()
{
    enterRossiMario();
    searchBirthplace(QStringLiteral("Milano"));
    QVERIFY(test::pickFromList(find<QComboBox>("birthplaceList"), 0));
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("RSSMRA80A01F205X"));

    find<QTabWidget>("pages")->setCurrentIndex(2);
    trigger("actionNewCalculation");

    QCOMPARE(find<QTabWidget>("pages")->currentIndex(), 0);
    for (const char* emptied :
         {"firstNameEdit", "surnameEdit", "fiscalCodeResult", "birthDateEdit", "birthplaceProvince"})
        QVERIFY2(find<QLineEdit>(emptied)->text().isEmpty(), emptied);
    QCOMPARE(find<QComboBox>("sexList")->currentText(), QStringLiteral("Maschile"));
    QCOMPARE(find<QLineEdit>("birthplaceSearchEdit")->text(), QStringLiteral("Milano"));
    QCOMPARE(find<QComboBox>("birthplaceList")->currentText(), QStringLiteral("Milano"));
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), QStringLiteral("F205"));

    // The next person reuses them.
    find<QLineEdit>("surnameEdit")->setText(QStringLiteral("Verdi"));
    find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Giuseppe"));
    find<DateBox>("birthDateEdit")->setDate(QDate(1985, 8, 10));
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("VRDGPP85M10F205V"));
}

void CalculationPageTest::cardTextsAreWhatTheUserSees()
{
    find<QLineEdit>("surnameEdit")->setText(QStringLiteral("Rossi"));
    find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Mario"));
    find<DateBox>("birthDateEdit")->setFocus();
    QTest::keyClicks(find<DateBox>("birthDateEdit"), QStringLiteral("1/1/1980"));
    find<QComboBox>("sexList")->setCurrentIndex(1);
    searchBirthplace(QStringLiteral("Roma"));
    QVERIFY(test::pickFromList(find<QComboBox>("birthplaceList"), 0));
    click("calculateButton");

    const MainWindow::CardTexts texts = m_window->cardTexts();
    QCOMPARE(texts.code, QStringLiteral("RSSMRA80A41H501Y"));
    QCOMPARE(texts.surname, QStringLiteral("Rossi"));
    QCOMPARE(texts.firstName, QStringLiteral("Mario"));
    QCOMPARE(texts.birthplace, QStringLiteral("Roma"));
    QCOMPARE(texts.province, QStringLiteral("RM"));
    QCOMPARE(texts.birthDate, QStringLiteral("01/01/1980"));
    QCOMPARE(texts.sex, QStringLiteral("Femminile"));
}

QTEST_MAIN(CalculationPageTest)
#include "CalculationPageTest.moc"
