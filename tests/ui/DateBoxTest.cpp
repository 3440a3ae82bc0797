// The date box that may be empty: what it accepts, how it shows a date, and
// its drop-down calendar.

#include "DateBox.h"
#include "PlacesFixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tessiora;

class DateBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typing_data();
    void typing();
    void setAndClear();
    void calendarPicksADate();
    void calendarOpensOnTodayWhenEmptyAndSpeaksItalian();
    void escapeLeavesTheDate();
};

void DateBoxTest::initTestCase()
{
    test::setUpApplication();
}

void DateBoxTest::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after leaving the box
    QTest::addColumn<QDate>("date");

    QTest::newRow("full date") << QStringLiteral("01/01/1980") << QStringLiteral("01/01/1980")
                               << QDate(1980, 1, 1);
    QTest::newRow("short day and month")
        << QStringLiteral("5/12/1975") << QStringLiteral("05/12/1975") << QDate(1975, 12, 5);
    QTest::newRow("nothing") << QString() << QString() << QDate();
    QTest::newRow("letters are refused") << QStringLiteral("ab") << QString() << QDate();
    QTest::newRow("no such day") << QStringLiteral("31/04/1980") << QStringLiteral("31/04/1980") << QDate();
    QTest::newRow("two-digit year") << QStringLiteral("1/1/80") << QStringLiteral("1/1/80") << QDate();
    QTest::newRow("unfinished") << QStringLiteral("12/0") << QStringLiteral("12/0") << QDate();
    QTest::newRow("leap day") << QStringLiteral("29/2/2000") << QStringLiteral("29/02/2000")
                              << QDate(2000, 2, 29);
}

void DateBoxTest::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, date);

    QWidget form;
    auto* box = new DateBox(&form);
    auto* next = new QLineEdit(&form);
    next->move(0, 40);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();

    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->date(), date);
    QCOMPARE(box->isEmpty(), shown.isEmpty());
}

void DateBoxTest::setAndClear()
{
    DateBox box;
    QSignalSpy changes(&box, &DateBox::dateChanged);
    box.setDate(QDate(1980, 1, 1));
    QCOMPARE(box.text(), QStringLiteral("01/01/1980"));
    box.clear();
    QVERIFY(box.isEmpty());
    QVERIFY(!box.date().isValid());
    box.setDate(QDate());
    QVERIFY(box.isEmpty());
    QCOMPARE(changes.size(), 2);
}

void DateBoxTest::calendarPicksADate()
{
    DateBox box;
    box.setDate(QDate(1980, 1, 1));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();

    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = box.calendar();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(1980, 1, 1));

    calendar->setSelectedDate(QDate(1980, 1, 15));
    QTest::keyClick(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")),
                    Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(box.text(), QStringLiteral("15/01/1980"));
}

void DateBoxTest::calendarOpensOnTodayWhenEmptyAndSpeaksItalian()
{
    DateBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // The arrow at the end of the box drops the calendar down.
    QAction* dropDown = box.findChild<QAction*>(QStringLiteral("calendarDropDown"));
    QVERIFY(dropDown);
    dropDown->trigger();
    QCalendarWidget* calendar = box.calendar();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());

    calendar->setCurrentPage(2024, 1);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("gennaio"));
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    QVERIFY(box.isEmpty()); // looking is not choosing
}

void DateBoxTest::escapeLeavesTheDate()
{
    DateBox box;
    box.setDate(QDate(1975, 12, 5));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_F4);
    QCalendarWidget* calendar = box.calendar();
    QTRY_VERIFY(calendar->isVisible());
    calendar->setSelectedDate(QDate(1975, 12, 24));
    QTest::keyClick(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")),
                    Qt::Key_Escape);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(box.text(), QStringLiteral("05/12/1975"));
}

QTEST_MAIN(DateBoxTest)
#include "DateBoxTest.moc"
