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

// InvalidData and MissingSex are message box texts; ErrorText is what fiscalCodeResult shows in
// place of a code.
const QString InvalidData = QStringLiteral("Dati non validi.Controllare i dati.");
const QString ErrorText = QStringLiteral("ERRORE: Controllare i dati!");
const QString MissingSex = QStringLiteral("Indicare il sesso.");
// The code for Rossi Mario, male, born 01/01/1980 in Roma (H501), which most rows below start
// from.
const QString RossiFromRoma = QStringLiteral("RSSMRA80A01H501U");

} // namespace

// QTest runs each private slot as a test on the window WindowTestBase provides; each slot named
// x_data fills the rows that slot x is run once for.
class CalculationPageTest : public test::WindowTestBase
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void calcola_data();
    void calcola();
    void emptyDateAsksToCheckTheData();
    void birthplaceIsWhatPageOneShows_data();
    void birthplaceIsWhatPageOneShows();
    void codeBelongsToTheDataOnScreen_data();
    void codeBelongsToTheDataOnScreen();
    void birthplaceValidOnTheBirthDate_data();
    void birthplaceValidOnTheBirthDate();
    void birthplaceDatesInTheRealArchive_data();
    void birthplaceDatesInTheRealArchive();
    void searchDropsTheListDown();
    void missingDatabaseLeavesNoBirthplace();
    void nuovoCalcoloKeepsSexAndBirthplace();
    void cardTextsAreWhatTheUserSees();
    void enterCalculatesOnceTheDataAreComplete_data();
    void enterCalculatesOnceTheDataAreComplete();
    void searchLeavesTheNextClickToCalcola();
};

// Nothing chosen at start: the sex list holds both choices but no current one, and the hidden
// cadastral code field stays hidden.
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

