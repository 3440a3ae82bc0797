/*
 * Drives CardPreviewDialog under Qt Test, with a PrintPrompts subclass answering the file and
 * printer dialogs in place of a user, and checks the Italian labels, screen fit, zoom choices and
 * the PDFs the dialog writes. init builds a fresh CardDocument and dialog for every test and
 * resets the prompts first, so answers and counters never carry over. cleanup destroys the dialog
 * and empties the temporary directory, so tests that expect no output see an empty folder. Written
 * PDFs are read back with readPdfPage for page size and word boxes, and through renderPdfPage and
 * readBarcodes for the printed barcode.
 */
#include "CardPreviewDialog.h"
#include "CardDocument.h"
#include "PdfBarcodes.h"
#include "PdfWords.h"
#include "PrintPrompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cmath>

using namespace tessiora;

namespace {

// The document is filled with this text, and the PDF checks count and place the boxes where it
// appears.
const QString Code = QStringLiteral("RSSMRA80A01H501U");

// Answers the dialogs the preview would open: a file name for "Salva PDF...",
// and for "Stampa..." a printer that writes to a PDF file (or a cancel).
class AnsweringPrompts : public PrintPrompts
{
public:
    // Returned unchanged by choosePdfPath; init leaves it empty, and the cancel test expects that
    // empty answer to write no file.
    QString pdfPath;
    // Empty makes choosePrinter report a cancel; otherwise the printer writes its output to this
    // PDF path.
    QString printTo;
    // Counts choosePrinter calls, so a test can tell that the prompt opened even when it was
    // cancelled.
    int printDialogs = 0;
    // Collects every showError message, so a test can count errors and read their text.
    QStringList errors;

    // Switching to PdfFormat with an output file lets the test read back exactly what a print
    // would send, with no real printer.
    bool choosePrinter(QPrinter& printer, QWidget*) override
    {
        ++printDialogs;
        if (printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
    QString choosePdfPath(QWidget*) override { return pdfPath; }
    void showError(QWidget*, const QString& message) override { errors.append(message); }
};

// Removes every '&', so "&Stampa..." and "Stampa..." compare equal whichever letter carries the
// shortcut.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

class CardPreviewDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensInItalianAtPageWidth();
    void fitsOnTheScreen();
    void zoomChoices_data();
    void zoomChoices();
    void savePdfWritesThePage();
    void savePdfCancelledWritesNothing();
    void savePdfReportsAnUnwritablePath();
    void printSendsThePageToTheChosenPrinter();
    void printCancelledPrintsNothing();
    void closeButtonClosesThePreview();

private:
    // Looks up a descendant of the current dialog by object name and type, returning null when
    // none matches.
    template <typename T>
    T* child(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }

    // One directory serves the whole test case; cleanup empties it between tests.
    QTemporaryDir m_dir;
    AnsweringPrompts m_prompts;
    // Held by pointer so init can build a new dialog and cleanup can destroy it before any files
    // are removed.
    std::unique_ptr<CardPreviewDialog> m_dialog;
};

void CardPreviewDialogTest::initTestCase()
{
    // Set once, before any dialog exists, because every test compares Italian labels.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(m_dir.isValid());
}

void CardPreviewDialogTest::init()
{
    CardDocument document;
    document.fill({Code, QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QStringLiteral("ROMA"),
                   QStringLiteral("RM"), QStringLiteral("01/01/1980"), QStringLiteral("Maschile")});
    // Reset before the new dialog takes a pointer to it, so the dialog sees empty answers and zero
    // counts.
    m_prompts = AnsweringPrompts();
    m_dialog = std::make_unique<CardPreviewDialog>(document, nullptr, &m_prompts);
    m_dialog->show();
    // Waiting for the window to be exposed gives it real geometry before fitsOnTheScreen reads its
    // frame.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void CardPreviewDialogTest::cleanup()
{
    // The dialog goes first, so it is gone before its output files are deleted.
    m_dialog.reset();
    // Only files are removed; the unwritable-path test never creates its missing folder.
    QDir dir(m_dir.path());
    for (const QString& name : dir.entryList(QDir::Files))
        dir.remove(name);
}

void CardPreviewDialogTest::opensInItalianAtPageWidth()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Anteprima di stampa"));
    QVERIFY(m_dialog->isModal());

    auto* zoom = child<QComboBox>("zoomBox");
    QVERIFY(zoom);
    QVERIFY(zoom->findText(QStringLiteral("Pagina intera")) >= 0);
    QVERIFY(zoom->findText(QStringLiteral("Larghezza della pagina")) >= 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("Larghezza della pagina"));

    auto* preview = child<QPrintPreviewWidget>("preview");
    QVERIFY(preview);
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(preview->orientation(), QPageLayout::Portrait);
    // QTRY_COMPARE keeps processing events until the count matches, since the preview can finish
    // laying out its pages after show.
    QTRY_COMPARE(preview->pageCount(), 1);

    QCOMPARE(withoutMnemonic(child<QPushButton>("printButton")->text()), QStringLiteral("Stampa..."));
    QCOMPARE(withoutMnemonic(child<QPushButton>("pdfButton")->text()), QStringLiteral("Salva PDF..."));
    QCOMPARE(withoutMnemonic(child<QPushButton>("closeButton")->text()), QStringLiteral("Chiudi"));

    // No outline pane and no text search.
    QVERIFY(m_dialog->findChildren<QTreeView*>().isEmpty());
    QVERIFY(m_dialog->findChildren<QLineEdit*>().isEmpty());
}

void CardPreviewDialogTest::fitsOnTheScreen()
{
    // The offscreen screen is 800 x 600, smaller than the form: the window
    // must keep within it, as on a small laptop.
    const QRect screen = m_dialog->screen()->availableGeometry();
    // On failure the message gives the frame's size and position, e.g. "900 x 700 at (0, 0)".
    QVERIFY2(screen.contains(m_dialog->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at (%3, %4)")
                            .arg(m_dialog->frameGeometry().width())
                            .arg(m_dialog->frameGeometry().height())
                            .arg(m_dialog->frameGeometry().x())
                            .arg(m_dialog->frameGeometry().y())));
}

void CardPreviewDialogTest::zoomChoices_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QPrintPreviewWidget::ZoomMode>("mode");
    QTest::addColumn<double>("factor"); // only for a percentage

