// "Stampa Documento" on the real window: what lands on the two cards of the
// page, read from the window's own document and from its PDF, and the preview
// that the command opens and that hands page 1 back when it closes.

#include "CardDocument.h"
#include "CardLayout.h"
#include "CardPreviewDialog.h"
#include "DateBox.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PdfWords.h"
#include "PlacesFixture.h"
#include "RibbonLargeButton.h"
#include "WindowTestBase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace tessiora;
using Field = CardDocument::Field;

namespace {

// What the code field of both cards is expected to carry after a failed calculation.
const QString ErrorText = QStringLiteral("ERRORE: Controllare i dati!");

// The texts of one printing, in the order code, surname, first name,
// birthplace, province, date of birth, sex.
using SevenTexts = std::array<QString, 7>;

// Each card's fields in that same order.
constexpr std::array<Field, 7> FiscalCardFields{Field::FiscalCardCode,      Field::FiscalCardSurname,
                                                Field::FiscalCardFirstName, Field::FiscalCardBirthplace,
                                                Field::FiscalCardProvince,  Field::FiscalCardBirthDate,
                                                Field::FiscalCardSex};
// These four tables share one index order, so expected[i], FieldNames[i] and both cards' fields
// and spots refer to the same datum; reordering one table alone makes the checks compare
// mismatched fields.
constexpr std::array<Field, 7> HealthCardFields{Field::HealthCardCode,      Field::HealthCardSurname,
                                                Field::HealthCardFirstName, Field::HealthCardBirthplace,
                                                Field::HealthCardProvince,  Field::HealthCardBirthDate,
                                                Field::HealthCardSex};
constexpr std::array<cardlayout::TextSpot, 7> FiscalCardSpots{
    cardlayout::FiscalCardCode,       cardlayout::FiscalCardSurname,  cardlayout::FiscalCardName,
    cardlayout::FiscalCardBirthplace, cardlayout::FiscalCardProvince, cardlayout::FiscalCardBirthDate,
    cardlayout::FiscalCardSex};
constexpr std::array<cardlayout::TextSpot, 7> HealthCardSpots{
    cardlayout::HealthCardCode,       cardlayout::HealthCardSurname,  cardlayout::HealthCardName,
    cardlayout::HealthCardBirthplace, cardlayout::HealthCardProvince, cardlayout::HealthCardBirthDate,
    cardlayout::HealthCardSex};
// Labels used only in failure messages, indexed like the tables above.
const char* const FieldNames[] = {"codice", "cognome", "nome", "luogo", "provincia", "data", "sesso"};

// Largest distance, in millimetres on each axis, allowed between a found word's box and the spot
// where it should start.
constexpr double Tolerance = 0.5;

// Where a field's text starts on the page, in millimetres from its top-left corner.
QPointF onPage(const cardlayout::TextSpot& spot)
{
    // Spots are relative to the details area, so the page margin and DetailTop are both added; for
    // example, a spot at left 10, top 5 lands at (Margin + 10, Margin + DetailTop + 5).
    return {cardlayout::Margin + spot.left, cardlayout::Margin + cardlayout::DetailTop + spot.top};
}

} // namespace

// Drives the window's print command and checks both the CardDocument it fills and the PDF written
// from it; m_dir receives one PDF per data row.
class PrintCommandTest : public test::WindowTestBase
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cardsCarryThePage_data();
    void cardsCarryThePage();
    void previewOpensInItalianAtPageWidth();
    void closingThePreviewBringsPageOneBack_data();
    void closingThePreviewBringsPageOneBack();

private:
    void fillInRossiMario(const QString& surname);
    // Runs "Stampa Documento"; inPreview gets the open preview, and closes it
    // unless it has closed the preview itself. False when no preview opened.
    bool print(const std::function<void(CardPreviewDialog&)>& inPreview = {});

    QTemporaryDir m_dir;
};

void PrintCommandTest::initTestCase()
{
    // Runs the base setup first, then stops the whole run if the directory for the PDFs could not
    // be created.
    WindowTestBase::initTestCase();
    QVERIFY(m_dir.isValid());
}

// Fills page 1 with a fixed person born in Roma and presses calculate; passing an empty surname
// makes the calculation fail.
void PrintCommandTest::fillInRossiMario(const QString& surname)
{
    find<QLineEdit>("surnameEdit")->setText(surname);
    find<QLineEdit>("firstNameEdit")->setText(QStringLiteral("Mario"));
    find<DateBox>("birthDateEdit")->setFocus();
    // The date is typed key by key into the focused DateBox, so its own input handling runs as it
    // would for a user.
    QTest::keyClicks(find<DateBox>("birthDateEdit"), QStringLiteral("1/1/1980"));
    find<QComboBox>("sexList")->setCurrentIndex(0);
    searchBirthplace(QStringLiteral("Roma"));
    auto* list = find<QComboBox>("birthplaceList");
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, QStringLiteral("H501"))));
    // Queued before calculating, so any message box the calculation raises is answered without
    // blocking.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("calculateButton");
}