// Each row gives the data typed, the search text and the pick, the text expected in
// fiscalCodeResult and the one message expected, if any.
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
    // Without a sex the result stays empty and only the sex message appears.
    QTest::newRow("no sex chosen gives no code")
        << rossi << mario << none << day << roma << QStringLiteral("H501") << none << MissingSex;
    // With both date and sex missing the message is about the data, so the date is checked before
    // the sex.
    QTest::newRow("empty date is asked for before the sex")
        << rossi << mario << none << QString() << roma << QStringLiteral("H501") << none << InvalidData;
    QTest::newRow("woman") << QStringLiteral("Bianchi") << QStringLiteral("Maria")
                           << QStringLiteral("Femminile") << QStringLiteral("05/12/1975")
                           << QStringLiteral("Milano") << QStringLiteral("F205")
                           << QStringLiteral("BNCMRA75T45F205K") << none;
    // No search means no place: the result field shows the error text, with no message box.
    QTest::newRow("no birthplace searched")
        << rossi << mario << male << day << none << none << ErrorText << none;
    // Escape closes the list without choosing among the places "Rom" finds.
    QTest::newRow("search closed without a pick gives no code")
        << rossi << mario << male << day << QStringLiteral("Rom") << none << ErrorText << none;
    // A search that finds one place makes it current with no pick.
    QTest::newRow("the one place found is picked by itself")
        << rossi << mario << male << day << QStringLiteral("Milano") << none
        << QStringLiteral("RSSMRA80A01F205X") << none;
    // The two San Teodoro are told apart only by their cadastral codes, I328 and I329, which end
    // up in the code.
    QTest::newRow("homonym from Messina")
        << rossi << mario << male << day << QStringLiteral("San Teodoro") << QStringLiteral("I328")
        << QStringLiteral("RSSMRA80A01I328K") << none;
    QTest::newRow("homonym from Gallura")
        << rossi << mario << male << day << QStringLiteral("San Teodoro") << QStringLiteral("I329")
        << QStringLiteral("RSSMRA80A01I329M") << none;
    // The old province in brackets narrows the search to I329 alone, so nothing needs picking.
    QTest::newRow("homonym by the province it had before")
        << rossi << mario << male << day << QStringLiteral("San Teodoro (SS)") << none
        << QStringLiteral("RSSMRA80A01I329M") << none;
    // A part of the name is enough, and foreign states are found like towns.
    QTest::newRow("foreign state") << rossi << mario << male << day << QStringLiteral("germ")
                                   << QStringLiteral("Z112") << QStringLiteral("RSSMRA80A01Z112F") << none;
    QTest::newRow("accented place found without its accent")
        << rossi << mario << male << day << QStringLiteral("forli") << QStringLiteral("D704")
        << QStringLiteral("RSSMRA80A01D704D") << none;
    // The three typed forms 1/1/1980, 01011980 and 1.1.1980 must all give the same code as
    // 01/01/1980.
    QTest::newRow("date typed without leading zeros")
        << rossi << mario << male << QStringLiteral("1/1/1980") << roma << QStringLiteral("H501")
        << QStringLiteral("RSSMRA80A01H501U") << none;
    QTest::newRow("date typed as digits alone") << rossi << mario << male << QStringLiteral("01011980")
                                                << roma << QStringLiteral("H501") << RossiFromRoma << none;
    QTest::newRow("date typed with dots") << rossi << mario << male << QStringLiteral("1.1.1980") << roma
                                          << QStringLiteral("H501") << RossiFromRoma << none;
    // "é" counts as one letter, E, so the surname has two letters and an X fills the third place:
    // LEX.
    QTest::newRow("accented two-letter surname is two characters")
        << QStringLiteral("Lé") << mario << male << day << roma << QStringLiteral("H501")
        << QStringLiteral("LEXMRA80A01H501P") << none;
    QTest::newRow("letter with a stroke counts as its base letter")
        << QStringLiteral("Łu") << mario << male << day << roma << QStringLiteral("H501")
        << QStringLiteral("LUXMRA80A01H501F") << none;
    // One letter is padded with two X: RXX.
    QTest::newRow("one-letter surname padded with X")
        << QStringLiteral("R") << mario << male << day << roma << QStringLiteral("H501")
        << QStringLiteral("RXXMRA80A01H501M") << none;
    // An empty surname gives the error text but no message.
    QTest::newRow("empty surname gives the error text alone")
        << QString() << mario << male << day << roma << QStringLiteral("H501") << ErrorText << none;
    // 2000 is a leap year, being divisible by 400; 1900 is divisible by 100 but not 400, so
    // 29/02/1900 is no date.
    QTest::newRow("29 February 2000") << rossi << mario << male << QStringLiteral("29/02/2000") << roma
                                      << QStringLiteral("H501") << QStringLiteral("RSSMRA00B29H501Y") << none;
    QTest::newRow("29 February 1900 is no date") << rossi << mario << male << QStringLiteral("29/02/1900")
                                                 << roma << QStringLiteral("H501") << none << InvalidData;
    QTest::newRow("31 February is no date") << rossi << mario << male << QStringLiteral("31/02/1980") << roma
                                            << QStringLiteral("H501") << none << InvalidData;
    QTest::newRow("surname without letters gives no code and says why")
        << QStringLiteral("123") << mario << male << day << roma << QStringLiteral("H501") << ErrorText
        << QStringLiteral("Il cognome non contiene lettere.");
    // Tomorrow is worked out at run time, so the date is in the future whenever the test runs.
    QTest::newRow("born tomorrow gives no code and says why")
        << rossi << mario << male << QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"))
        << roma << QStringLiteral("H501") << ErrorText << QStringLiteral("Data di nascita nel futuro.");
    // A two-digit year is refused rather than read as a century.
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
    // keyClicks types the date as a user would, so the DateBox parses the text itself.
    QTest::keyClicks(find<DateBox>("birthDateEdit"), date);
    // For rows without a sex, findText of an empty text finds no item and gives -1, which leaves
    // no sex chosen.
    find<QComboBox>("sexList")->setCurrentIndex(find<QComboBox>("sexList")->findText(sex));

    // An empty searchText means no search at all, and no pick.
    if (!searchText.isEmpty()) {
        searchBirthplace(searchText);
        auto* list = find<QComboBox>("birthplaceList");
        if (pickCode.isEmpty())
            QVERIFY(test::closeWithEscape(list));
        else
            QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, pickCode)));
    }

    // Answers in advance, with OK, the one message Calcola may show.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("calculateButton");

    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), expected);
    // Exactly one message when one is expected, none otherwise.
    QCOMPARE(MessageBox::shownCount(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(MessageBox::lastText(), message);
}

void CalculationPageTest::emptyDateAsksToCheckTheData()
{
    enterRossiMario();
    searchBirthplace(QStringLiteral("Roma"));
    auto* list = find<QComboBox>("birthplaceList");
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, QStringLiteral("H501"))));
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), RossiFromRoma);

    // The date is cleared after a code was computed from it.
    find<DateBox>("birthDateEdit")->clear();
    QString shownText;
    QString shownTitle;
    QString buttonText;
    QString codeMeanwhile;
    // No answer is set in advance, so the real message box opens and click blocks in its event
    // loop; a zero-delay timer runs inside that loop, reads the box and the result field, then
    // presses the box's only button so click can return.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        QCOMPARE(box->buttons().size(), 1);
        buttonText = box->buttons().constFirst()->text();
        codeMeanwhile = find<QLineEdit>("fiscalCodeResult")->text();
        box->buttons().constFirst()->click();
    });
    click("calculateButton");

    // The empty date gives the InvalidData text, under the application's title, with a single OK
    // button.
    QCOMPARE(shownText, InvalidData);
    QCOMPARE(shownTitle, QStringLiteral("Tessiora"));
    QCOMPARE(buttonText, QStringLiteral("OK"));
    // The old code went with the date it was computed from.
    QCOMPARE(codeMeanwhile, QString());
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QString());
}