    QTest::newRow("pagina intera") << QStringLiteral("Pagina intera") << QPrintPreviewWidget::FitInView
                                   << 0.0;
    QTest::newRow("larghezza") << QStringLiteral("Larghezza della pagina") << QPrintPreviewWidget::FitToWidth
                               << 0.0;
    // A percentage choice gives CustomZoom, and "50%" must set the factor to 0.5.
    QTest::newRow("metà") << QStringLiteral("50%") << QPrintPreviewWidget::CustomZoom << 0.5;
    QTest::newRow("grandezza naturale") << QStringLiteral("100%") << QPrintPreviewWidget::CustomZoom << 1.0;
    QTest::newRow("doppia") << QStringLiteral("200%") << QPrintPreviewWidget::CustomZoom << 2.0;
}

void CardPreviewDialogTest::zoomChoices()
{
    QFETCH(QString, choice);
    QFETCH(QPrintPreviewWidget::ZoomMode, mode);
    QFETCH(double, factor);

    auto* zoom = child<QComboBox>("zoomBox");
    auto* preview = child<QPrintPreviewWidget>("preview");
    // Start from a choice other than the one under test, so a change happens.
    zoom->setCurrentIndex(zoom->findText(choice) == 0 ? 1 : 0);
    // A choice missing from the box gives -1 and fails here.
    const int index = zoom->findText(choice);
    QVERIFY(index >= 0);
    zoom->setCurrentIndex(index);

    // Read right after setCurrentIndex, so the combo must change the preview's zoom at once.
    QCOMPARE(preview->zoomMode(), mode);
    if (mode == QPrintPreviewWidget::CustomZoom)
        QCOMPARE(preview->zoomFactor(), factor);
}

void CardPreviewDialogTest::savePdfWritesThePage()
{
    m_prompts.pdfPath = m_dir.filePath(QStringLiteral("salvata.pdf"));
    // The page is read on the very next lines, so the click must finish the save before it
    // returns.
    QTest::mouseClick(child<QPushButton>("pdfButton"), Qt::LeftButton);

    QVERIFY(m_prompts.errors.isEmpty());
    const std::optional<PdfPage> page = readPdfPage(m_prompts.pdfPath);
    QVERIFY(page);
    // An A4 portrait page, 210 x 297 mm, within half a millimetre.
    QVERIFY(std::abs(page->size.width() - 210) < 0.5 && std::abs(page->size.height() - 297) < 0.5);
    // On both cards, and under both barcodes.
    QCOMPARE(page->find(Code).size(), 4);
    // Saving leaves the preview open.
    QVERIFY(m_dialog->isVisible());
}

void CardPreviewDialogTest::savePdfCancelledWritesNothing()
{
    // pdfPath is still empty from init, so the save prompt answers with an empty path.
    QTest::mouseClick(child<QPushButton>("pdfButton"), Qt::LeftButton);
    QVERIFY(m_prompts.errors.isEmpty());
    // A cancel is neither an error nor a file.
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

void CardPreviewDialogTest::savePdfReportsAnUnwritablePath()
{
    // The parent folder does not exist, so the write has to fail.
    m_prompts.pdfPath = m_dir.filePath(QStringLiteral("cartella-mancante/salvata.pdf"));
    QTest::mouseClick(child<QPushButton>("pdfButton"), Qt::LeftButton);
    QCOMPARE(m_prompts.errors.size(), 1);
    // The message has to name the path; on failure the message itself is printed.
    QVERIFY2(m_prompts.errors[0].contains(m_prompts.pdfPath), qPrintable(m_prompts.errors[0]));
}

void CardPreviewDialogTest::printSendsThePageToTheChosenPrinter()
{
    m_prompts.printTo = m_dir.filePath(QStringLiteral("stampata.pdf"));
    QTest::mouseClick(child<QPushButton>("printButton"), Qt::LeftButton);
    QCOMPARE(m_prompts.printDialogs, 1);

    const std::optional<PdfPage> page = readPdfPage(m_prompts.printTo);
    QVERIFY(page);
    // The printed PDF carries "Report" as its title.
    QCOMPARE(page->title, QStringLiteral("Report"));
    QVERIFY(std::abs(page->size.width() - 210) < 0.5 && std::abs(page->size.height() - 297) < 0.5);
    // The printer's margins hold the page where the PDF writer puts it: the
    // code of the first card opens the detail band's field.
    const QList<QRectF> codes = page->find(Code);
    QCOMPARE(codes.size(), 4);
    // Of the four matches, the one with the smallest top belongs to the first card.
    const QRectF first = *std::min_element(
        codes.cbegin(), codes.cend(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // Expected left edge: 6.35 + 17.727 = 24.077 mm; top: 6.35 + 21.167 + 34.396 = 61.913 mm.
    QVERIFY(std::abs(first.left() - (6.35 + 17.727)) < 0.5);
    QVERIFY(std::abs(first.top() - (6.35 + 21.167 + 34.396)) < 0.5);
    // The printer's own resolution draws bars a reader takes back.
    const std::optional<QStringList> read = readBarcodes(renderPdfPage(m_prompts.printTo));
    QVERIFY(read);
    // Both barcodes hold the same data, and the reader reports such symbols once, so one entry is
    // expected.
    QCOMPARE(*read, QStringList{Code});
}

void CardPreviewDialogTest::printCancelledPrintsNothing()
{
    QTest::mouseClick(child<QPushButton>("printButton"), Qt::LeftButton);
    // The prompt still opened once; the empty printTo made it answer with a cancel.
    QCOMPARE(m_prompts.printDialogs, 1);
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    // Cancelling the print leaves the preview open.
    QVERIFY(m_dialog->isVisible());
}

void CardPreviewDialogTest::closeButtonClosesThePreview()
{
    QTest::mouseClick(child<QPushButton>("closeButton"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    // Close hides the dialog with an accept rather than a reject.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

QTEST_MAIN(CardPreviewDialogTest)
#include "CardPreviewDialogTest.moc"
