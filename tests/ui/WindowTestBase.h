#pragma once

// What every test of the main window starts from: the places fixture, and a
// fresh window, shown and active, for each test function.

#include "CodFisc.h"
#include "PlacesFixture.h"

#include <QObject>
#include <QString>

#include <memory>

class QTabWidget;

namespace tessiora::test {

// QtTest finds initTestCase, init and cleanup here as it does on the test
// class itself; a test class that needs more declares its own and calls these.
class WindowTestBase : public QObject
{
    Q_OBJECT

protected:
    // page: the page each test function starts on.
    explicit WindowTestBase(int page = 0);
    ~WindowTestBase() override;

    template <typename T>
    T* find(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    QTabWidget* pages() const;
    void click(const char* button);

    // A new window over that database, active and on the starting page.
    void openWindow(const QString& databasePath);
    // Page 1's birthplace search, typed in and run with its button.
    void searchBirthplace(const QString& text);
    // Page 1 up to the birthplace: Rossi Mario, male, born 1 January 1980.
    void enterRossiMario();

    std::unique_ptr<PlacesFixture> m_places;
    std::unique_ptr<TTFormCodiceFiscale> m_window;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    int m_page;
};

} // namespace tessiora::test
