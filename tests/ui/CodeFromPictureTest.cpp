// The extraction page with the codes offices meet besides a person's: 11
// digits typed in, a code read from a picture of a card (opened, dropped or
// pasted), and a barcode reader that types the code and Enter.

#include "CardPictures.h"
#include "ChoiceDialog.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "WindowTestBase.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

using namespace tessiora;

namespace {

// First line of the kind label after an 11-digit code is extracted; tests compare the label
// against this, a newline and the verdict line.
const QString NumericKind =
    QStringLiteral("codice fiscale numerico: società, ente o codice provvisorio di una persona");
// Contents of the four read boxes after a valid person's code, in the order boxes() returns them:
// birth date, birthplace, province, sex.
const QStringList RossiBoxes = {QStringLiteral("1/01/80"), QStringLiteral("Roma"), QStringLiteral("RM"),
                                QStringLiteral("M")};
// Four null strings; they still equal the empty texts of cleared line edits, because QString
// equality compares content and treats null and empty alike.
const QStringList EmptyBoxes = {QString(), QString(), QString(), QString()};

} // namespace

// Drives the extraction page through its widgets, with file, choice and message dialogs answered
// ahead of time through their static hooks.
class CodeFromPictureTest : public test::WindowTestBase
{
    Q_OBJECT

public:
    CodeFromPictureTest()
        : WindowTestBase(2)
    {}

private slots:
    void init();
    void cleanup();

    void numericCode_data();
    void numericCode();
    void personCodeAfterNumericOne();
    void barcodeReaderTypesCodeAndEnter();
    void enterInTheCalculatedCodeDoesNothing();
    void readsPictureChosenInTheDialog_data();
    void readsPictureChosenInTheDialog();
    void pictureWithoutValidCode_data();
    void pictureWithoutValidCode();
    void cancelledDialogChangesNothing();
    void severalCodesLetTheUserPick();
    void droppedFile();
    void pastedPicture();
    void pastedTextIsStillText();

private:
    QStringList boxes() const;
    QString picture(const char* name);
    void extract(const QString& code);

    test::CardPictures m_pictures;
};

// The dialog hooks are static and outlive a test function, so they are reset before each test;
// otherwise a queued file or a shown count from the previous test would carry over.
void CodeFromPictureTest::init()
{
    WindowTestBase::init();
    ChoiceDialog::forgetShown();
    FileDialog::clearNextFile();
}

// Clears the same hooks again before the base cleanup, so a test that fails before using its
// queued file leaves nothing for the next one.
void CodeFromPictureTest::cleanup()
{
    FileDialog::clearNextFile();
    ChoiceDialog::forgetShown();
    WindowTestBase::cleanup();
}

// The order here must match RossiBoxes and EmptyBoxes, since tests compare the whole list at once.
QStringList CodeFromPictureTest::boxes() const
{
    return {find<QLineEdit>("readBirthDate")->text(), find<QLineEdit>("readBirthplace")->text(),
            find<QLineEdit>("readProvince")->text(), find<QLineEdit>("readSex")->text()};
}

// Returns an empty path when CardPictures can't supply the named picture, and logs its error
// first; callers then fail on their own emptiness check with the reason already in the output.
QString CodeFromPictureTest::picture(const char* name)
{
    const QString path = m_pictures.path(QString::fromLatin1(name));
    if (path.isEmpty())
        qWarning("%s", qPrintable(m_pictures.error()));
    return path;
}

// Presets the message box to Ok so an invalid code's message closes instead of blocking the click.
// The answer goes back to NoButton afterwards so the preset doesn't reach later steps.
void CodeFromPictureTest::extract(const QString& code)
{
    find<QLineEdit>("codeToReadEdit")->setText(code);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(find<QPushButton>("extractButton"), Qt::LeftButton);
    MessageBox::setNextAnswer(QMessageBox::NoButton);
}