// Each row runs searches and picks on page 1 (birthplaceList) and page 2 (postalPlaceList) and
// checks only page 1's outcome.
void CalculationPageTest::birthplaceIsWhatPageOneShows_data()
{
    // Each step: "<page> cerca: <text>", "<page> scegli: <cadastral code>" or "<page> esc".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown"); // what page 1's list shows
    QTest::addColumn<QString>("code");  // what "Calcola" gives

    const QString searchRoma = QStringLiteral("1 cerca: roma");
    const QString pickRoma = QStringLiteral("1 scegli: H501");
    const QString roma = QStringLiteral("Roma");
    // Page 2's search and pick of another place do not change page 1's Roma.
    QTest::newRow("page 2 search and pick leave page 1 alone")
        << QStringList{searchRoma, pickRoma, QStringLiteral("2 cerca: ro"), QStringLiteral("2 scegli: H509")}
        << roma << RossiFromRoma;
    QTest::newRow("page 2 search without page 1's place")
        << QStringList{searchRoma, pickRoma, QStringLiteral("2 cerca: milano")} << roma << RossiFromRoma;
    // Searching roma again on page 1 finds Roma, so Escape keeps it current.
    QTest::newRow("page 1 search closed with Escape keeps the pick it finds")
        << QStringList{searchRoma,
                       pickRoma,
                       QStringLiteral("2 cerca: ro"),
                       QStringLiteral("2 scegli: H509"),
                       searchRoma,
                       QStringLiteral("1 esc")}
        << roma << RossiFromRoma;
    QTest::newRow("search closed with Escape, nothing picked")
        << QStringList{searchRoma, QStringLiteral("1 esc")} << QString() << ErrorText;
    // "teodoro" does not find Roma, so the pick is dropped and Escape leaves nothing shown.
    QTest::newRow("a new search that drops the pick")
        << QStringList{searchRoma, pickRoma, QStringLiteral("1 cerca: teodoro"), QStringLiteral("1 esc")}
        << QString() << ErrorText;
    // A later search whose results include H501 brings the dropped pick back.
    QTest::newRow("the pick comes back with a search that finds it")
        << QStringList{searchRoma,
                       pickRoma,
                       QStringLiteral("1 cerca: teodoro"),
                       QStringLiteral("1 esc"),
                       QStringLiteral("1 cerca: rom"),
                       QStringLiteral("1 esc")}
        << roma << RossiFromRoma;
    // Page 1 keeps I328 although page 2 picks I329, and the code carries I328.
    QTest::newRow("homonyms: each page keeps its own")
        << QStringList{QStringLiteral("1 cerca: teodoro"), QStringLiteral("1 scegli: I328"),
                       QStringLiteral("2 cerca: teodoro"), QStringLiteral("2 scegli: I329")}
        << QStringLiteral("San Teodoro") << QStringLiteral("RSSMRA80A01I328K");
    // "forli" finds one place, shown with its accent.
    QTest::newRow("one place found on page 1")
        << QStringList{QStringLiteral("1 cerca: forli"), QStringLiteral("1 esc")} << QStringLiteral("Forlì")
        << QStringLiteral("RSSMRA80A01D704D");
}

