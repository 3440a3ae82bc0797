#pragma once

// What every test of the main window starts from: the places fixture, and a
// fresh window, shown and active, for each test function.

#include "MainWindow.h"
#include "PlacesFixture.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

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

    // The window's child of that name. A missing one fails the test function
    // with its name and stands in with a blank object, so that the function
    // runs on to its end instead of crashing the whole test program.
    template <typename T>
    T* find(const QString& name) const
    {
        if (T* found = m_window->findChild<T*>(name))
            return found;
        reportMissing(T::staticMetaObject.className(), name);
        auto* standIn = new T;
        m_standIns.emplace_back(standIn);
        return standIn;
    }
    template <typename T>
    T* find(const char* name) const
    {
        return find<T>(QString::fromLatin1(name));
    }
    QTabWidget* pages() const;
    // Clicks a push button of the pages.
    void click(const char* button);
    // Runs a ribbon command through its action, as its button does.
    void trigger(const char* action);

    // A new window over that database, active and on the starting page.
    void openWindow(const QString& databasePath);
    // Page 1's birthplace search, typed in and run with its button.
    void searchBirthplace(const QString& text);
    // Page 1 up to the birthplace: Rossi Mario, male, born 1 January 1980.
    void enterRossiMario();

    std::unique_ptr<PlacesFixture> m_places;
    std::unique_ptr<MainWindow> m_window;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    void reportMissing(const char* className, const QString& name) const;

    int m_page;
    mutable std::vector<std::unique_ptr<QObject>> m_standIns;
};

} // namespace tessiora::test