// Each row gives the text entered, the expected second line of the kind label, and whether a
// message box must appear.
void CodeFromPictureTest::numericCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("verdict"); // second line of the page's words
    QTest::addColumn<bool>("message");    // an invalid code also gets the usual box

    QTest::newRow("firm") << QStringLiteral("03189950961") << QStringLiteral("codice ufficio 096 · valido")
                          << false;
    QTest::newRow("body, office 999")
        << QStringLiteral("00140869991") << QStringLiteral("codice ufficio 999 · valido") << false;
    // The leading "IT " is accepted: the verdict is the same as for the bare digits.
    QTest::newRow("partita IVA with IT")
        << QStringLiteral("IT 03189950961") << QStringLiteral("codice ufficio 096 · valido") << false;
    // Only the last digit differs from the firm row, 2 instead of 1, and the verdict names both.
    QTest::newRow("wrong check digit")
        << QStringLiteral("03189950962")
        << QStringLiteral(
               "codice ufficio 096 · non valido: cifra di controllo «2» errata: dovrebbe essere «1»")
        << true;
    QTest::newRow("office out of range")
        << QStringLiteral("12345675008")
        << QStringLiteral(
               "non valido: codice ufficio 500 inesistente (gli uffici sono da 001 a 100, 120, 121, 888 "
               "e 999)")
        << true;
    QTest::newRow("ten digits") << QStringLiteral("0318995096")
                                << QStringLiteral("non valido: il codice numerico ha 10 cifre invece di 11")
                                << true;
    QTest::newRow("twelve digits") << QStringLiteral("031899509610")
                                   << QStringLiteral(
                                          "non valido: il codice numerico ha 12 cifre invece di 11")
                                   << true;
    // The letter O stands where a digit belongs; the verdict counts positions from 1, so it is
    // position 8.
    QTest::newRow("letter among the digits")
        << QStringLiteral("0318995O961")
        << QStringLiteral("non valido: in posizione 8 ci vuole una cifra, non «O»") << true;
}

void CodeFromPictureTest::numericCode()
{
    QFETCH(QString, code);
    QFETCH(QString, verdict);
    QFETCH(bool, message);
    extract(code);
    // Such a code carries no birth data: the four boxes stay empty.
    QCOMPARE(boxes(), EmptyBoxes);
    // The label holds the kind line, a newline, then the verdict for this row.
    QCOMPARE(find<QLabel>("codeKindLabel")->text(), NumericKind + QLatin1Char('\n') + verdict);
    QCOMPARE(MessageBox::shownCount(), message ? 1 : 0);
    // The message must contain the verdict after its "non valido: " prefix; for the ten digits row
    // that is "il codice numerico ha 10 cifre invece di 11". section(sep, 1) keeps everything
    // after the first separator.
    if (message)
        QVERIFY2(MessageBox::lastText().contains(verdict.section(QStringLiteral("non valido: "), 1)),
                 qPrintable(MessageBox::lastText()));
}

