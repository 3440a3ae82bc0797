// The window's lookup lists over a place search: which place a list shows
// across searches, and what a drop-down row says to assistive technology.
// Real combo boxes over the places fixture, without the main window.

#include "LookupList.h"
#include "PlaceTableModel.h"
#include "PlacesFixture.h"

// moc does not need, and cannot parse, the standard headers behind it.
#ifndef Q_MOC_RUN
#include "PlaceResolver.h"
#endif

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tessiora;

namespace {

// Two lists over the rows of one search, and a box that shows the province
// of the second list's place as the postal-code page shows it (a second list
// shows that each list keeps its own place).
struct Lists
{
    explicit Lists(const QString& database)
        : places(QFile::encodeName(database).toStdString())
    {
        first = new LookupList(&firstBox, &rows);
        second = new LookupList(&secondBox, &rows);
        mapper.setModel(&rows);
        mapper.addMapping(&province, PlaceTableModel::Province);
        QObject::connect(second, &LookupList::chosenPlaceChanged, &mapper,
                         [this] { mapper.setCurrentIndex(second->chosenRow()); });
        firstBox.show();
        secondBox.show();
    }

    bool search(const QString& text)
    {
        std::vector<PlaceResolver::Listing> found = places.search(text.toStdString());
        rows.setRows(std::move(found));
        return !places.error().failed();
    }

    QString shownCode(const LookupList* list) const
    {
        const std::optional<Place> place = list->chosenPlace();
        return place ? QString::fromStdString(place->code) : QString();
    }

    PlaceResolver places;
    PlaceTableModel rows;
    QDataWidgetMapper mapper;
    QComboBox firstBox;
    QComboBox secondBox;
    QLineEdit province;
    LookupList* first;
    LookupList* second;
};

} // namespace

class LookupListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listShowsItsPickAcrossSearches_data();
    void listShowsItsPickAcrossSearches();
    void onePlaceFoundIsPicked();
    void formerNamePicksTheCurrentPlace();
    void dropDownRowsSpeakWhatTheyShow();
    void tableGoingFirstLeavesAnEmptyList();

private:
    std::unique_ptr<test::PlacesFixture> m_places;
};

void LookupListTest::initTestCase()
{
    test::setUpApplication();
    m_places = std::make_unique<test::PlacesFixture>();
    QVERIFY(m_places->isReady());
}

void LookupListTest::listShowsItsPickAcrossSearches_data()
{
    // Each step: a search (text), or a pick "first:CODE" / "second:CODE";
    // then what each list shows (a cadastral code, or empty for nothing).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("firstShows");
    QTest::addColumn<QString>("secondShows");

    QTest::newRow("search alone picks nothing")
        << QStringList{QStringLiteral("teodoro")} << QString() << QString();
    QTest::newRow("homonym picked") << QStringList{QStringLiteral("teodoro"), QStringLiteral("first:I329")}
                                    << QStringLiteral("I329") << QString();
    QTest::newRow("each list its own homonym")
        << QStringList{QStringLiteral("teodoro"), QStringLiteral("first:I329"), QStringLiteral("second:I328")}
        << QStringLiteral("I329") << QStringLiteral("I328");
    QTest::newRow("kept by a search that finds it")
        << QStringList{QStringLiteral("teodoro"), QStringLiteral("first:I329"), QStringLiteral("o")}
        << QStringLiteral("I329") << QString();
    QTest::newRow("dropped by a search that does not")
        << QStringList{QStringLiteral("teodoro"), QStringLiteral("first:I329"), QStringLiteral("rom")}
        << QString() << QString();
    QTest::newRow("back with a later search that finds it")
        << QStringList{QStringLiteral("teodoro"), QStringLiteral("first:I329"), QStringLiteral("rom"),
                       QStringLiteral("san")}
        << QStringLiteral("I329") << QString();
    QTest::newRow("both lists keep theirs")
        << QStringList{QStringLiteral("teodoro"), QStringLiteral("first:I329"), QStringLiteral("rom"),
                       QStringLiteral("second:H501"), QStringLiteral("o")}
        << QStringLiteral("I329") << QStringLiteral("H501");
}

void LookupListTest::listShowsItsPickAcrossSearches()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, firstShows);
    QFETCH(QString, secondShows);

    Lists lists(m_places->databasePath());
    for (const QString& step : steps) {
        if (step.contains(QLatin1Char(':'))) {
            QComboBox* box = step.startsWith(QLatin1String("first")) ? &lists.firstBox : &lists.secondBox;
            const int row = test::rowOfCadastralCode(box, step.section(QLatin1Char(':'), 1));
            QVERIFY2(test::pickFromList(box, row), qPrintable(step));
        } else {
            QVERIFY2(lists.search(step), describe(lists.places.error()).c_str());
        }
    }
    QCOMPARE(lists.shownCode(lists.first), firstShows);
    QCOMPARE(lists.shownCode(lists.second), secondShows);
    // The closed list shows the bare name of its place.
    const std::optional<Place> shown = lists.first->chosenPlace();
    QCOMPARE(lists.firstBox.currentText(), shown ? QString::fromStdString(shown->name) : QString());
}

