// The frame of the main window: ribbon, pages, status bar, commands, focus
// and keyboard use, driven on the real window over a fixture database.

#include "MainWindow.h"
#include "ListWindow.h"
#include "MessageBox.h"
#include "PlacesFixture.h"
#include "RibbonGroup.h"
#include "RibbonLargeButton.h"
#include "SvgPicture.h"
#include "WindowTestBase.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace tessiora;

// Each private slot runs as one QTest case against the main window and the places fixture that the
// base class provides. A slot ending in _data fills the rows that QTest feeds, one at a time, to
// the slot of the same name without the suffix.
class MainWindowTest : public test::WindowTestBase
{
    Q_OBJECT

private slots:
    void frameIsFixedWithoutBorderIcons();
    void ribbonHoldsSevenCommandsInOrder();
    void ribbonButtonsLookAndSpeak();
    void ribbonCommandsSwitchPages_data();
    void ribbonCommandsSwitchPages();
    void pagesAndStatusBar();
    void terminaProgrammaClosesAndReleasesTheRegister();
    void elaboraElencoOpensTheListWindowBeside();
    void activationReturnsToFirstPageWithFocusInSurname();
    void comingBackFromAnotherApplicationKeepsThePage();
    void closingAMessageBoxKeepsThePage();
    void comingBackAfterUsingADropDownKeepsThePage();
    void labelsNameTheirControls_data();
    void labelsNameTheirControls();
    void tabOrderFollowsTheForm_data();
    void tabOrderFollowsTheForm();
    void mnemonicReachesTheCodeToRead();
    void tabFromASkippedBoxGoesOnInFormOrder_data();
    void tabFromASkippedBoxGoesOnInFormOrder();
    void enterInATypingBoxRunsItsCommand_data();
    void enterInATypingBoxRunsItsCommand();
};

void MainWindowTest::frameIsFixedWithoutBorderIcons()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Codice Fiscale"));
    QCOMPARE(m_window->objectName(), QStringLiteral("MainWindow"));
    // Making the size equal to both the minimum and the maximum is what keeps the window from
    // being resized: 535 by 384 is the only size it can take.
    QCOMPARE(m_window->size(), QSize(535, 384));
    QCOMPARE(m_window->minimumSize(), QSize(535, 384));
    QCOMPARE(m_window->maximumSize(), QSize(535, 384));

    // CustomizeWindowHint turns off the title-bar decorations Qt would add by default, so only
    // hints set explicitly appear. The window may keep its title, but close, minimise, maximise
    // and the system menu must all be absent.
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));

    // The frame's centre is compared with the centre of the available area of the window's own
    // screen. A two-pixel Manhattan tolerance absorbs rounding: with a width of 535, for example,
    // the exact centre falls on a half pixel.
    const QPoint offCentre =
        m_window->frameGeometry().center() - m_window->screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the window is not centred on the screen");

    QCOMPARE(m_window->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(m_window->font().pointSize(), 8);
}

