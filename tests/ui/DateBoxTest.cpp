// The date box that may be empty: what it accepts, how it shows a date, and
// its drop-down calendar.

#include "DateBox.h"
#include "PlacesFixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace tessiora;

// Each test builds its own DateBox; initTestCase prepares the application once for all of them.
class DateBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typing_data();
    void typing();
    void refusedKeystrokeIsExplained();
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
    // The date column holds an invalid QDate when the text is no date.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");   // from the clipboard rather than key by key
    QTest::addColumn<QString>("shown"); // after leaving the box
    QTest::addColumn<QDate>("date");

    const QDate newYear1980(1980, 1, 1);
    const auto row = [](const char* name, const char* typed, bool pasted, const char* shown, QDate date) {
        QTest::newRow(name) << QString::fromUtf8(typed) << pasted << QString::fromUtf8(shown) << date;
    };
    row("digits alone", "01011980", false, "01/01/1980", newYear1980);
    row("dots", "1.1.1980", false, "01/01/1980", newYear1980);
    row("dashes", "01-01-1980", false, "01/01/1980", newYear1980);
    row("pasted year first", "1980-01-01", true, "01/01/1980", newYear1980);
    row("pasted with blanks around", " 1980-12-05 ", true, "05/12/1980", QDate(1980, 12, 5));
    row("pasted day first", "05/12/1975", true, "05/12/1975", QDate(1975, 12, 5));
    row("pasted spreadsheet cell with its time", "05/12/1975 00:00:00", true, "05/12/1975",
        QDate(1975, 12, 5));
    row("typed with a time of day", "5/12/1975 8:30", false, "05/12/1975", QDate(1975, 12, 5));
    // Texts that are no date keep their typed form after leaving the box and give an invalid date;
    // here dot and slash are mixed.
    row("mixed separators are no date", "1.1/1980", false, "1.1/1980", QDate());
    // Six digits are not read as a date with a two-digit year.
    row("six digits: two-digit year", "010180", false, "010180", QDate());
    row("year first typed without dashes", "19800101", false, "19800101", QDate());
    row("no such day in digits", "31021980", false, "31021980", QDate());

    row("full date", "01/01/1980", false, "01/01/1980", newYear1980);
    row("short day and month", "5/12/1975", false, "05/12/1975", QDate(1975, 12, 5));
    row("nothing", "", false, "", QDate());
    // Letters are refused keystroke by keystroke, so nothing reaches the box and it stays empty.
    row("letters are refused", "ab", false, "", QDate());
    row("no such day", "31/04/1980", false, "31/04/1980", QDate());
    row("two-digit year", "1/1/80", false, "1/1/80", QDate());
    row("unfinished", "12/0", false, "12/0", QDate());
    // 2000 is a leap year, so 29 February is valid and shown with two-digit day and month.
    row("leap day", "29/2/2000", false, "29/02/2000", QDate(2000, 2, 29));
}

void DateBoxTest::typing()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QDate, date);

    QWidget form;
    auto* box = new DateBox(&form);
    // A second line edit gives Tab somewhere to move, so leaving the box triggers its
    // reformatting.
    auto* next = new QLineEdit(&form);
    next->move(0, 40);
    form.show();
    form.activateWindow();
    // Keyboard events need the window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();

    if (pasted) {
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, typed);
    }
    // The date counts as soon as it is there, before the box is left.
    QCOMPARE(box->date(), date);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->date(), date);
    // isEmpty follows the shown text, so an invalid but non-empty text such as "12/0" is not
    // empty.
    QCOMPARE(box->isEmpty(), shown.isEmpty());
}

void DateBoxTest::refusedKeystrokeIsExplained()
{
    DateBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("1"));
    // A valid digit brings up no tooltip.
    QVERIFY(!QToolTip::isVisible());

    QTest::keyClick(&box, Qt::Key_A);
    QCOMPARE(box.text(), QStringLiteral("1"));
    // The tooltip appears through events, hence the waiting check.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("gg/mm/aaaa")), qPrintable(QToolTip::text()));
    QToolTip::hideText();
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
    // setDate to 1980 and clear each emit; setDate with an invalid date on an empty box emits
    // nothing, so the count is 2.
    QCOMPARE(changes.size(), 2);
}

void DateBoxTest::calendarPicksADate()
{
    DateBox box;
    box.setDate(QDate(1980, 1, 1));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();

    // Alt+Down opens the calendar; escapeLeavesTheDate opens it with F4 instead.
    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = box.calendar();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(1980, 1, 1));

    calendar->setSelectedDate(QDate(1980, 1, 15));
    // Return goes to the calendar's inner view, found by its Qt object name, to confirm the
    // selection.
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
    // With an empty box the calendar opens on today.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());

    // On January's page the month button must read "gennaio" and weeks start on Monday.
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
    // Escape must throw away this selection, so the box keeps 05/12/1975.
    calendar->setSelectedDate(QDate(1975, 12, 24));
    QTest::keyClick(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")),
                    Qt::Key_Escape);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(box.text(), QStringLiteral("05/12/1975"));
}

QTEST_MAIN(DateBoxTest)
#include "DateBoxTest.moc"
