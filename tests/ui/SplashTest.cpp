// The splash window: its banner alone, modal, for three seconds before the
// main window appears.

#include "MainWindow.h"
#include "PlacesFixture.h"
#include "SplashDialog.h"
#include "SvgPicture.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace tessiora;

class SplashTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bannerFillsABorderlessCentredWindow();
    void timerRunsThreeSecondsFromCreation();
    void timerTickClosesAndFreesTheSplash();
    void mainWindowWaitsForTheSplash();
};

void SplashTest::initTestCase()
{
    // Sets up the application once for all test functions, as this class does without
    // WindowTestBase.
    test::setUpApplication();
}

void SplashTest::bannerFillsABorderlessCentredWindow()
{
    SplashDialog splash;
    QCOMPARE(splash.objectName(), QStringLiteral("SplashDialog"));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The splash has a fixed size, and the banner must cover all of it.
    QCOMPARE(splash.size(), QSize(450, 272));

    auto* banner = splash.findChild<SvgPicture*>(QStringLiteral("bannerPicture"));
    QVERIFY(banner);
    QVERIFY(banner->isLoaded());
    QCOMPARE(banner->geometry(), splash.rect());

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QPoint offCentre = splash.frameGeometry().center() - splash.screen()->availableGeometry().center();
    // Allows two pixels, summed over both axes, between the splash's centre and that of the
    // screen's free area, so rounding cannot fail it.
    QVERIFY2(offCentre.manhattanLength() <= 2, "the splash is not centred on the screen");
}

void SplashTest::timerRunsThreeSecondsFromCreation()
{
    SplashDialog splash;
    QTimer* timer = splash.showTimer();
    QCOMPARE(timer->objectName(), QStringLiteral("showTimer"));
    QCOMPARE(timer->interval(), 3000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // The timer starts in the constructor, before show, so the three seconds count from creation.
    QVERIFY(timer->isActive());
    QVERIFY(!splash.isVisible());
}

void SplashTest::timerTickClosesAndFreesTheSplash()
{
    QPointer<SplashDialog> splash = new SplashDialog;
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    splash->closeSplash();
    QVERIFY(!splash->isVisible());
    // closeSplash hides at once but the object goes later, so the test polls until the guarded
    // pointer turns null.
    QTRY_VERIFY(splash.isNull());
}

void SplashTest::mainWindowWaitsForTheSplash()
{
    // Runs the real three seconds: what the user sees while the window is built.
    test::PlacesFixture places;
    QVERIFY(places.isReady());

    QPointer<SplashDialog> splash;
    // Starts true so that, if the shot never ran during the constructor, the check after it fails.
    bool mainWindowShownEarly = true;
    // A zero-delay shot fires once events are processed, which the test expects during the
    // MainWindow constructor while the modal splash is up.
    QTimer::singleShot(0, this, [&] {
        splash = qobject_cast<SplashDialog*>(QApplication::activeModalWidget());
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        const QWidgetList windows = QApplication::topLevelWidgets();
        mainWindowShownEarly = std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return qobject_cast<const MainWindow*>(window) && window->isVisible();
        });
    });

    MainWindow window(places.databasePath(), MainWindow::Splash::Show);
    QVERIFY(!mainWindowShownEarly);
    // By the time the constructor returns the splash must be closed and deleted, with no modal
    // window left and no splash among the window's children.
    QVERIFY(splash.isNull()); // freed by now
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(window.findChildren<SplashDialog*>().isEmpty());
}

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