void LookupListTest::onePlaceFoundIsPicked()
{
    Lists lists(m_places->databasePath());
    QVERIFY(lists.search(QStringLiteral("forli")));
    QCOMPARE(lists.shownCode(lists.first), QStringLiteral("D704"));
    QCOMPARE(lists.firstBox.currentText(), QStringLiteral("Forlì"));
    QCOMPARE(lists.shownCode(lists.second), QStringLiteral("D704"));

    // Found again among several, it stays picked; none found, nothing is.
    QVERIFY(lists.search(QStringLiteral("o")));
    QCOMPARE(lists.shownCode(lists.first), QStringLiteral("D704"));
    QVERIFY(lists.search(QStringLiteral("nessun luogo")));
    QCOMPARE(lists.shownCode(lists.first), QString());
    QCOMPARE(lists.firstBox.currentIndex(), -1);
}

void LookupListTest::formerNamePicksTheCurrentPlace()
{
    Lists lists(m_places->databasePath());
    QVERIFY(lists.search(QStringLiteral("orto")));
    const int row = test::rowOfCadastralCode(&lists.secondBox, QStringLiteral("G143"));
    QVERIFY(row >= 0);
    QCOMPARE(lists.secondBox.view()->model()->index(row, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Luni (SP, già Ortonovo)"));
    QVERIFY(test::pickFromList(&lists.secondBox, row));
    QCOMPARE(lists.shownCode(lists.second), QStringLiteral("G143"));
    QCOMPARE(lists.secondBox.currentText(), QStringLiteral("Luni"));
    QCOMPARE(lists.province.text(), QStringLiteral("SP"));
}

void LookupListTest::dropDownRowsSpeakWhatTheyShow()
{
    Lists lists(m_places->databasePath());
    QVERIFY(lists.search(QString()));
    lists.firstBox.showPopup();
    QAbstractItemView* view = lists.firstBox.view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));

    QAccessibleInterface* dropDown = QAccessible::queryAccessibleInterface(view);
    QVERIFY(dropDown);
    QStringList spoken;
    QStringList tips;
    for (int child = 0; child < dropDown->childCount(); ++child) {
        QAccessibleInterface* row = dropDown->child(child);
        QVERIFY(row);
        spoken << row->text(QAccessible::Name);
    }
    for (int row = 0; row < view->model()->rowCount(); ++row)
        tips << view->model()->index(row, 0).data(Qt::ToolTipRole).toString();

    // One item per place, named as the drop-down shows it: no hidden column
    // speaks, and homonyms are told apart by their province.
    const QStringList expected = {
        QStringLiteral("Abbadia Sopra Adda (CO, soppresso dal 07/03/1928)"),
        QStringLiteral("Borgofranco Sul Po (MN, soppresso dal 01/01/2019)"),
        QStringLiteral("Forlì (FC)"),
        QStringLiteral("Francia (stato estero)"),
        QStringLiteral("Germania (stato estero)"),
        QStringLiteral("Jugoslavia (stato estero, cessato dal 27/04/1992)"),
        QStringLiteral("Luni (SP)"),
        QStringLiteral("Milano (MI)"),
        QStringLiteral("Roma (RM)"),
        QStringLiteral("Romano di Lombardia (BG)"),
        QStringLiteral("San Teodoro (ME)"),
        QStringLiteral("San Teodoro (OT)"),
    };
    QCOMPARE(spoken, expected);
    QCOMPARE(tips, expected);
    QCOMPARE(view->model()->columnCount(), 1);
    lists.firstBox.hidePopup();
}

void LookupListTest::tableGoingFirstLeavesAnEmptyList()
{
    // As when the window closes: the table of places may be freed before its list.
    auto table = std::make_unique<PlaceTableModel>();
    QComboBox box;
    auto* list = new LookupList(&box, table.get());
    const std::vector<Place> fixture = test::PlacesFixture::rows();
    table->setRows({{fixture.at(0), {}}, {fixture.at(1), {}}});
    list->choose(1);
    QCOMPARE(box.currentText(), QStringLiteral("Borgofranco Sul Po"));

    table.reset();
    QCOMPARE(box.count(), 0);
    QVERIFY(!list->chosenPlace());
    box.showPopup();
    box.hidePopup();
}

QTEST_MAIN(LookupListTest)
#include "LookupListTest.moc"