void CalculationPageTest::birthplaceIsWhatPageOneShows()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, code);

    enterRossiMario();
    auto* birthplaces = find<QComboBox>("birthplaceList");
    auto* postalPlaces = find<QComboBox>("postalPlaceList");
    for (const QString& step : steps) {
        // The first character picks the page; the text after ": " is the search text or the
        // cadastral code, and is unused for the Escape step.
        const bool pageOne = step.startsWith(QLatin1Char('1'));
        QComboBox* list = pageOne ? birthplaces : postalPlaces;
        const QString argument = step.section(QStringLiteral(": "), 1);
        if (step.contains(QLatin1String("cerca"))) {
            // Each page's search field and button belong to that page, which is made current
            // first.
            pages()->setCurrentIndex(pageOne ? 0 : 1);
            find<QLineEdit>(pageOne ? "birthplaceSearchEdit" : "postalSearchEdit")->setText(argument);
            click(pageOne ? "birthplaceSearchButton" : "postalSearchButton");
        } else if (step.contains(QLatin1String("scegli"))) {
            QVERIFY2(test::pickFromList(list, test::rowOfCadastralCode(list, argument)), qPrintable(step));
        } else {
            QVERIFY2(test::closeWithEscape(list), qPrintable(step));
        }
    }

    // Page 1 is made current again before its list is read and Calcola clicked.
    pages()->setCurrentIndex(0);
    QCOMPARE(birthplaces->currentText(), shown);
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), code);
    // Prov. and the hidden code are those of the place shown, or blank.
    const bool placeShown = !shown.isEmpty();
    QCOMPARE(find<QLineEdit>("birthplaceProvince")->text().isEmpty(), !placeShown);
    // For a shown place the hidden code is the cadastral part of the fiscal code:
    // "RSSMRA80A01H501U".mid(11, 4) is "H501".
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), placeShown ? code.mid(11, 4) : QString());
    QCOMPARE(MessageBox::shownCount(), 0);
}

// Each change after a code was computed: either the code is cleared or, for changes that leave
// page 1's data as they were, it stays.
void CalculationPageTest::codeBelongsToTheDataOnScreen_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("codeStays");

    QTest::newRow("surname typed into") << QStringLiteral("cognome") << false;
    QTest::newRow("first name") << QStringLiteral("nome") << false;
    QTest::newRow("date") << QStringLiteral("data") << false;
    QTest::newRow("date emptied") << QStringLiteral("data vuota") << false;
    QTest::newRow("sex") << QStringLiteral("sesso") << false;
    QTest::newRow("another birthplace picked") << QStringLiteral("luogo") << false;
    QTest::newRow("birthplace dropped by a search") << QStringLiteral("ricerca senza il luogo") << false;
    // "rom" still finds Roma, so the pick and the code stay.
    QTest::newRow("search that keeps the birthplace") << QStringLiteral("ricerca con il luogo") << true;
    // A search on page 2 changes nothing on page 1.
    QTest::newRow("search on page 2") << QStringLiteral("ricerca cap") << true;
}

void CalculationPageTest::codeBelongsToTheDataOnScreen()
{
    QFETCH(QString, change);
    QFETCH(bool, codeStays);

    enterRossiMario();
    searchBirthplace(QStringLiteral("Roma"));
    auto* list = find<QComboBox>("birthplaceList");
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, QStringLiteral("H501"))));
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), RossiFromRoma);

    if (change == QLatin1String("cognome")) {
        // A single key typed is enough to clear the code.
        QTest::keyClick(find<QLineEdit>("surnameEdit"), Qt::Key_A);
    } else if (change == QLatin1String("nome")) {
        find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Giulia"));
    } else if (change == QLatin1String("data")) {
        find<DateBox>("birthDateEdit")->setDate(QDate(1980, 1, 2));
    } else if (change == QLatin1String("data vuota")) {
        find<DateBox>("birthDateEdit")->clear();
    } else if (change == QLatin1String("sesso")) {
        // Index 1 is Femminile, as startsEmpty shows.
        find<QComboBox>("sexList")->setCurrentIndex(1);
    } else if (change == QLatin1String("luogo")) {
        // Another search for Roma followed by a different place, H509.
        searchBirthplace(QStringLiteral("Roma"));
        QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, QStringLiteral("H509"))));
    } else if (change == QLatin1String("ricerca senza il luogo")) {
        searchBirthplace(QStringLiteral("teodoro"));
        QVERIFY(test::closeWithEscape(list));
    } else if (change == QLatin1String("ricerca con il luogo")) {
        searchBirthplace(QStringLiteral("rom"));
        QVERIFY(test::closeWithEscape(list));
    } else if (change == QLatin1String("ricerca cap")) {
        pages()->setCurrentIndex(1);
        find<QLineEdit>("postalSearchEdit")->setText(QStringLiteral("milano"));
        click("postalSearchButton");
        QVERIFY(test::closeWithEscape(find<QComboBox>("postalPlaceList")));
    }
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), codeStays ? RossiFromRoma : QString());
}