bool PrintCommandTest::print(const std::function<void(CardPreviewDialog&)>& inPreview)
{
    bool opened = false;
    // Lives no longer than this call, so that a command that opens no
    // preview leaves no answer behind for a later test.
    QTimer answer;
    answer.setSingleShot(true);
    // The zero-delay timer fires from the event loop once trigger() is running; if the command
    // opens a modal preview, the timer finds it as the active modal widget, and otherwise opened
    // stays false.
    connect(&answer, &QTimer::timeout, this, [&] {
        // QPointer becomes null if inPreview's actions destroy the dialog, so the later checks
        // never touch a deleted object.
        QPointer<CardPreviewDialog> preview =
            qobject_cast<CardPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        opened = true;
        if (inPreview)
            inPreview(*preview);
        // Only a preview that is still showing is rejected, so a callback that already closed it
        // does not close it twice.
        if (preview && preview->isVisible())
            preview->reject();
    });
    // Started before trigger() so that the timeout is already queued when the command starts its
    // work.
    answer.start(0);
    trigger("actionPrint");
    return opened;
}

void PrintCommandTest::cardsCarryThePage_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    const QString none;
    // QStringList(7) holds seven empty strings: nothing is printed before any calculation.
    QTest::newRow("prima di ogni calcolo: tutto vuoto") << QStringList() << QStringList(7);
    // As typed: the cards do not upper-case what the page shows.
    QTest::newRow("calcolo riuscito") << QStringList{QStringLiteral("calcola")}
                                      << QStringList{QStringLiteral("RSSMRA80A01H501U"),
                                                     QStringLiteral("Rossi"),
                                                     QStringLiteral("Mario"),
                                                     QStringLiteral("Roma"),
                                                     QStringLiteral("RM"),
                                                     QStringLiteral("01/01/1980"),
                                                     QStringLiteral("Maschile")};
    // After a failed calculation the code fields carry ErrorText and the surname is empty, while
    // the other typed data still print.
    QTest::newRow("calcolo fallito") << QStringList{QStringLiteral("calcola fallito")}
                                     << QStringList{ErrorText,
                                                    none,
                                                    QStringLiteral("Mario"),
                                                    QStringLiteral("Roma"),
                                                    QStringLiteral("RM"),
                                                    QStringLiteral("01/01/1980"),
                                                    QStringLiteral("Maschile")};
    // Printed once before: the second printing overwrites every field.
    QTest::newRow("dopo Nuovo Calcolo: restano sesso, luogo e provincia")
        << QStringList{QStringLiteral("calcola"), QStringLiteral("stampa"), QStringLiteral("nuovo")}
        << QStringList{none,
                       none,
                       none,
                       QStringLiteral("Roma"),
                       QStringLiteral("RM"),
                       none,
                       QStringLiteral("Maschile")};
    // The code goes with the data it was computed from, never beside others.
    QTest::newRow("nome cambiato dopo il calcolo: nessun codice")
        << QStringList{QStringLiteral("calcola"), QStringLiteral("Giulia")}
        << QStringList{none,
                       QStringLiteral("Rossi"),
                       QStringLiteral("Giulia"),
                       QStringLiteral("Roma"),
                       QStringLiteral("RM"),
                       QStringLiteral("01/01/1980"),
                       QStringLiteral("Maschile")};
}