// A person's code extracted after a numeric one must fill the boxes and also clear the kind label
// the numeric code set.
void CodeFromPictureTest::personCodeAfterNumericOne()
{
    extract(QStringLiteral("03189950961"));
    extract(QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(boxes(), RossiBoxes);
    QCOMPARE(find<QLabel>("codeKindLabel")->text(), QString());
}

void CodeFromPictureTest::barcodeReaderTypesCodeAndEnter()
{
    // A USB barcode reader is a keyboard: it types the code and Enter into
    // the box that has the focus.
    auto* codeBox = find<QLineEdit>("codeToReadEdit");
    // Clicking gives the box focus, but focus arrives through events, hence the waiting check.
    QTest::mouseClick(codeBox, Qt::LeftButton);
    QTRY_VERIFY(codeBox->hasFocus());
    QTest::keyClicks(codeBox, QStringLiteral("RSSMRA80A01H501U"));
    // Return in the code box must run the extraction just as the button does.
    QTest::keyClick(codeBox, Qt::Key_Return);
    QCOMPARE(boxes(), RossiBoxes);
    QCOMPARE(MessageBox::shownCount(), 0);

    // keyClicks appends, so the first code is cleared before typing the second.
    codeBox->clear();
    QTest::keyClicks(codeBox, QStringLiteral("03189950961"));
    // The keypad Enter is a different key from Return and must trigger the extraction as well.
    QTest::keyClick(codeBox, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(find<QLabel>("codeKindLabel")->text(),
             NumericKind + QStringLiteral("\ncodice ufficio 096 · valido"));
}

void CodeFromPictureTest::enterInTheCalculatedCodeDoesNothing()
{
    // A reader aimed at a card while page 1 is open types into its code box.
    pages()->setCurrentIndex(0);
    // The field showing the calculated code, on the page at index 0.
    auto* result = find<QLineEdit>("fiscalCodeResult");
    QTest::mouseClick(result, Qt::LeftButton);
    QTest::keyClicks(result, QStringLiteral("RSSMRA80A01H501U"));
    // Return here must show no message, stay on page 0, and not fill the form from the typed code;
    // an empty surname checks that last point.
    QTest::keyClick(result, Qt::Key_Return);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(pages()->currentIndex(), 0);
    QCOMPARE(find<QLineEdit>("surnameEdit")->text(), QString());
}

// Every row names a CardPictures picture; the loop rows must all yield test::PictureCode with the
// person's boxes filled and no kind label.
void CodeFromPictureTest::readsPictureChosenInTheDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("kind");

    for (const char* name : {"clean.png", "rotated-90.png", "photo.jpg", "scan.pdf", "health-card-back"})
        QTest::newRow(name) << QString::fromLatin1(name) << test::PictureCode << RossiBoxes << QString();
    // A numeric code read from a picture fills the code box and the kind label but leaves the four
    // boxes empty.
    QTest::newRow("11-digit code on a health card")
        << QStringLiteral("numeric-health-card") << test::NumericPictureCode << EmptyBoxes
        << NumericKind + QStringLiteral("\ncodice ufficio 096 · valido");
}

void CodeFromPictureTest::readsPictureChosenInTheDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QStringList, shown);
    QFETCH(QString, kind);
    // Checked here with QVERIFY2 so the failure message carries the picture error.
    const QString path = m_pictures.path(name);
    QVERIFY2(!path.isEmpty(), qPrintable(m_pictures.error()));
    FileDialog::setNextFile(path);
    QTest::mouseClick(find<QPushButton>("readImageButton"), Qt::LeftButton);
    QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), code);
    QCOMPARE(boxes(), shown);
    QCOMPARE(find<QLabel>("codeKindLabel")->text(), kind);
    QCOMPARE(MessageBox::shownCount(), 0);
}

void CodeFromPictureTest::pictureWithoutValidCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("no barcode") << QStringLiteral("no-barcode")
                                << QStringLiteral("Nessun codice a barre leggibile");
    QTest::newRow("barcode of an invalid code")
        << QStringLiteral("invalid-code")
        << QStringLiteral("non sono codici fiscali validi: «RSSMRA80A01H501X»");
}

void CodeFromPictureTest::pictureWithoutValidCode()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    const QString path = m_pictures.path(name);
    QVERIFY2(!path.isEmpty(), qPrintable(m_pictures.error()));
    // Text typed beforehand must still be there after a failed read.
    find<QLineEdit>("codeToReadEdit")->setText(QStringLiteral("typed before"));
    FileDialog::setNextFile(path);
    // The read is expected to fail with a message, so Ok is preset to close it.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(find<QPushButton>("readImageButton"), Qt::LeftButton);
    QCOMPARE(MessageBox::shownCount(), 1);
    // Every failure message begins with the same prefix; the row's text then names the specific
    // reason.
    QVERIFY2(MessageBox::lastText().startsWith(QStringLiteral("Nessun codice fiscale trovato in «")),
             qPrintable(MessageBox::lastText()));
    QVERIFY2(MessageBox::lastText().contains(said), qPrintable(MessageBox::lastText()));
    QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), QStringLiteral("typed before"));
    QCOMPARE(boxes(), EmptyBoxes);
}