// A place's dates of existence against the birth date: the code is always shown, with a warning
// when the birth falls outside them.
void CalculationPageTest::birthplaceValidOnTheBirthDate_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("warning"); // empty: none

    const QString suppressed = QStringLiteral(
        "Borgofranco Sul Po (MN) è stato soppresso il 01/01/2019: per chi è nato da quel "
        "giorno in poi il luogo di nascita è il comune che lo ha sostituito. Controllare il luogo di "
        "nascita.");
    // Suppressed on 01/01/2019: births from that day on warn, so the day itself warns and
    // 31/12/2018 does not.
    QTest::newRow("suppressed before the birth") << QStringLiteral("borgofranco") << QDate(2020, 5, 1)
                                                 << QStringLiteral("RSSMRA20E01B013E") << suppressed;
    QTest::newRow("born on the day it was suppressed") << QStringLiteral("borgofranco") << QDate(2019, 1, 1)
                                                       << QStringLiteral("RSSMRA19A01B013A") << suppressed;
    QTest::newRow("born on its last day") << QStringLiteral("borgofranco") << QDate(2018, 12, 31)
                                          << QStringLiteral("RSSMRA18T31B013P") << QString();
    // Roma exists from 11/09/1884, so a birth in 1880 warns; the year keeps two digits, so 1880
    // gives the same code as 1980.
    QTest::newRow("born before the place existed")
        << QStringLiteral("Roma") << QDate(1880, 1, 1) << QStringLiteral("RSSMRA80A01H501U")
        << QStringLiteral("Roma (RM) esiste dal 11/09/1884: per chi è nato prima di quel giorno il luogo di "
                          "nascita è quello di allora. Controllare il luogo di nascita.");
    QTest::newRow("foreign state in being")
        << QStringLiteral("germ") << QDate(1980, 1, 1) << QStringLiteral("RSSMRA80A01Z112F") << QString();
    QTest::newRow("foreign state that ceased")
        << QStringLiteral("jugoslavia") << QDate(2000, 1, 1) << QStringLiteral("RSSMRA00A01Z118B")
        << QStringLiteral(
               "Jugoslavia (estero) è cessato il 27/04/1992: per chi è nato da quel giorno in poi "
               "il luogo di nascita è lo stato che lo ha sostituito. Controllare il luogo di nascita.");
    // A record without dates never warns, even for 1800, whose year shows as 00.
    QTest::newRow("record without dates")
        << QStringLiteral("francia") << QDate(1800, 1, 1) << QStringLiteral("RSSMRA00A01Z110J") << QString();
}

void CalculationPageTest::birthplaceValidOnTheBirthDate()
{
    QFETCH(QString, search);
    QFETCH(QDate, birth);
    QFETCH(QString, code);
    QFETCH(QString, warning);

    enterRossiMario();
    find<DateBox>("birthDateEdit")->setDate(birth);
    searchBirthplace(search);
    auto* list = find<QComboBox>("birthplaceList");
    // Several places found leave nothing current and H501 is picked; one place found is already
    // current and Escape closes the list.
    if (list->currentIndex() < 0)
        QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, QStringLiteral("H501"))));
    else
        QVERIFY(test::closeWithEscape(list));

    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("calculateButton");
    // The code is shown all the same: old records' dates can be coarse.
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), code);
    QCOMPARE(MessageBox::shownCount(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(MessageBox::lastText(), warning);
        // A date outside the place's life is a warning, not an error.
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    }
}

