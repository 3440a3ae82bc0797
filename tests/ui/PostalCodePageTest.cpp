// Page 2: finding a place and reading its postal code, ISTAT code and
// province, on the result set page 1 shares.

#include "MainWindow.h"
#include "MessageBox.h"
#include "PlacesFixture.h"
#include "WindowTestBase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace tessiora;

// Each private slot is a Qt Test case run against the window set up by WindowTestBase; widgets are
// reached through find<> by their object-name strings, so renaming a widget in the window breaks
// these tests.
class PostalCodePageTest : public test::WindowTestBase
{
    Q_OBJECT

public:
    PostalCodePageTest()
        : WindowTestBase(1)
    {}

private slots:
    void layout();
    void beforeAnySearchEverythingIsBlank();
    void searchAndPick_data();
    void searchAndPick();
    void searchHereLeavesPageOneAlone();
    void missingDatabaseIsReportedInItalian();
    void placesOf2026InTheRealArchive_data();
    void placesOf2026InTheRealArchive();

private:
    // Types into the search box and clicks the button as a user would, instead of calling the
    // window directly; the result list may open its drop-down afterwards, and callers wait for
    // that with QTRY_VERIFY.
    void search(const QString& text)
    {
        find<QLineEdit>("postalSearchEdit")->setText(text);
        QTest::mouseClick(find<QPushButton>("postalSearchButton"), Qt::LeftButton);
    }
};