void CodeFromPictureTest::cancelledDialogChangesNothing()
{
    extract(QStringLiteral("RSSMRA80A01H501U"));
    // The file dialog answers with an empty path, as when cancelled; the earlier extraction must
    // stay untouched and no message may appear.
    FileDialog::setNextFile(QString());
    QTest::mouseClick(find<QPushButton>("readImageButton"), Qt::LeftButton);
    QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(boxes(), RossiBoxes);
    QCOMPARE(MessageBox::shownCount(), 0);
}

void CodeFromPictureTest::severalCodesLetTheUserPick()
{
    const QString path = picture("two-codes");
    QVERIFY(!path.isEmpty());
    FileDialog::setNextFile(path);
    // The numeric code is chosen ahead of time; the dialog must still have listed both codes.
    ChoiceDialog::setNextChoice(test::NumericPictureCode);
    QTest::mouseClick(find<QPushButton>("readImageButton"), Qt::LeftButton);
    QCOMPARE(ChoiceDialog::shownCount(), 1);
    QCOMPARE(ChoiceDialog::lastItems().size(), 2);
    QVERIFY(ChoiceDialog::lastItems().contains(test::PictureCode));
    QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), test::NumericPictureCode);

    // Cancelling the choice leaves the page as it was.
    FileDialog::setNextFile(path);
    // nullopt answers the choice as cancelled. shownCount counts every showing since init, hence 2
    // after the second read.
    ChoiceDialog::setNextChoice(std::nullopt);
    QTest::mouseClick(find<QPushButton>("readImageButton"), Qt::LeftButton);
    QCOMPARE(ChoiceDialog::shownCount(), 2);
    QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), test::NumericPictureCode);
}

void CodeFromPictureTest::droppedFile()
{
    const QString path = picture("tilted-4.png");
    QVERIFY(!path.isEmpty());
    // The same drop goes to the code box and to the whole current page, so both must take a
    // dropped file.
    for (QWidget* target :
         {static_cast<QWidget*>(find<QLineEdit>("codeToReadEdit")), pages()->currentWidget()}) {
        // Cleared each pass so the second pass proves its own drop filled the box.
        find<QLineEdit>("codeToReadEdit")->clear();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint spot(5, 5);
        // A widget only receives the drop if it accepted the drag enter, so acceptance is checked
        // before dropping.
        QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), test::PictureCode);
        QCOMPARE(boxes(), RossiBoxes);
    }
}

void CodeFromPictureTest::pastedPicture()
{
    // The picture goes on the clipboard as image data, not as a file.
    const QImage image(picture("rotated-180.png"));
    QVERIFY(!image.isNull());
    QApplication::clipboard()->setImage(image);
    auto* codeBox = find<QLineEdit>("codeToReadEdit");
    QTest::mouseClick(codeBox, Qt::LeftButton);
    // Ctrl+V with an image on the clipboard must read the code from the image.
    QTest::keyClick(codeBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(codeBox->text(), test::PictureCode);
    QCOMPARE(boxes(), RossiBoxes);
}

void CodeFromPictureTest::pastedTextIsStillText()
{
    // Text on the clipboard must paste as plain text, with no picture reading and no message.
    QApplication::clipboard()->setText(QStringLiteral("RSSMRA80A01H501U"));
    auto* codeBox = find<QLineEdit>("codeToReadEdit");
    QTest::mouseClick(codeBox, Qt::LeftButton);
    QTest::keyClick(codeBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(codeBox->text(), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(CodeFromPictureTest)
#include "CodeFromPictureTest.moc"