// Rows checked against the installed archive rather than the fixture's, so they depend on its
// contents.
void CalculationPageTest::birthplaceDatesInTheRealArchive_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("warning"); // empty: none

    // Born after the fusion that created M439: no warning.
    QTest::newRow("fusion of 2026") << QStringLiteral("Castegnero Nanto") << QStringLiteral("M439")
                                    << QDate(2026, 3, 1) << QStringLiteral("RSSMRA26C01M439P") << QString();
    // Nanto was suppressed on 21/02/2026 and the birth is on 01/03/2026, after it.
    QTest::newRow("merged into it before the birth")
        << QStringLiteral("Nanto") << QStringLiteral("F838") << QDate(2026, 3, 1)
        << QStringLiteral("RSSMRA26C01F838Q")
        << QStringLiteral(
               "Nanto (VI) è stato soppresso il 21/02/2026: per chi è nato da quel giorno in poi il luogo di "
               "nascita è il comune che lo ha sostituito. Controllare il luogo di nascita.");
    QTest::newRow("old code, born while it was in use")
        << QStringLiteral("Lonato") << QStringLiteral("E667") << QDate(1980, 1, 1)
        << QStringLiteral("RSSMRA80A01E667Q") << QString();
    // The same old code E667, with a birth after it was replaced in 2007, warns.
    QTest::newRow("old code, born after it was replaced")
        << QStringLiteral("Lonato") << QStringLiteral("E667") << QDate(2010, 1, 1)
        << QStringLiteral("RSSMRA10A01E667X")
        << QStringLiteral("Lonato (BS) è stato soppresso il 02/11/2007: per chi è nato da quel giorno in poi "
                          "il luogo di "
                          "nascita è il comune che lo ha sostituito. Controllare il luogo di nascita.");
    // Z258 exists from 26/12/1991; a birth in 1990 comes before it.
    QTest::newRow("state of the second series, before it existed")
        << QStringLiteral("Turkmenistan") << QStringLiteral("Z258") << QDate(1990, 9, 10)
        << QStringLiteral("RSSMRA90P10Z258I")
        << QStringLiteral(
               "Turkmenistan (estero) esiste dal 26/12/1991: per chi è nato prima di quel giorno il "
               "luogo di nascita è quello di allora. Controllare il luogo di nascita.");
    QTest::newRow("by the province it had before")
        << QStringLiteral("Olbia (SS)") << QStringLiteral("G015") << QDate(1980, 1, 1)
        << QStringLiteral("RSSMRA80A01G015V") << QString();
}

void CalculationPageTest::birthplaceDatesInTheRealArchive()
{
    QFETCH(QString, search);
    QFETCH(QString, pick);
    QFETCH(QDate, birth);
    QFETCH(QString, code);
    QFETCH(QString, warning);

    // Opens the window on the real archive instead of the fixture's.
    openWindow(QStringLiteral(TESSIORA_DATA_PRM));
    enterRossiMario();
    find<DateBox>("birthDateEdit")->setDate(birth);
    searchBirthplace(search);
    auto* list = find<QComboBox>("birthplaceList");
    // A single place found is already current; otherwise the row's code is picked.
    if (list->count() == 1)
        QVERIFY(test::closeWithEscape(list));
    else
        QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, pick)));
    // The hidden field must hold the picked code before calculating.
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), pick);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), code);
    QCOMPARE(MessageBox::shownCount(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QCOMPARE(MessageBox::lastText(), warning);
}

void CalculationPageTest::searchDropsTheListDown()
{
    auto* list = find<QComboBox>("birthplaceList");
    searchBirthplace(QStringLiteral("San Teodoro"));
    // QTRY polls until the drop-down is shown, since it opens through events after the search.
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(list->count(), 2);
    // Homonyms are told apart in the drop-down; the list itself shows the plain name.
    QVERIFY(test::pickFromList(list, 1));
    QCOMPARE(list->currentText(), QStringLiteral("San Teodoro"));
    // The old province SS found I329 earlier; the province shown now is OT.
    QCOMPARE(find<QLineEdit>("birthplaceProvince")->text(), QStringLiteral("OT"));
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), QStringLiteral("I329"));
}

void CalculationPageTest::missingDatabaseLeavesNoBirthplace()
{
    // A window whose archive path leads nowhere.
    openWindow(m_places->missingDatabasePath());
    enterRossiMario();
    // The search shows a message; answering it ahead lets searchBirthplace return.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    searchBirthplace(QStringLiteral("Roma"));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("Archivio dei comuni non trovato")),
             qPrintable(MessageBox::lastText()));
    auto* list = find<QComboBox>("birthplaceList");
    QCOMPARE(list->count(), 0);
    // The list neither gets rows nor opens.
    QVERIFY(!list->view()->isVisible());
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), ErrorText);
}