// Pins exact pixel rectangles for the group and its controls, so any change to the page layout
// must update these values.
void PostalCodePageTest::layout()
{
    auto* group = find<QGroupBox>("postalCodeGroup");
    QCOMPARE(group->title(), QStringLiteral("Ricerca CAP e ISTAT"));
    QCOMPARE(group->geometry(), QRect(52, 24, 433, 177));
    QCOMPARE(find<QPushButton>("postalSearchButton")->text(), QStringLiteral("Cerca"));
    QCOMPARE(find<QPushButton>("postalSearchButton")->geometry(), QRect(315, 27, 101, 29));
    QCOMPARE(find<QComboBox>("postalPlaceList")->geometry(), QRect(67, 78, 227, 21));

    // Result boxes are read-only and out of the Tab chain; two are coloured.
    for (const char* name : {"postalProvince", "postalIstat", "postalCap"}) {
        auto* box = find<QLineEdit>(name);
        QVERIFY2(box->isReadOnly(), name);
        // Only the TabFocus bit is checked, so a box that keeps ClickFocus still passes.
        QVERIFY2(!(box->focusPolicy() & Qt::TabFocus), name);
    }
    auto* istat = find<QLineEdit>("postalIstat");
    QCOMPARE(istat->palette().color(QPalette::Base), QColor(255, 128, 0));
    QCOMPARE(istat->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(istat->font().pixelSize(), 16);
    QVERIFY(istat->font().bold());
    auto* cap = find<QLineEdit>("postalCap");
    QCOMPARE(cap->palette().color(QPalette::Base), QColor(133, 236, 19));
    QCOMPARE(cap->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(cap->font().pixelSize(), 16);
    QVERIFY(cap->font().bold());
}

void PostalCodePageTest::beforeAnySearchEverythingIsBlank()
{
    // Both the postal list and page 1's birthplace list must be empty, showing that neither page
    // starts with a result set.
    for (const char* list : {"postalPlaceList", "birthplaceList"}) {
        QCOMPARE(find<QComboBox>(list)->count(), 0);
        QCOMPARE(find<QComboBox>(list)->currentText(), QString());
    }
    for (const char* box :
         {"postalProvince", "postalIstat", "postalCap", "birthplaceProvince", "birthplaceCode"})
        QVERIFY2(find<QLineEdit>(box)->text().isEmpty(), box);
    QVERIFY(find<QLineEdit>("postalCap")->toolTip().isEmpty());

    // Dropping the list down before a search shows nothing to pick.
    auto* list = find<QComboBox>("postalPlaceList");
    // Dropping down an empty list must neither search nor fill the model; rowCount is read through
    // the popup view's own model.
    list->showPopup();
    QCOMPARE(list->view()->model()->rowCount(), 0);
    list->hidePopup();
}

// Each row gives the search text, the cadastral code to pick among the results, and the province,
// ISTAT, postal-code text and postal-code tooltip expected afterwards.
void PostalCodePageTest::searchAndPick_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("pickCode");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("istat");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("capTooltip");

    QTest::newRow("one postal code") << QStringLiteral("lombardia") << QStringLiteral("H509")
                                     << QStringLiteral("BG") << QStringLiteral("016183")
                                     << QStringLiteral("24058") << QString();
    // The postal-code box shows the range string, while the tooltip lists the ten codes with a
    // line break after the eighth.
    QTest::newRow("many postal codes: range, list in the tooltip")
        << QStringLiteral("Milano") << QStringLiteral("F205") << QStringLiteral("MI")
        << QStringLiteral("015146") << QStringLiteral("20121-20162")
        << QStringLiteral("20121 20122 20123 20124 20125 20126 20127 20128\n20129 20130");
    // Two homonyms match, so the pick goes by code I329 rather than by row position.
    QTest::newRow("homonym picked second")
        << QStringLiteral("teodoro") << QStringLiteral("I329") << QStringLiteral("OT")
        << QStringLiteral("113021") << QStringLiteral("07052") << QString();
    // The search names the former province recorded by the fixture's addFormerProvince, yet the
    // place picked shows its current province OT.
    QTest::newRow("found by the province it had before")
        << QStringLiteral("San Teodoro (SS)") << QStringLiteral("I329") << QStringLiteral("OT")
        << QStringLiteral("113021") << QStringLiteral("07052") << QString();
    // A suppressed place with no ISTAT code or postal code still fills the province box and leaves
    // the other boxes and the tooltip empty.
    QTest::newRow("suppressed municipality") << QStringLiteral("Abbadia") << QStringLiteral("A002")
                                             << QStringLiteral("CO") << QString() << QString() << QString();
}

void PostalCodePageTest::searchAndPick()
{
    QFETCH(QString, searchText);
    QFETCH(QString, pickCode);
    QFETCH(QString, province);
    QFETCH(QString, istat);
    QFETCH(QString, cap);
    QFETCH(QString, capTooltip);

    auto* list = find<QComboBox>("postalPlaceList");
    search(searchText);
    // Polls because the drop-down may open after the click has returned.
    QTRY_VERIFY(list->view()->isVisible());
    // When the code is not among the results, rowOfCadastralCode gives -1 and pickFromList fails,
    // so a missing result shows up on this line.
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, pickCode)));

    QCOMPARE(find<QLineEdit>("postalProvince")->text(), province);
    QCOMPARE(find<QLineEdit>("postalIstat")->text(), istat);
    QCOMPARE(find<QLineEdit>("postalCap")->text(), cap);
    QCOMPARE(find<QLineEdit>("postalCap")->toolTip(), capTooltip);
    // A successful pick must raise no message box.
    QCOMPARE(MessageBox::shownCount(), 0);
    // The drop-down coming and going is no return to the window: the page stays.
    QCOMPARE(find<QTabWidget>("pages")->currentIndex(), 1);
}

void PostalCodePageTest::searchHereLeavesPageOneAlone()
{
    // Computes a fiscal code on page 1 first, so that the page 2 search below can be checked for
    // leaving that birthplace, and the code computed from it, untouched.
    enterRossiMario();
    searchBirthplace(QStringLiteral("Roma"));
    auto* birthplaces = find<QComboBox>("birthplaceList");
    QVERIFY(test::pickFromList(birthplaces, test::rowOfCadastralCode(birthplaces, QStringLiteral("H501"))));
    QTest::mouseClick(find<QPushButton>("calculateButton"), Qt::LeftButton);
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("RSSMRA80A01H501U"));

    search(QStringLiteral("Milano"));
    // The boxes are read without any pick, so this asserts that a search whose only match in the
    // fixture is Milano fills them directly.
    QCOMPARE(find<QLineEdit>("postalCap")->text(), QStringLiteral("20121-20162"));
    QCOMPARE(find<QLineEdit>("postalProvince")->text(), QStringLiteral("MI"));

    // Page 1 goes on showing, and computing with, the place picked there.
    QCOMPARE(birthplaces->currentText(), QStringLiteral("Roma"));
    QCOMPARE(find<QLineEdit>("birthplaceProvince")->text(), QStringLiteral("RM"));
    QCOMPARE(find<QLineEdit>("birthplaceCode")->text(), QStringLiteral("H501"));
    // The code is checked before and after a second calculation, so neither the search nor
    // recomputing may change it.
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("RSSMRA80A01H501U"));
    QTest::mouseClick(find<QPushButton>("calculateButton"), Qt::LeftButton);
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), QStringLiteral("RSSMRA80A01H501U"));
}

