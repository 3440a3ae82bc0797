#pragma once

// The main window: ribbon of commands over four pages (calculation, postal
// codes, reading a code back, about), and the status bar.

#include "CardDocument.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace tessiora {

class ListWindow;
class LookupList;
class MunicipalityRegister;
class MunicipalityTableModel;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class Splash
    {
        Show,
        Skip
    };

    // databasePath: the places file; empty means the usual places (see
    // MunicipalityRegister::ConfigureRegister). Tests build the window with
    // Splash::Skip so they need not sit through the banner.
    explicit MainWindow(const QString& databasePath = QString(), Splash splash = Splash::Show,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The calculation page's texts as the user sees them, for the printed card.
    struct CardTexts
    {
        QString code;
        QString surname;
        QString firstName;
        QString birthplace;
        QString province;
        QString birthDate;
        QString sex;
    };
    CardTexts cardTexts() const;

    MunicipalityRegister* municipalityRegister() const { return m_register; }
    // The card document as "Stampa Documento" last filled it.
    const CardDocument& cardDocument() const { return m_cardDocument; }
    // The window "Elenco" once "Elabora Elenco" has opened it; null before.
    ListWindow* listWindow() const { return m_listWindow; }

public slots:
    void showCalculationPage();
    void showPostalCodePage();
    void showExtractionPage();
    void quitProgram();
    void printCard();
    void newCalculation();
    void openListWindow();
    void calculate();
    void searchBirthplace();
    void searchPostalPlace();
    void readCode();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void startUp(const QString& databasePath, Splash splash);
    void returnToFirstPage();
    void showSplash();

    void connectCommands();
    void attachRegister();
    void clearCodeOnChange();
    void showBirthplace();
    // Enter on page 1: calculates when every datum is there, else moves to
    // the first one missing.
    void enterOnCalculationPage();
    void showPostalCodeList();
    void showRegisterError();

    std::unique_ptr<Ui::MainWindow> m_ui;
    MunicipalityRegister* m_register = nullptr;
    MunicipalityTableModel* m_birthplaces = nullptr; // page 1's own search rows
    LookupList* m_birthplaceList = nullptr;
    LookupList* m_postalPlaceList = nullptr;
    CardDocument m_cardDocument;
    ListWindow* m_listWindow = nullptr;
    // True while the window that took the activation away was one of our
    // message boxes: closing a box must not send the user back to page 1.
    enum class TakenBy
    {
        OwnWindow,
        MessageBox,
        // The list window works beside this one: going back and forth
        // between the two must not send the user back to page 1 either.
        WindowBeside,
        AnotherApplication
    };
    // The first showing counts as coming back from one of our windows (the splash).
    TakenBy m_activationTakenBy = TakenBy::OwnWindow;
    bool m_centred = false;
};

} // namespace tessiora