void CalculationPageTest::nuovoCalcoloKeepsSexAndBirthplace()
{
    enterRossiMario();
    searchBirthplace(QStringLiteral("Milano"));
    QVERIFY(test::pickFromList(find<QComboBox>("birthplaceList"), 0));
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("RSSMRA80A01F205X"));

    // Leaving page 1 first shows that the action brings it back.
    find<QTabWidget>("pages")->setCurrentIndex(2);
    trigger("actionNewCalculation");

    QCOMPARE(find<QTabWidget>("pages")->currentIndex(), 0);
    for (const char* emptied : {"firstNameEdit", "surnameEdit", "fiscalCodeResult", "birthDateEdit"})
        QVERIFY2(find<QLineEdit>(emptied)->text().isEmpty(), emptied);
    // The birthplace stays, and Prov. with it.
    QCOMPARE(find<QLineEdit>("birthplaceProvince")->text(), QStringLiteral("MI"));
    // Sex and birthplace, search text included, are kept for the next person.
    QCOMPARE(find<QComboBox>("sexList")->currentText(), QStringLiteral("Maschile"));
    QCOMPARE(find<QLineEdit>("birthplaceSearchEdit")->text(), QStringLiteral("Milano"));
    QCOMPARE(find<QComboBox>("birthplaceList")->currentText(), QStringLiteral("Milano"));
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), QStringLiteral("F205"));

    // The next person reuses them.
    find<QLineEdit>("surnameEdit")->setText(QStringLiteral("Verdi"));
    find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Giuseppe"));
    // Only surname, first name and date are given; sex and place come from before.
    find<DateBox>("birthDateEdit")->setDate(QDate(1985, 8, 10));
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("VRDGPP85M10F205V"));
}

void CalculationPageTest::cardTextsAreWhatTheUserSees()
{
    find<QLineEdit>("surnameEdit")->setText(QStringLiteral("Rossi"));
    find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Mario"));
    // The date is typed with focus in the box, as a user would.
    find<DateBox>("birthDateEdit")->setFocus();
    QTest::keyClicks(find<DateBox>("birthDateEdit"), QStringLiteral("1/1/1980"));
    // Index 1 is Femminile.
    find<QComboBox>("sexList")->setCurrentIndex(1);
    searchBirthplace(QStringLiteral("Roma"));
    QVERIFY(test::pickFromList(find<QComboBox>("birthplaceList"), 0));
    click("calculateButton");

    const MainWindow::CardTexts texts = m_window->cardTexts();
    // The only changes from RossiFromRoma are the day, 41 instead of 01 (01 + 40 for a woman), and
    // the last character.
    QCOMPARE(texts.code, QStringLiteral("RSSMRA80A41H501Y"));
    QCOMPARE(texts.surname, QStringLiteral("Rossi"));
    QCOMPARE(texts.firstName, QStringLiteral("Mario"));
    QCOMPARE(texts.birthplace, QStringLiteral("Roma"));
    QCOMPARE(texts.province, QStringLiteral("RM"));
    // The date typed as 1/1/1980 appears as 01/01/1980.
    QCOMPARE(texts.birthDate, QStringLiteral("01/01/1980"));
    QCOMPARE(texts.sex, QStringLiteral("Femminile"));
}

// QTEST_MAIN needs only the class declared above; the slots defined after it still run.
QTEST_MAIN(CalculationPageTest)
void CalculationPageTest::enterCalculatesOnceTheDataAreComplete_data()
{
    QTest::addColumn<QString>("focus");      // where Enter is pressed
    QTest::addColumn<QString>("leaveOut");   // a datum not given
    QTest::addColumn<QString>("expected");   // the code shown after Enter
    QTest::addColumn<QString>("focusAfter"); // where the cursor is then
    QTest::addColumn<int>("birthplaceRows"); // rows of the list after Enter

    // With all data given, Enter in any of these fields calculates and leaves the cursor where it
    // was.
    QTest::newRow("in the surname") << "surnameEdit"
                                    << "" << RossiFromRoma << "surnameEdit" << 2;
    QTest::newRow("in the first name") << "firstNameEdit"
                                       << "" << RossiFromRoma << "firstNameEdit" << 2;
    QTest::newRow("in the date") << "birthDateEdit"
                                 << "" << RossiFromRoma << "birthDateEdit" << 2;
    QTest::newRow("on the sex") << "sexList"
                                << "" << RossiFromRoma << "sexList" << 2;
    QTest::newRow("on the birthplace") << "birthplaceList"
                                       << "" << RossiFromRoma << "birthplaceList" << 2;
    QTest::newRow("on Calcola") << "calculateButton"
                                << "" << RossiFromRoma << "calculateButton" << 2;
    // Incomplete data: no message box, the cursor goes where data are missing.
    QTest::newRow("no surname") << "firstNameEdit"
                                << "surnameEdit"
                                << ""
                                << "surnameEdit" << 2;
    QTest::newRow("no date") << "surnameEdit"
                             << "birthDateEdit"
                             << ""
                             << "birthDateEdit" << 2;
    QTest::newRow("no sex") << "surnameEdit"
                            << "sexList"
                            << ""
                            << "sexList" << 2;
    // Without a place the cursor goes to the search field, and the list has no rows.
    QTest::newRow("no birthplace") << "surnameEdit"
                                   << "birthplaceList"
                                   << ""
                                   << "birthplaceSearchEdit" << 0;
    // The search field's Enter searches, and only searches.
    QTest::newRow("in the search field") << "birthplaceSearchEdit"
                                         << ""
                                         << ""
                                         << "birthplaceList" << 2;
}