void MainWindowTest::ribbonHoldsSevenCommandsInOrder()
{
    // The ribbon fills the top 116 pixels across the full 535-pixel width, and the page control is
    // expected to start right below it, at y 116.
    auto* ribbon = find<QTabWidget>("ribbon");
    QCOMPARE(ribbon->geometry(), QRect(0, 0, 535, 116));
    QCOMPARE(ribbon->count(), 1);
    QCOMPARE(ribbon->tabText(0), QStringLiteral("Menu"));
    QCOMPARE(ribbon->widget(0)->objectName(), QStringLiteral("menuTab"));

    auto* group = find<RibbonGroup>("actionsGroup");
    QCOMPARE(group->caption(), QStringLiteral("Azioni"));

    // The commands are named actions; the group shows one button per action, in order.
    QStringList actions;
    QStringList captions;
    // The group's actions come back in the order they were added, and that order is the command
    // order checked below. Captions are collected here so the buttons can be compared with them
    // afterwards.
    for (const QAction* action : group->actions()) {
        actions << action->objectName();
        captions << action->text();
    }
    QCOMPARE(actions, (QStringList{QStringLiteral("actionCalculation"), QStringLiteral("actionPostalCodes"),
                                   QStringLiteral("actionExtraction"), QStringLiteral("actionPrint"),
                                   QStringLiteral("actionNewCalculation"),
                                   QStringLiteral("actionProcessList"), QStringLiteral("actionQuit")}));
    QCOMPARE(captions, (QStringList{QStringLiteral("Codice Fiscale"), QStringLiteral("Ricerca CAP"),
                                    QStringLiteral("Esatrazione Dati"), QStringLiteral("Stampa Documento"),
                                    QStringLiteral("Nuovo Calcolo"), QStringLiteral("Elabora Elenco"),
                                    QStringLiteral("Termina Programma")}));

    // findChildren gives no left-to-right order, so the buttons are sorted by x. Button i then
    // lines up with action i.
    QList<RibbonLargeButton*> buttons = group->findChildren<RibbonLargeButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    // One button per action, each showing its own action. A spare button, or two buttons swapped
    // on screen, would fail either the count or the per-index default-action check.
    QCOMPARE(buttons.size(), group->actions().size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->defaultAction(), group->actions().at(i));
        QCOMPARE(buttons.at(i)->text(), captions.at(i));
    }
    // The group must end inside the ribbon, otherwise the last button would be clipped.
    QVERIFY(group->geometry().right() < ribbon->width());
}

void MainWindowTest::ribbonButtonsLookAndSpeak()
{
    // The search covers the whole window rather than one group, so any extra large button
    // elsewhere would push the count past seven.
    const QList<RibbonLargeButton*> buttons = m_window->findChildren<RibbonLargeButton*>();
    QCOMPARE(buttons.size(), 7);
    for (const RibbonLargeButton* button : buttons) {
        const QByteArray name = button->objectName().toLatin1();
        QVERIFY2(button->isVisible(), name);
        // As wide as the caption needs, at most 80, and no word of it cut.
        QVERIFY2(button->width() <= 80, name);
        // A caption may wrap over several lines, so each space-separated word is measured on its
        // own. Every word must fit within the button's width less a 6-pixel allowance.
        for (const QString& word : button->text().split(QLatin1Char(' ')))
            QVERIFY2(button->fontMetrics().horizontalAdvance(word) <= button->width() - 6, name);
        // A non-null icon can still fail to render. Asking for a 45×26 pixmap checks that the
        // image actually draws at the size the button uses.
        QVERIFY2(button->iconSize() == QSize(45, 26), name);
        QVERIFY2(!button->icon().isNull(), name);
        QVERIFY2(!button->icon().pixmap(QSize(45, 26)).isNull(), name);
        QCOMPARE(button->toolTip(), button->text());
        QCOMPARE(button->accessibleName(), button->text());
        // queryAccessibleInterface takes a non-const QObject pointer, hence the const_cast on the
        // loop's const button.
        QAccessibleInterface* spoken =
            QAccessible::queryAccessibleInterface(const_cast<RibbonLargeButton*>(button));
        QVERIFY2(spoken, name);
        QCOMPARE(spoken->text(QAccessible::Name), button->text());
        QCOMPARE(spoken->role(), QAccessible::Button);
    }
}

void MainWindowTest::ribbonCommandsSwitchPages_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("expectedPage");

    // Each start page differs from the expected one, so a click that changes nothing cannot pass.
    // For example, Codice Fiscale starts from page 3 and must land on page 0.
    QTest::newRow("Codice Fiscale shows page 1") << QStringLiteral("actionCalculation") << 3 << 0;
    QTest::newRow("Ricerca CAP shows page 2") << QStringLiteral("actionPostalCodes") << 0 << 1;
    QTest::newRow("Esatrazione Dati shows page 3") << QStringLiteral("actionExtraction") << 0 << 2;
    QTest::newRow("Nuovo Calcolo shows page 1") << QStringLiteral("actionNewCalculation") << 2 << 0;
}

