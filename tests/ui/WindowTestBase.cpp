#include "WindowTestBase.h"

#include "DateBox.h"
#include "MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace tessiora::test {

WindowTestBase::WindowTestBase(int page)
    : m_page(page)
{}

WindowTestBase::~WindowTestBase() = default;

QTabWidget* WindowTestBase::pages() const
{
    return find<QTabWidget>("pages");
}

void WindowTestBase::reportMissing(const char* className, const QString& name) const
{
    const QByteArray message =
        QByteArray("the window has no ") + className + " named \"" + name.toUtf8() + '"';
    // The failure is recorded against this file and line, not the caller's.
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

void WindowTestBase::trigger(const char* action)
{
    find<QAction>(action)->trigger();
}

void WindowTestBase::click(const char* button)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
}

void WindowTestBase::initTestCase()
{
    setUpApplication();
    m_places = std::make_unique<PlacesFixture>();
    QVERIFY(m_places->isReady());
}

void WindowTestBase::init()
{
    // Clears the count of shown boxes so each test function's shownCount starts at zero.
    MessageBox::forgetShown();
    openWindow(m_places->databasePath());
}

void WindowTestBase::cleanup()
{
    // An answer a test queued and no box took must not reach the next test.
    MessageBox::setNextAnswer(QMessageBox::NoButton);
    m_window.reset();
    m_standIns.clear();
}

void WindowTestBase::openWindow(const QString& databasePath)
{
    // Skip leaves out the three-second splash each window would otherwise wait for.
    m_window = std::make_unique<MainWindow>(databasePath, MainWindow::Splash::Skip);
    m_window->show();
    m_window->activateWindow();
    // A window that never becomes active fails the test here and returns before the page is
    // chosen.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The page is chosen once the window is active, as a user would.
    if (m_page != 0)
        pages()->setCurrentIndex(m_page);
}

void WindowTestBase::searchBirthplace(const QString& text)
{
    find<QLineEdit>("birthplaceSearchEdit")->setText(text);
    click("birthplaceSearchButton");
}

void WindowTestBase::enterRossiMario()
{
    find<QLineEdit>("surnameEdit")->setText(QStringLiteral("Rossi"));
    find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Mario"));
    find<DateBox>("birthDateEdit")->setDate(QDate(1980, 1, 1));
    find<QComboBox>("sexList")->setCurrentIndex(0);
}

} // namespace tessiora::test