void CalculationPageTest::enterCalculatesOnceTheDataAreComplete()
{
    QFETCH(QString, focus);
    QFETCH(QString, leaveOut);
    QFETCH(QString, expected);
    QFETCH(QString, focusAfter);
    QFETCH(int, birthplaceRows);

    // A code waits on page 3: Enter on page 1 must not read it.
    find<QLineEdit>("codeToReadEdit")->setText(QStringLiteral("BNCMRA75T45F205K"));
    enterRossiMario();
    if (leaveOut == QLatin1String("surnameEdit"))
        find<QLineEdit>("surnameEdit")->clear();
    if (leaveOut == QLatin1String("birthDateEdit"))
        find<DateBox>("birthDateEdit")->clear();
    if (leaveOut == QLatin1String("sexList"))
        find<QComboBox>("sexList")->setCurrentIndex(-1);
    auto* list = find<QComboBox>("birthplaceList");
    if (leaveOut != QLatin1String("birthplaceList")) {
        searchBirthplace(QStringLiteral("Roma"));
        QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, QStringLiteral("H501"))));
    }
    // Text for Enter in the search field to search for.
    if (focus == QLatin1String("birthplaceSearchEdit"))
        find<QLineEdit>("birthplaceSearchEdit")->setText(QStringLiteral("San Teodoro"));

    QWidget* target = find<QWidget>(focus);
    target->setFocus(Qt::OtherFocusReason);
    // Focus can land on a child of the target, such as a combo box's line edit, and arrives
    // through events, so QTRY waits for either.
    QTRY_VERIFY(target->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == target);
    // Return goes to the widget that actually has focus, child included.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A search drops the list down; closing it keeps the popup from holding later clicks and
    // focus.
    if (list->view()->isVisible())
        QVERIFY(test::closeWithEscape(list));

    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), expected);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(pages()->currentIndex(), 0);
    // The read page's birth date stays empty, so Enter did not read the code waiting on page 3.
    QCOMPARE(find<QLineEdit>("readBirthDate")->text(), QString());
    QCOMPARE(list->count(), birthplaceRows);
    QWidget* now = QApplication::focusWidget();
    // On failure the message names the focused widget, or says nothing has focus.
    QVERIFY2(now == find<QWidget>(focusAfter) || find<QWidget>(focusAfter)->isAncestorOf(now),
             qPrintable(now != nullptr ? now->objectName() : QStringLiteral("nothing")));
}

void CalculationPageTest::searchLeavesTheNextClickToCalcola()
{
    enterRossiMario();
    auto* list = find<QComboBox>("birthplaceList");
    // Several places: the list drops down to show them.
    searchBirthplace(QStringLiteral("San Teodoro"));
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(list->count(), 2);
    // The first click on Calcola is Calcola's. While the list is open the
    // window system hands every click to it, as here, wherever it falls.
    auto* calcola = find<QPushButton>("calculateButton");
    // The open drop-down is a top-level window of its own; the click goes to it at Calcola's
    // centre, mapped through global coordinates into the popup's.
    QWidget* dropDown = list->view()->window();
    QTest::mouseClick(dropDown, Qt::LeftButton, {},
                      dropDown->mapFromGlobal(calcola->mapToGlobal(calcola->rect().center())));
    // The click must close the list and also reach Calcola.
    QTRY_VERIFY(!list->view()->isVisible());
    // Calcola ran: with no place picked from the list, its error text.
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), ErrorText);
}

#include "CalculationPageTest.moc"
