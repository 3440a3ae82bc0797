#include "WindowTestBase.h"

#include "DateBox.h"
#include "MessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace tessiora::test {

WindowTestBase::WindowTestBase(int page)
    : m_page(page)
{}

WindowTestBase::~WindowTestBase() = default;

QTabWidget* WindowTestBase::pages() const
{
    return find<QTabWidget>("cxPageControl1");
}

void WindowTestBase::click(const char* button)
{
    QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
}

void WindowTestBase::initTestCase()
{
    setUpApplication();
    m_places = std::make_unique<PlacesFixture>();
    QVERIFY(m_places->isReady());
}

void WindowTestBase::init()
{
    MessageBox::forgetShown();
    openWindow(m_places->databasePath());
}

void WindowTestBase::cleanup()
{
    // An answer a test queued and no box took must not reach the next test.
    MessageBox::setNextAnswer(QMessageBox::NoButton);
    m_window.reset();
}

void WindowTestBase::openWindow(const QString& databasePath)
{
    m_window = std::make_unique<TTFormCodiceFiscale>(databasePath, TTFormCodiceFiscale::Splash::Skip);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The page is chosen once the window is active, as a user would.
    if (m_page != 0)
        pages()->setCurrentIndex(m_page);
}

void WindowTestBase::searchBirthplace(const QString& text)
{
    find<QLineEdit>("cxTextEdit1")->setText(text);
    click("cxButton2");
}

void WindowTestBase::enterRossiMario()
{
    find<QLineEdit>("Cognome")->setText(QStringLiteral("Rossi"));
    find<QLineEdit>("Nome")->setText(QStringLiteral("Mario"));
    find<DateBox>("DatePicker")->setDate(QDate(1980, 1, 1));
    find<QComboBox>("cbsesso")->setCurrentIndex(0);
}

} // namespace tessiora::test
