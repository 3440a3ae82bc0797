// Page 1: from a person's data to the fiscal code, through the birthplace
// search, "Calcola" and "Nuovo Calcolo", on the real window.

#include "CodFisc.h"
#include "DateBox.h"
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
    QCOMPARE(find<QComboBox>("cbsesso")->currentIndex(), -1);
    QCOMPARE(find<QComboBox>("cbsesso")->currentText(), QString());
    QCOMPARE(find<QComboBox>("cbsesso")->count(), 2);
    QCOMPARE(find<QComboBox>("cbsesso")->itemText(0), QStringLiteral("Maschile"));
    QCOMPARE(find<QComboBox>("cbsesso")->itemText(1), QStringLiteral("Femminile"));
    QVERIFY(find<DateBox>("DatePicker")->isEmpty());
    QCOMPARE(find<QComboBox>("luogonascita")->count(), 0);
    QCOMPARE(find<QLineEdit>("DBprovincia")->text(), QString());
    QCOMPARE(find<QLineEdit>("CODICEPROV")->text(), QString());
    QVERIFY(find<QLineEdit>("CODICEPROV")->isHidden());
    QCOMPARE(find<QLineEdit>("Codice")->text(), QString());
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

    find<QLineEdit>("Cognome")->setText(surname); // keyClicks cannot type "é"
    QTest::keyClicks(find<QLineEdit>("Nome"), firstName);
    QTest::keyClicks(find<DateBox>("DatePicker"), date);
    find<QComboBox>("cbsesso")->setCurrentIndex(find<QComboBox>("cbsesso")->findText(sex));

    if (!searchText.isEmpty()) {
        searchBirthplace(searchText);
        auto* list = find<QComboBox>("luogonascita");
        if (pickCode.isEmpty())
            list->hidePopup();
        else
            QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, pickCode)));
    }

    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("BtnCalcola");

    QCOMPARE(find<QLineEdit>("Codice")->text(), expected);
    QCOMPARE(MessageBox::shownCount(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(MessageBox::lastText(), message);
}

void CalculationPageTest::emptyDateAsksToCheckTheData()
{
    // A code from an earlier run must not survive a rejected date.
    enterRossiMario();
    searchBirthplace(QStringLiteral("Roma"));
    find<QComboBox>("luogonascita")->hidePopup();
    click("BtnCalcola");
    QCOMPARE(find<QLineEdit>("Codice")->text(), QStringLiteral("RSSMRA80A01H501U"));

    find<DateBox>("DatePicker")->clear();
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
        QCOMPARE(find<QLineEdit>("Codice")->text(), QStringLiteral("RSSMRA80A01H501U")); // not yet emptied
        box->buttons().constFirst()->click();
    });
    click("BtnCalcola");

    QCOMPARE(shownText, InvalidData);
    QCOMPARE(shownTitle, QStringLiteral("Tessiora"));
    QCOMPARE(buttonText, QStringLiteral("OK"));
    QCOMPARE(find<QLineEdit>("Codice")->text(), QString());
}

void CalculationPageTest::searchDropsTheListDown()
{
    auto* list = find<QComboBox>("luogonascita");
    searchBirthplace(QStringLiteral("San Teodoro"));
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(list->count(), 2);
    // Homonyms are told apart in the drop-down; the list itself shows the plain name.
    QVERIFY(test::pickFromList(list, 1));
    QCOMPARE(list->currentText(), QStringLiteral("San Teodoro"));
    QCOMPARE(find<QLineEdit>("DBprovincia")->text(), QStringLiteral("SS"));
    QCOMPARE(find<QLineEdit>("CODICEPROV")->text(), QStringLiteral("I329"));
}

void CalculationPageTest::nuovoCalcoloKeepsSexAndBirthplace()
{
    enterRossiMario();
    searchBirthplace(QStringLiteral("Milano"));
    QVERIFY(test::pickFromList(find<QComboBox>("luogonascita"), 0));
    click("BtnCalcola");
    QCOMPARE(find<QLineEdit>("Codice")->text(), QStringLiteral("RSSMRA80A01F205X"));

    find<QTabWidget>("cxPageControl1")->setCurrentIndex(2);
    click("dxBarLargeButton4");

    QCOMPARE(find<QTabWidget>("cxPageControl1")->currentIndex(), 0);
    for (const char* emptied : {"Nome", "Cognome", "Codice", "DatePicker", "DBprovincia"})
        QVERIFY2(find<QLineEdit>(emptied)->text().isEmpty(), emptied);
    QCOMPARE(find<QComboBox>("cbsesso")->currentText(), QStringLiteral("Maschile"));
    QCOMPARE(find<QLineEdit>("cxTextEdit1")->text(), QStringLiteral("Milano"));
    QCOMPARE(find<QComboBox>("luogonascita")->currentText(), QStringLiteral("Milano"));
    QCOMPARE(find<QLineEdit>("CODICEPROV")->text(), QStringLiteral("F205"));

    // The next person reuses them.
    find<QLineEdit>("Cognome")->setText(QStringLiteral("Verdi"));
    find<QLineEdit>("Nome")->setText(QStringLiteral("Giuseppe"));
    find<DateBox>("DatePicker")->setDate(QDate(1985, 8, 10));
    click("BtnCalcola");
    QCOMPARE(find<QLineEdit>("Codice")->text(), QStringLiteral("VRDGPP85M10F205V"));
}

void CalculationPageTest::cardTextsAreWhatTheUserSees()
{
    find<QLineEdit>("Cognome")->setText(QStringLiteral("Rossi"));
    find<QLineEdit>("Nome")->setText(QStringLiteral("Mario"));
    find<DateBox>("DatePicker")->setFocus();
    QTest::keyClicks(find<DateBox>("DatePicker"), QStringLiteral("1/1/1980"));
    find<QComboBox>("cbsesso")->setCurrentIndex(1);
    searchBirthplace(QStringLiteral("Roma"));
    QVERIFY(test::pickFromList(find<QComboBox>("luogonascita"), 0));
    click("BtnCalcola");

    const TTFormCodiceFiscale::CardTexts texts = m_window->cardTexts();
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