void MainWindowTest::ribbonCommandsSwitchPages()
{
    QFETCH(QString, action);
    QFETCH(int, startPage);
    QFETCH(int, expectedPage);

    // The page is set directly before clicking. The visibility check afterwards shows that the
    // command switched pages without closing the window.
    pages()->setCurrentIndex(startPage);
    QToolButton* command = find<RibbonGroup>("actionsGroup")->buttonFor(find<QAction>(action));
    QVERIFY(command);
    QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(pages()->currentIndex(), expectedPage);
    QVERIFY(m_window->isVisible());
}

void MainWindowTest::pagesAndStatusBar()
{
    QTabWidget* control = pages();
    QCOMPARE(control->geometry(), QRect(0, 116, 535, 245));
    QCOMPARE(control->currentIndex(), 0);
    const QStringList names = {QStringLiteral("calculationPage"), QStringLiteral("postalCodePage"),
                               QStringLiteral("extractionPage"), QStringLiteral("aboutPage")};
    const QStringList captions = {QStringLiteral("Codice Fiscale"), QStringLiteral("Ricerca Cap"),
                                  QStringLiteral("Estrazione Dati"), QStringLiteral("Autore")};
    QCOMPARE(control->count(), 4);
    for (int page = 0; page < control->count(); ++page) {
        QCOMPARE(control->widget(page)->objectName(), names.at(page));
        QCOMPARE(control->tabText(page), captions.at(page));
    }

    // Page 4 speaks of the program and where corrections go, under its logo.
    auto* logo = find<SvgPicture>("aboutLogo");
    QVERIFY(logo->isLoaded());
    QStringList about;
    // The text of every label on page 4 is joined with spaces, so the word may sit in any label.
    for (const QLabel* line : control->widget(3)->findChildren<QLabel*>())
        about << line->text();
    QVERIFY(about.join(QLatin1Char(' ')).contains(QStringLiteral("correzioni")));

    auto* status = find<QStatusBar>("statusBar");
    QCOMPARE(status->height(), 23);
    QCOMPARE(status->geometry().bottom(), m_window->height() - 1);
    QCOMPARE(status->font().family(), QStringLiteral("Tahoma"));
    auto* notice = find<QLabel>("statusNotice");
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().startsWith(QStringLiteral("Tessiora")));
}

void MainWindowTest::terminaProgrammaClosesAndReleasesTheRegister()
{
    // A search opens the archive; the window's end must leave it closed.
    const auto archiveOpen = [this] {
        const QString archive = QFileInfo(m_places->databasePath()).canonicalFilePath();
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System)) {
            if (descriptor.symLinkTarget() == archive)
                return true;
        }
        return false;
    };
    // A birthplace search drops its list down, so the popup is closed before quitting. Checking
    // that the archive is open first ensures the final check proves a release, not just that the
    // file was never opened.
    find<QLineEdit>("birthplaceSearchEdit")->setText(QStringLiteral("Roma"));
    QTest::mouseClick(find<QPushButton>("birthplaceSearchButton"), Qt::LeftButton);
    find<QComboBox>("birthplaceList")->hidePopup();
    QVERIFY(archiveOpen());

    // The quit command only has to hide the window. The descriptor check runs after reset destroys
    // the window, so the archive may close either at quit or on destruction.
    QTest::mouseClick(find<RibbonGroup>("actionsGroup")->buttonFor(find<QAction>("actionQuit")),
                      Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    m_window.reset();
    QVERIFY(!archiveOpen());
}

void MainWindowTest::elaboraElencoOpensTheListWindowBeside()
{
    // The main window must be active first; otherwise the later wait for the list window's
    // activation would prove nothing about a switch between the two.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    pages()->setCurrentIndex(2);
    // No list window exists before the command is used.
    QVERIFY(!m_window->listWindow());

    QTest::mouseClick(find<RibbonGroup>("actionsGroup")->buttonFor(find<QAction>("actionProcessList")),
                      Qt::LeftButton);
    ListWindow* list = m_window->listWindow();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("Elenco"));
    // The list window is non-modal and no modal widget is up, so the main window stays usable
    // while the list is open.
    QCOMPARE(list->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(list));

    // Back and forth between the two: the main window keeps its page.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(pages()->currentIndex(), 2);

    // Closed and asked for again: the same window, with what it held.
    list->close();
    find<QAction>("actionProcessList")->trigger();
    QCOMPARE(m_window->listWindow(), list);
    QVERIFY(list->isVisible());
}

