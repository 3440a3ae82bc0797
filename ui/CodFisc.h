#pragma once

// The main window: ribbon of commands over four pages (calculation, postal
// codes, reading a code back, about), and the status bar.

#include "CardDocument.h"
#include "CodFiscImpl.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class TTFormCodiceFiscale;
}

namespace tessiora {

class MunicipalityRegister;

class TTFormCodiceFiscale : public QMainWindow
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
    explicit TTFormCodiceFiscale(const QString& databasePath = QString(), Splash splash = Splash::Show,
                                 QWidget* parent = nullptr);
    ~TTFormCodiceFiscale() override;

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
    const CardDocument& ppReport1() const { return m_ppReport1; }

public slots:
    void dxBarLargeButton1Click();
    void dxBarLargeButton2Click();
    void dxBarLargeButton5Click();
    void dxBarLargeButton6Click();
    void BtnStampaClick();
    void BtnNuovoClick();
    void BtnCalcolaClick();
    void cxButton2Click();
    void cxButton3Click();
    void cxButton1Click();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(const QString& databasePath, Splash splash);
    void FormActivate();
    void FormDestroy();
    void ShowSplash();

    void connectCommands();
    void attachRegister();
    void showPostalCodeList();
    void showRegisterError();

    std::unique_ptr<Ui::TTFormCodiceFiscale> m_ui;
    MunicipalityRegister* m_register = nullptr;
    ComposerState m_composerState;
    CardDocument m_ppReport1;
    // True while the window that took the activation away was one of our
    // message boxes: closing a box must not send the user back to page 1.
    enum class TakenBy
    {
        OwnWindow,
        MessageBox,
        AnotherApplication
    };
    // The first showing counts as coming back from one of our windows (the splash).
    TakenBy m_activationTakenBy = TakenBy::OwnWindow;
    bool m_centred = false;
};

} // namespace tessiora