void PostalCodePageTest::missingDatabaseIsReportedInItalian()
{
    // Reopens the window on a path where no file exists; the answer is queued before the search so
    // that the error box is dismissed without blocking the test.
    openWindow(m_places->missingDatabasePath());
    MessageBox::setNextAnswer(QMessageBox::Ok);
    search(QStringLiteral("Roma"));

    // Exactly one critical box, after which no list, drop-down or postal code is shown.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("Archivio dei comuni non trovato")),
             qPrintable(MessageBox::lastText()));
    QVERIFY(!find<QComboBox>("postalPlaceList")->view()->isVisible());
    QCOMPARE(find<QComboBox>("postalPlaceList")->count(), 0);
    QVERIFY(find<QLineEdit>("postalCap")->text().isEmpty());
}

void PostalCodePageTest::placesOf2026InTheRealArchive_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("pickCode");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("istat");
    QTest::addColumn<QString>("cap");

    // Converts the C strings for each row: the search text is read as UTF-8 because names such as
    // Tortolì are not ASCII, and the codes and numbers as Latin-1.
    const auto add = [](const char* row, const char* text, const char* code, const char* province,
                        const char* istat, const char* cap) {
        QTest::newRow(row) << QString::fromUtf8(text) << QString::fromLatin1(code)
                           << QString::fromLatin1(province) << QString::fromLatin1(istat)
                           << QString::fromLatin1(cap);
    };
    add("Gallura Nord-Est Sardegna", "Olbia", "G015", "OT", "113017", "07026");
    // Finds the place again through the former province written in the search text, as the
    // fixture's San Teodoro row does.
    add("by the province it had before", "Olbia (SS)", "G015", "OT", "113017", "07026");
    add("Ogliastra", "Tortolì", "A355", "OG", "116017", "08048");
    add("Sulcis Iglesiente", "Carbonia", "B745", "CI", "119003", "09013");
    add("Medio Campidano", "Sanluri", "H974", "VS", "117015", "09025");
    add("postal code recoded in 2020", "Segrate", "I577", "MI", "015205", "20054");
    // A postal-code range is compared as displayed, hyphen included.
    add("fusion of 2026", "Castegnero Nanto", "M439", "VI", "024129", "36020-36024");
}

void PostalCodePageTest::placesOf2026InTheRealArchive()
{
    QFETCH(QString, searchText);
    QFETCH(QString, pickCode);
    QFETCH(QString, province);
    QFETCH(QString, istat);
    QFETCH(QString, cap);

    // TESSIORA_DATA_PRM is a compile-time macro giving the archive path, so these rows depend on
    // that file being present at build-time location.
    openWindow(QStringLiteral(TESSIORA_DATA_PRM));
    auto* list = find<QComboBox>("postalPlaceList");
    search(searchText);
    // Same wait-then-pick sequence as searchAndPick, without the tooltip check.
    QTRY_VERIFY(list->view()->isVisible());
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, pickCode)));
    QCOMPARE(find<QLineEdit>("postalProvince")->text(), province);
    QCOMPARE(find<QLineEdit>("postalIstat")->text(), istat);
    QCOMPARE(find<QLineEdit>("postalCap")->text(), cap);
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(PostalCodePageTest)
#include "PostalCodePageTest.moc"
