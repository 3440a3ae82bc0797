#pragma once

// The main window: ribbon of commands over four pages (calculation, postal
// codes, reading a code back, about), and the status bar.

#include "CardDocument.h"
#include "PlaceListing.h"

#include <QImage>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <vector>

class QDataWidgetMapper;

namespace Ui {
class MainWindow;
}

namespace tessiora {

class ListWindow;
class LookupList;
class PlaceResolver;
class PlaceTableModel;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class Splash
    {
        Show,
        Skip
    };

    // databasePath: the places file; empty means the one named by the
    // environment, else the one that came with the program (see
    // PlaceArchiveLocation), never one that merely lies in the current folder. Tests build the window with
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

    // The places archive the window reads.
    QString archivePath() const { return m_archivePath; }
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
    // "Leggi da immagine…": the code of a photo or scan of a card.
    void readCodeFromPictureFile();
    // Ctrl+V on the extraction page with a picture on the clipboard.
    void pastePicture();

protected:
    bool event(QEvent* event) override;
    // Enter on page 1; drops and pastes of pictures on the extraction page.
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
    void showPostalPlace();
    void showArchiveError();
    void showArchive();
    // The archive's one reader; made again after a failure, so that a file
    // put right while the window is open is read.
    PlaceResolver& places();
    // The rows a search lists; when none holds the text, the place its short
    // form stands for, or a word in the status bar on the nearest names.
    std::vector<PlaceListing> searchPlaces(const QString& typed);
    // Enter on page 1: calculates when every datum is there, else moves to
    // the first one missing.
    void enterOnCalculationPage();
    // Reads the code of image, or of the picture file at path when there is
    // one, as if it were typed; several codes: the user picks one.
    void readCodeFromPicture(const QImage& image, const QString& path);
    // A picture dropped on the extraction page, or pasted into its code box;
    // whether the event was one.
    bool pictureEvent(QEvent* event);

    std::unique_ptr<Ui::MainWindow> m_ui;
    QString m_archivePath;
    std::unique_ptr<PlaceResolver> m_places;
    PlaceTableModel* m_birthplaces = nullptr;  // page 1's own search rows
    PlaceTableModel* m_postalPlaces = nullptr; // page 2's
    QDataWidgetMapper* m_birthplaceBoxes = nullptr;
    QDataWidgetMapper* m_postalBoxes = nullptr;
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