void PrintCommandTest::cardsCarryThePage()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    // Steps run in order, each word standing for one user action; a word matching no branch does
    // nothing.
    for (const QString& step : steps) {
        if (step == QLatin1String("calcola"))
            fillInRossiMario(QStringLiteral("Rossi"));
        else if (step == QLatin1String("calcola fallito"))
            fillInRossiMario(QString()); // no surname makes no code
        else if (step == QLatin1String("stampa"))
            QVERIFY(print());
        else if (step == QLatin1String("Giulia"))
            find<QLineEdit>("firstNameEdit")->setText(step);
        else if (step == QLatin1String("nuovo"))
            trigger("actionNewCalculation");
        // A failed QVERIFY inside a helper returns only from that helper, so the failure flag is
        // checked here to stop before printing.
        if (QTest::currentTestFailed())
            return;
    }
    // This last printing is the one whose document and PDF are checked below.
    QVERIFY(print());

    const CardDocument& document = m_window->cardDocument();
    // Both cards must carry the same seven texts, and each failure message names the card and the
    // field.
    for (std::size_t i = 0; i < 7; ++i) {
        const QString& text = expected[qsizetype(i)];
        const QByteArray name = FieldNames[i];
        QVERIFY2(document.field(FiscalCardFields[i]) == text,
                 (QByteArray("tessera codice fiscale, ") + name).constData());
        QVERIFY2(document.field(HealthCardFields[i]) == text,
                 (QByteArray("tessera sanitaria, ") + name).constData());
    }

    // And as the page comes out of the printer.
    const QString path =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
    QVERIFY(document.writePdf(path));
    const std::optional<PdfPage> page = readPdfPage(path);
    QVERIFY(page);
    for (std::size_t i = 0; i < 7; ++i) {
        const QString& text = expected[qsizetype(i)];
        for (const cardlayout::TextSpot& spot : {FiscalCardSpots[i], HealthCardSpots[i]}) {
            const QPointF where = onPage(spot);
            const QString context = QStringLiteral("%1 «%2» at (%3, %4) mm")
                                        .arg(QString::fromLatin1(FieldNames[i]), text)
                                        .arg(where.x())
                                        .arg(where.y());
            if (text.isEmpty()) {
                // An empty field must leave no word starting within 1 mm of its spot.
                QVERIFY2(page->wordsStartingAt(where.x(), where.y(), 1.0).isEmpty(), qPrintable(context));
                continue;
            }
            // The same text can occur more than once on the page, as on both cards, so it is
            // enough that one occurrence starts within Tolerance of this spot on both axes.
            const QList<QRectF> found = page->find(text);
            QVERIFY2(std::any_of(found.cbegin(), found.cend(),
                                 [&](const QRectF& box) {
                                     return std::abs(box.left() - where.x()) <= Tolerance &&
                                            std::abs(box.top() - where.y()) <= Tolerance;
                                 }),
                     qPrintable(context));
        }
    }
}

void PrintCommandTest::previewOpensInItalianAtPageWidth()
{
    // These are recorded inside the callback while the preview is open, and compared only after
    // print() has closed it.
    QString caption;
    bool modal = false;
    QString zoom;
    QWidget* parent = nullptr;
    bool onScreen = false;
    QVERIFY(print([&](CardPreviewDialog& preview) {
        // Frame geometry includes the window frame, so the whole window, not only its contents,
        // must fit in its screen's available area.
        onScreen = preview.screen()->availableGeometry().contains(preview.frameGeometry());
        caption = preview.windowTitle();
        modal = preview.isModal();
        parent = preview.parentWidget();
        // If no zoomBox child exists, zoom stays empty and the comparison below fails.
        if (auto* zoomBox = preview.findChild<QComboBox*>(QStringLiteral("zoomBox")))
            zoom = zoomBox->currentText();
    }));
    QCOMPARE(caption, QStringLiteral("Anteprima di stampa"));
    QVERIFY(modal);
    QCOMPARE(parent, m_window.get());
    QVERIFY(onScreen);
    QCOMPARE(zoom, QStringLiteral("Larghezza della pagina"));
    // The command leaves nothing open behind it.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_window->findChildren<CardPreviewDialog*>().isEmpty());
}

void PrintCommandTest::closingThePreviewBringsPageOneBack_data()
{
    // Each row starts on a given page with focus in a given box, closes the preview one way, and
    // expects page 1 with focus in the surname box.
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<QString>("focusOn");

    QTest::newRow("Chiudi, da Ricerca Cap")
        << QStringLiteral("closeButton") << 1 << QStringLiteral("postalSearchEdit");
    QTest::newRow("Esc, da Estrazione Dati")
        << QStringLiteral("Esc") << 2 << QStringLiteral("codeToReadEdit");
    QTest::newRow("Chiudi, da Codice Fiscale con il cursore in Nome")
        << QStringLiteral("closeButton") << 0 << QStringLiteral("firstNameEdit");
}

void PrintCommandTest::closingThePreviewBringsPageOneBack()
{
    QFETCH(QString, closeBy);
    QFETCH(int, startPage);
    QFETCH(QString, focusOn);

    pages()->setCurrentIndex(startPage);
    auto* elsewhere = find<QWidget>(focusOn);
    elsewhere->setFocus();
    // Waits until focus has really moved, so the final check proves that closing the preview moved
    // it back.
    QTRY_COMPARE(QApplication::focusWidget(), elsewhere);

    bool closed = false;
    QVERIFY(print([&](CardPreviewDialog& preview) {
        if (closeBy == QLatin1String("Esc")) {
            QTest::keyClick(&preview, Qt::Key_Escape);
        } else {
            // closeBy is an object name inside the dialog; a failed QVERIFY here returns only from
            // the callback, which leaves closed false so the check after print() fails.
            auto* button = preview.findChild<QPushButton*>(closeBy);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Read before print() would reject the dialog, so it reflects only this close action.
        closed = !preview.isVisible();
    }));
    QVERIFY(closed);

    // QTRY_ polls because activation, the page switch and the focus change can arrive through
    // later events.
    QTRY_VERIFY(m_window->isActiveWindow());
    QTRY_COMPARE(pages()->currentIndex(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), find<QLineEdit>("surnameEdit"));
}

QTEST_MAIN(PrintCommandTest)
#include "PrintCommandTest.moc"