void MainWindowTest::comingBackFromAnotherApplicationKeepsThePage()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    pages()->setCurrentIndex(1);
    auto* search = find<QLineEdit>("postalSearchEdit");
    search->setFocus();

    // The user switches to another program (no window of ours is active) and back,
    // say to paste a postal code: the page they were using stays.
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(!m_window->isActiveWindow());
    QApplication::setActiveWindow(m_window.get());
    QTRY_VERIFY(m_window->isActiveWindow());

    QCOMPARE(pages()->currentIndex(), 1);
    // Focus is restored through activation events, so the search box is waited for rather than
    // checked at once.
    QTRY_COMPARE(QApplication::focusWidget(), search);
}

void MainWindowTest::comingBackAfterUsingADropDownKeepsThePage()
{
    // The list of places drops down in a window of its own; once it has
    // closed, leaving for another program and coming back keeps the page.
    pages()->setCurrentIndex(1);
    find<QLineEdit>("postalSearchEdit")->setText(QStringLiteral("Milano"));
    QTest::mouseClick(find<QPushButton>("postalSearchButton"), Qt::LeftButton);
    auto* list = find<QComboBox>("postalPlaceList");
    // The search drops the list down; once a row is picked, the test waits for the popup to close
    // and the main window to become active again. Leaving the program only after that keeps the
    // popup's own activation changes out of the check.
    QTRY_VERIFY(list->view()->isVisible());
    QVERIFY(test::pickFromList(list, 0));
    QTRY_VERIFY(!list->view()->isVisible());
    QTRY_VERIFY(m_window->isActiveWindow());

    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(!m_window->isActiveWindow());
    QApplication::setActiveWindow(m_window.get());
    QTRY_VERIFY(m_window->isActiveWindow());

    QCOMPARE(pages()->currentIndex(), 1);
    // The postal code range for the picked row shows that the pick took effect and survived the
    // activation round trip.
    QCOMPARE(find<QLineEdit>("postalCap")->text(), QStringLiteral("20121-20162"));
}

void MainWindowTest::activationReturnsToFirstPageWithFocusInSurname()
{
    // At start the focus is expected in the surname box.
    auto* cognome = find<QLineEdit>("surnameEdit");
    QTRY_COMPARE(QApplication::focusWidget(), cognome);

    pages()->setCurrentIndex(2);
    find<QLineEdit>("codeToReadEdit")->setFocus();

    // Another of the program's windows takes the activation and hands it back,
    // as the print preview does when it closes.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.close();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // After activation comes back from one of the program's own windows, the first page and the
    // surname focus return, unlike the return from another application tested above.
    QTRY_COMPARE(pages()->currentIndex(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), cognome);
}

void MainWindowTest::closingAMessageBoxKeepsThePage()
{
    pages()->setCurrentIndex(2);
    // This code is expected to make extraction show a message box whose text mentions the check
    // character.
    find<QLineEdit>("codeToReadEdit")->setText(QStringLiteral("RSSMRA80A01H501X"));

    QString shown;
    // The click below blocks while the modal box runs its own event loop. A zero-delay timer fires
    // inside that loop, records the text and presses OK so the click can return. If no modal box
    // is up, shown stays empty and the check after the click fails.
    QTimer::singleShot(0, this, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(find<QPushButton>("extractButton"), Qt::LeftButton);
    QVERIFY(shown.contains(QStringLiteral("carattere di controllo")));

    // The desktop hands the activation back to the window under the box.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(pages()->currentIndex(), 2);
}

void MainWindowTest::labelsNameTheirControls_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shownText");

    // The control name serves as the data tag. The text is decoded as UTF-8 because captions may
    // hold accented characters.
    const auto row = [](const char* label, const char* control, const char* text) {
        QTest::newRow(control) << QString::fromLatin1(label) << QString::fromLatin1(control)
                               << QString::fromUtf8(text);
    };
    row("surnameLabel", "surnameEdit", "Cognome");
    row("firstNameLabel", "firstNameEdit", "Nome");
    row("birthDateLabel", "birthDateEdit", "Data di Nascita");
    row("sexLabel", "sexList", "Sesso");
    row("birthplaceSearchLabel", "birthplaceSearchEdit", "Cerca Luogo di Nascita");
    row("birthplaceLabel", "birthplaceList", "Luogo di Nascita");
    row("birthplaceProvinceLabel", "birthplaceProvince", "Prov.");
    row("fiscalCodeLabel", "fiscalCodeResult", "Codice Fiscale");
    row("postalSearchLabel", "postalSearchEdit", "Cerca Comune");
    row("postalPlaceLabel", "postalPlaceList", "Locatità ");
    row("postalProvinceLabel", "postalProvince", "Prov.");
    row("postalIstatLabel", "postalIstat", "ISTAT");
    row("postalCapLabel", "postalCap", "C.A.P.");
    row("codeToReadLabel", "codeToReadEdit", "Codice Fiscale");
    row("readBirthDateLabel", "readBirthDate", "Data di Nascita");
    row("readBirthplaceLabel", "readBirthplace", "Luogo di Nascita");
    row("readProvinceLabel", "readProvince", "Prov.");
    row("readSexLabel", "readSex", "Sesso");
}

void MainWindowTest::labelsNameTheirControls()
{
    QFETCH(QString, label);
    QFETCH(QString, control);
    QFETCH(QString, shownText);

    auto* caption = find<QLabel>(label);
    auto* widget = find<QWidget>(control);
    // The buddy ties the label's mnemonic to its control. The '&' that marks the mnemonic is
    // removed before the shown text is compared.
    QCOMPARE(caption->buddy(), widget);
    QCOMPARE(caption->text().remove(QLatin1Char('&')), shownText);

    // The result box carries a fuller name of its own; every other control is
    // named by its label.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(spoken);
    const QString name = spoken->text(QAccessible::Name);
    // fiscalCodeResult is the only control whose spoken name differs from its label's text.
    if (control == QLatin1String("fiscalCodeResult"))
        QCOMPARE(name, QStringLiteral("Codice Fiscale calcolato"));
    else
        QCOMPARE(name, shownText);
}

void MainWindowTest::tabOrderFollowsTheForm_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("calcolo")
        << 0 << QStringList{QStringLiteral("surnameEdit"),          QStringLiteral("firstNameEdit"),
                            QStringLiteral("birthDateEdit"),        QStringLiteral("sexList"),
                            QStringLiteral("birthplaceSearchEdit"), QStringLiteral("birthplaceSearchButton"),
                            QStringLiteral("birthplaceList"),       QStringLiteral("calculateButton")};
    QTest::newRow("ricerca cap") << 1
                                 << QStringList{QStringLiteral("postalSearchEdit"),
                                                QStringLiteral("postalSearchButton"),
                                                QStringLiteral("postalPlaceList")};
}

void MainWindowTest::tabOrderFollowsTheForm()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);

    pages()->setCurrentIndex(page);
    auto* first = find<QWidget>(order.first());
    // TabFocusReason makes the first control behave as if reached by Tab. QTRY waits because focus
    // may settle only after the window is active.
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Tab is sent to whatever holds focus now, and each press must land on the next name in
        // the list. Focus is checked for null first because objectName would be called on it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
    }
}

void MainWindowTest::mnemonicReachesTheCodeToRead()
{
    // The code box is left out of the Tab chain; its label's Alt+C reaches it.
    pages()->setCurrentIndex(2);
    // Focus is placed on the extract button first, so only Alt+C sent to the window can move it
    // into the code box.
    find<QPushButton>("extractButton")->setFocus();
    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), find<QLineEdit>("codeToReadEdit"));
}

void MainWindowTest::tabFromASkippedBoxGoesOnInFormOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");

    // Tab passes these boxes by, but a click or a label's mnemonic puts the
    // focus in them; from there Tab goes on as from their place in the form.
    const auto row = [](const char* name, int page, const char* from, bool backwards, const char* to) {
        QTest::newRow(name) << page << QString::fromLatin1(from) << backwards << QString::fromLatin1(to);
    };
    // Forwards from a page's last field leaves the page for the ribbon's first button; backwards
    // returns to the previous field in form order.
    row("provincia, forwards", 0, "birthplaceProvince", false, "calculateButton");
    row("provincia, backwards", 0, "birthplaceProvince", true, "birthplaceList");
    row("codice calcolato, on to the ribbon", 0, "fiscalCodeResult", false, "calculationButton");
    row("codice calcolato, backwards", 0, "fiscalCodeResult", true, "calculateButton");
    row("provincia cap, on to the ribbon", 1, "postalProvince", false, "calculationButton");
    row("istat, backwards", 1, "postalIstat", true, "postalPlaceList");
    row("codice da leggere", 2, "codeToReadEdit", false, "extractButton");
    row("data letta, backwards", 2, "readBirthDate", true, "extractButton");
    row("sesso letto, on to the ribbon", 2, "readSex", false, "calculationButton");
}

void MainWindowTest::tabFromASkippedBoxGoesOnInFormOrder()
{
    QFETCH(int, page);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);

    pages()->setCurrentIndex(page);
    auto* start = find<QWidget>(from);
    // The starting box must lack TabFocus, so a row naming an ordinary Tab stop fails here instead
    // of testing plain Tab order.
    QVERIFY(!(start->focusPolicy() & Qt::TabFocus));
    start->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);

    // Backwards navigation sends Backtab together with Shift, the way a keyboard delivers
    // Shift+Tab.
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void MainWindowTest::enterInATypingBoxRunsItsCommand_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    // Search boxes search and drop their list down; the code box is read.
    QTest::newRow("cerca luogo di nascita")
        << 0 << QStringLiteral("birthplaceSearchEdit") << QStringLiteral("forli")
        << QStringLiteral("birthplaceList") << QStringLiteral("birthplaceProvince") << QStringLiteral("FC");
    QTest::newRow("cerca comune") << 1 << QStringLiteral("postalSearchEdit") << QStringLiteral("milano")
                                  << QStringLiteral("postalPlaceList") << QStringLiteral("postalCap")
                                  << QStringLiteral("20121-20162");
    QTest::newRow("codice fiscale") << 2 << QStringLiteral("codeToReadEdit")
                                    << QStringLiteral("rssmra80a01h501u") << QString()
                                    << QStringLiteral("readBirthplace") << QStringLiteral("Roma");
}

void MainWindowTest::enterInATypingBoxRunsItsCommand()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, list);
    QFETCH(QString, result);
    QFETCH(QString, expected);

    pages()->setCurrentIndex(page);
    auto* typing = find<QLineEdit>(box);
    QVERIFY(typing);
    // The box gets focus as if through a shortcut, then the text is typed and Return pressed.
    typing->setFocus(Qt::ShortcutFocusReason);
    QTest::keyClicks(typing, typed);
    QTest::keyClick(typing, Qt::Key_Return);

    // An empty list column, as in the code-reading row, means there is no drop-down to wait for
    // before reading the result.
    if (!list.isEmpty()) {
        auto* lookup = find<QComboBox>(list);
        QTRY_VERIFY(lookup->view()->isVisible());
        lookup->hidePopup();
    }
    QCOMPARE(find<QLineEdit>(result)->text(), expected);
    // Enter must run the command without raising any message box counted by
    // MessageBox::shownCount, and must leave the page where it was.
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(pages()->currentIndex(), page);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
