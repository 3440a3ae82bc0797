/*
 * Renders a CardDocument to PDF and checks the page it writes. The page must be A4 and titled
 * Report. Each field text must start at its measured spot on the fiscal-code card and on the
 * health card, with the disclaimer centred under the cards. Overlong texts are narrowed to stay
 * inside their card, and the barcode labels carry only a valid code. Pages are read back through
 * readPdfPage for word boxes and rendered to an image for barcode reading. One test instead paints
 * the page onto a single row of printer dots. initTestCase renders a page whose every field holds
 * its own word, and several tests share it.
 */
#include "CardDocument.h"
#include "PdfBarcodes.h"
#include "PdfWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRgb>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <tuple>

using tessiora::CalculationPageTexts;
using tessiora::CardDocument;
using Field = CardDocument::Field;

namespace {

// Positions the page must show, in millimetres from the page's top-left
// corner: the margin, then the header band, then each field's place in the
// detail band.
constexpr double Margin = 6.35;
// The detail band's top on the page; every Spot's top is measured from here.
constexpr double DetailTop = Margin + 21.167;
// Slack, in millimetres, allowed on each measured position.
constexpr double Tolerance = 0.5;

// A field's expected start, with left measured from the margin and top from the detail band, plus
// the type size in points that its height is checked against.
struct Spot
{
    double left;
    double top;
    double pointSize;
};

} // namespace

// Registers Spot as a Qt metatype so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Spot)

namespace {

// Both cards, each in the order code, surname, first name, birthplace,
// province, date of birth, sex.
constexpr std::array<Spot, 7> FiscalCard{{
    {17.727, 34.396, 12},
    {17.727, 41.275, 8},
    {17.727, 45.773, 8},
    {17.727, 49.742, 8},
    {17.727, 53.975, 8},
    {59.002, 53.975, 8},
    {82.021, 45.244, 8},
}};
// The health card's layout: its code is 10 pt where the fiscal card's is 12 pt.
constexpr std::array<Spot, 7> HealthCard{{
    {17.992, 87.048, 10},
    {21.960, 93.398, 8},
    {21.960, 98.690, 8},
    {21.960, 103.981, 8},
    {21.960, 109.009, 8},
    {21.960, 114.300, 8},
    {82.021, 97.367, 8},
}};

// The three cards, and the white labels that carry the barcode on the back
// of the fiscal-code card and on the health card, on the page.
const QRectF FiscalCardFront(Margin + 3.440, DetailTop + 6.350, 93.472, 56.886);
// The back card sits 98.69 mm right of the margin. The health card is below the fiscal card's
// front.
const QRectF FiscalCardBack(Margin + 98.690, DetailTop + 5.821, 94.192, 57.415);
const QRectF HealthCardFront(Margin + 4.763, DetailTop + 67.998, 91.811, 55.563);
// The labels are placed relative to their card, so moving a card moves its label with it.
const QRectF FiscalCardBarcode(FiscalCardBack.left() + 42.2, FiscalCardBack.top() + 40.0, 48.0, 11.2);
const QRectF HealthCardBarcode(HealthCardFront.left() + 42.3, HealthCardFront.top() + 40.2, 48.0, 11.2);
// The bars start 0.6 mm into the label and are 7 mm tall.
constexpr double BarsTop = 0.6;
// The bars' middle, BarsTop + BarsHeight / 2 = 4.1 mm into the label, is where
// barsLandOnThePrinterDots samples.
constexpr double BarsHeight = 7.0;

// The text the page shows for a failed calculation. It is used as a code that must produce no
// barcode.
const QString ErrorText = QStringLiteral("ERRORE: Controllare i dati!");

// The longest place name in the register the program ships.
QString longestPlaceName()
{
    // Takes the second comma-separated column of each row as the name. An unreadable file gives an
    // empty string, which the 50-character check in textsEndInsideTheirCard_data then rejects.
    QFile csv(QStringLiteral(PLACES_CSV));
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString longest;
    csv.readLine(); // the column names
    while (!csv.atEnd()) {
        // Only the length is compared, so of equally long names the first one wins.
        const QString name = QString::fromUtf8(csv.readLine()).section(QLatin1Char(','), 1, 1);
        if (name.size() > longest.size())
            longest = name;
    }
    return longest;
}

// Page coordinates of a Spot: the margin is added to left, and the detail band's top is added to
// top.
QPointF onPage(const Spot& spot)
{
    return {Margin + spot.left, DetailTop + spot.top};
}

QString describe(const QRectF& box)
{
    return QStringLiteral("(%1, %2) mm").arg(box.left(), 0, 'f', 3).arg(box.top(), 0, 'f', 3);
}

// Only the top-left corner is compared, within Tolerance on each axis. Width and height are not
// checked.
bool startsAt(const QRectF& box, const QPointF& spot)
{
    return std::abs(box.left() - spot.x()) <= Tolerance && std::abs(box.top() - spot.y()) <= Tolerance;
}

} // namespace

class CardDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageIsA4NamedReport();
    void eachFieldSitsAtItsPlace_data();
    void eachFieldSitsAtItsPlace();
    void disclaimerIsCentredUnderTheCards();
    void fillCopiesThePageOntoBothCards_data();
    void fillCopiesThePageOntoBothCards();
    void writePdfReportsAnUnwritablePath();
    void textsEndInsideTheirCard_data();
    void textsEndInsideTheirCard();
    void barcodesCarryAValidCodeOnly_data();
    void barcodesCarryAValidCodeOnly();
    void barsLandOnThePrinterDots_data();
    void barsLandOnThePrinterDots();

private:
    // Writes to name.pdf in the temporary directory. Returns nullopt if writing fails, and
    // otherwise whatever readPdfPage gives.
    std::optional<PdfPage> render(const CardDocument& document, const QString& name);

    // Holds every PDF the tests write. It and its files go when the test object is destroyed.
    QTemporaryDir m_dir;
    std::optional<PdfPage> m_labelledPage; // every field holding its own word
};

std::optional<PdfPage> CardDocumentTest::render(const CardDocument& document, const QString& name)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".pdf"));
    if (!document.writePdf(path))
        return std::nullopt;
    return readPdfPage(path);
}

void CardDocumentTest::initTestCase()
{
    // Set before any document is built, so any locale-dependent output uses Italian.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(m_dir.isValid());
    CardDocument document;
    // Field i holds the word Campo<i>, so a word found on the page tells which field placed it.
    // Fields 0 to 6 are checked against FiscalCard and 7 to 13 against HealthCard.
    for (int i = 0; i < CardDocument::FieldCount; ++i)
        document.setField(static_cast<Field>(i), QStringLiteral("Campo%1").arg(i));
    m_labelledPage = render(document, QStringLiteral("labelled"));
    // Later tests use m_labelledPage without checking it. A failed render here stops every test
    // that follows.
    QVERIFY(m_labelledPage);
}

void CardDocumentTest::pageIsA4NamedReport()
{
    QCOMPARE(m_labelledPage->title, QStringLiteral("Report"));
    // A4 is 210 × 297 mm.
    QVERIFY2(std::abs(m_labelledPage->size.width() - 210) < Tolerance,
             qPrintable(QString::number(m_labelledPage->size.width())));
    QVERIFY2(std::abs(m_labelledPage->size.height() - 297) < Tolerance,
             qPrintable(QString::number(m_labelledPage->size.height())));
}

void CardDocumentTest::eachFieldSitsAtItsPlace_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<Spot>("spot");
    const char* const names[] = {"codice", "cognome", "nome", "luogo", "provincia", "data", "sesso"};
    for (int i = 0; i < 7; ++i) {
        // Each row pairs field i with FiscalCard[i], and field i + 7 with HealthCard[i].
        QTest::addRow("tessera codice fiscale, %s", names[i]) << i << FiscalCard[std::size_t(i)];
        QTest::addRow("tessera sanitaria, %s", names[i]) << i + 7 << HealthCard[std::size_t(i)];
    }
}

void CardDocumentTest::eachFieldSitsAtItsPlace()
{
    QFETCH(int, field);
    QFETCH(Spot, spot);
    const QList<QRectF> found = m_labelledPage->find(QStringLiteral("Campo%1").arg(field));
    // Exactly one box, because each Campo word is unique on the page.
    QCOMPARE(found.size(), 1);
    QVERIFY2(startsAt(found[0], onPage(spot)), qPrintable(describe(found[0])));

    // Type of every size has the same height per point; the disclaimer's 6 pt
    // line is the yardstick.
    const QRectF disclaimer = m_labelledPage->find(CardDocument::disclaimer()).value(0);
    QVERIFY(!disclaimer.isNull());
    // Example: a disclaimer 2.4 mm tall gives 0.4 mm per point, so a 12 pt code must be 4.8 mm
    // tall, within 3%.
    const double heightPerPoint = disclaimer.height() / 6;
    QVERIFY2(std::abs(found[0].height() / spot.pointSize - heightPerPoint) < heightPerPoint * 0.03,
             qPrintable(QStringLiteral("%1 mm tall").arg(found[0].height())));
}

void CardDocumentTest::disclaimerIsCentredUnderTheCards()
{
    const QList<QRectF> found = m_labelledPage->find(CardDocument::disclaimer());
    QCOMPARE(found.size(), 1);
    const QRectF line = found[0];
    // The box the disclaimer is centred in starts where the health card's front does, and is
    // 191.294 mm wide.
    const double boxLeft = Margin + 4.763;
    const double boxWidth = 191.294;
    // Centre x is 6.35 + 4.763 + 191.294 / 2 ≈ 106.76 mm.
    QVERIFY2(std::abs(line.center().x() - (boxLeft + boxWidth / 2)) <= Tolerance, qPrintable(describe(line)));
    // Top is 6.35 + 21.167 + 130.704 = 158.221 mm.
    QVERIFY2(std::abs(line.top() - (DetailTop + 130.704)) <= Tolerance, qPrintable(describe(line)));
    QVERIFY2(line.left() >= boxLeft - Tolerance && line.right() <= boxLeft + boxWidth + Tolerance,
             qPrintable(QStringLiteral("%1 to %2 mm").arg(line.left()).arg(line.right())));
}

void CardDocumentTest::fillCopiesThePageOntoBothCards_data()
{
    QTest::addColumn<QStringList>("texts"); // code, surname, name, birthplace, province, date, sex

    QTest::newRow("calcolo riuscito") << QStringList{QStringLiteral("RSSMRA80A01H501U"),
                                                     QStringLiteral("ROSSI"),
                                                     QStringLiteral("MARIO"),
                                                     QStringLiteral("ROMA"),
                                                     QStringLiteral("RM"),
                                                     QStringLiteral("01/01/1980"),
                                                     QStringLiteral("Maschile")};
    QTest::newRow("calcolo fallito") << QStringList{QStringLiteral("ERRORE: Controllare i dati!"),
                                                    QStringLiteral("ROSSI"),
                                                    QString(),
                                                    QStringLiteral("ROMA"),
                                                    QStringLiteral("RM"),
                                                    QStringLiteral("31/02/1980"),
                                                    QStringLiteral("Maschile")};
    QTest::newRow("dopo Nuovo Calcolo: restano sesso e luogo") << QStringList{QString(),
                                                                              QString(),
                                                                              QString(),
                                                                              QStringLiteral("FORLÌ"),
                                                                              QString(),
                                                                              QString(),
                                                                              QStringLiteral("Femminile")};
    // Seven empty strings: every field blank.
    QTest::newRow("prima di ogni calcolo: tutto vuoto") << QStringList(7);
    // Texts go onto the page as given, lower case included, because find() below must meet them
    // unchanged.
    QTest::newRow("testi come digitati, senza maiuscole") << QStringList{
        QStringLiteral("vrdgpp13r10b293p"), QStringLiteral("de Verdi"), QStringLiteral("Giuseppe"),
        QStringLiteral("Busseto"),          QStringLiteral("pr"),       QStringLiteral("10/10/1813"),
        QStringLiteral("Maschile")};
}

void CardDocumentTest::fillCopiesThePageOntoBothCards()
{
    QFETCH(QStringList, texts);
    QCOMPARE(texts.size(), 7);

    // A document that has already been printed once: every field must be
    // overwritten, so none of this shows again.
    CardDocument document;
    const QString earlier = QStringLiteral("PRECEDENTE");
    document.fill({earlier, earlier, earlier, earlier, earlier, earlier, earlier});

    // An empty text must clear the earlier word, not leave PRECEDENTE in place.
    document.fill({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
    // Each data row writes its own file, named after the row's tag.
    const std::optional<PdfPage> page = render(document, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(page);
    QVERIFY(page->find(earlier).isEmpty());

    for (std::size_t source = 0; source < 7; ++source) {
        const QString& text = texts[qsizetype(source)];
        // Each text is checked at its spot on both cards.
        for (const Spot& spot : {FiscalCard[source], HealthCard[source]}) {
            const QPointF where = onPage(spot);
            const QString context =
                QStringLiteral("«%1» at (%2, %3) mm").arg(text).arg(where.x()).arg(where.y());
            if (text.isEmpty()) {
                // Nothing starts where the field would; the card's own
                // captions sit before or above it.
                QVERIFY2(page->wordsStartingAt(where.x(), where.y(), 1.0).isEmpty(), qPrintable(context));
            } else {
                // A text may also appear elsewhere, such as the code under a barcode. One box
                // starting at the spot is enough.
                const QList<QRectF> found = page->find(text);
                QVERIFY2(std::any_of(found.cbegin(), found.cend(),
                                     [&](const QRectF& box) { return startsAt(box, where); }),
                         qPrintable(context));
            }
        }
    }
}

void CardDocumentTest::writePdfReportsAnUnwritablePath()
{
    // The folder does not exist, so writing must fail and leave no file.
    const QString path = m_dir.filePath(QStringLiteral("missing-folder/page.pdf"));
    CardDocument document;
    QVERIFY(!document.writePdf(path));
    QVERIFY(!QFileInfo::exists(path));
}

void CardDocumentTest::textsEndInsideTheirCard_data()
{
    QTest::addColumn<QStringList>("texts"); // code, surname, name, birthplace, province, date, sex
    QTest::addColumn<double>("smallest");   // the least share of its size a text may keep

    const QString place = longestPlaceName();
    // Guards the data: the name must be long enough to force narrowing.
    QVERIFY2(place.size() >= 50, qPrintable(place));
    const QString code = QStringLiteral("RSSMRA80A01H501U");
    const QString date = QStringLiteral("01/01/1980");
    QTest::newRow("Maschile") << QStringList{code,
                                             QStringLiteral("Rossi"),
                                             QStringLiteral("Mario"),
                                             QStringLiteral("Roma"),
                                             QStringLiteral("RM"),
                                             date,
                                             QStringLiteral("Maschile")}
                              << 1.0;
    QTest::newRow("Femminile") << QStringList{code,
                                              QStringLiteral("Rossi"),
                                              QStringLiteral("Maria"),
                                              QStringLiteral("Roma"),
                                              QStringLiteral("RM"),
                                              date,
                                              QStringLiteral("Femminile")}
                               << 1.0;
    // 0.9 lets the longest place name's type shrink to 90%. The last row, where every text is
    // long, may go down to 60%.
    QTest::newRow("il luogo più lungo del registro")
        << QStringList{code, QStringLiteral("Rossi"),    QStringLiteral("Maria"), place, QStringLiteral("BZ"),
                       date, QStringLiteral("Femminile")}
        << 0.9;
    QTest::newRow("nomi lunghi e codice in errore")
        << QStringList{ErrorText,
                       QStringLiteral("Della Valle Bianchi De Santis Rossi Ferraris Colombo"),
                       QStringLiteral("Maria Giovanna Francesca Antonietta Immacolata"),
                       place,
                       QStringLiteral("Provincia di prova"),
                       QStringLiteral("Giovedì 31 dicembre 1998"),
                       QStringLiteral("Femminile")}
        << 0.6;
}

void CardDocumentTest::textsEndInsideTheirCard()
{
    QFETCH(QStringList, texts);
    QFETCH(double, smallest);
    CardDocument document;
    document.fill({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
    const std::optional<PdfPage> page = render(document, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(page);
    // As in eachFieldSitsAtItsPlace, the 6 pt disclaimer gives the height per point.
    const double heightPerPoint = page->find(CardDocument::disclaimer()).value(0).height() / 6;
    QVERIFY(heightPerPoint > 0);

    QList<QRectF> placed;
    for (std::size_t source = 0; source < 7; ++source) {
        const QString& text = texts[qsizetype(source)];
        const struct
        {
            Spot spot;
            QRectF card;
        } fields[] = {{FiscalCard[source], FiscalCardFront}, {HealthCard[source], HealthCardFront}};
        for (const auto& field : fields) {
            const Spot& spot = field.spot;
            const QRectF& card = field.card;
            // Searches every box of the text; the one starting at the spot is the placed copy.
            const QList<QRectF> found = page->find(text);
            const auto at = std::find_if(found.cbegin(), found.cend(),
                                         [&](const QRectF& box) { return startsAt(box, onPage(spot)); });
            const QString context =
                QStringLiteral("«%1» at (%2, %3) mm").arg(text).arg(spot.left).arg(spot.top);
            QVERIFY2(at != found.cend(), qPrintable(context));
            QVERIFY2(at->right() <= card.right(),
                     qPrintable(context + QStringLiteral(" ends at %1 mm, past its card's edge at %2 mm")
                                              .arg(at->right())
                                              .arg(card.right())));
            // Narrowed before it is shrunk: the type keeps (nearly) its size.
            QVERIFY2(at->height() >= smallest * spot.pointSize * heightPerPoint - 0.05,
                     qPrintable(context + QStringLiteral(" is %1 mm tall").arg(at->height())));
            placed.append(*at);
        }
    }
    // A narrowed text also stays clear of the texts and the barcode beside it.
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // Pairwise over every placed box, both cards' texts in one list.
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].intersects(placed[j]),
                     qPrintable(describe(placed[i]) + QStringLiteral(" overlaps ") + describe(placed[j])));
        // Only the health card's barcode lies on a card with texts; the fiscal card's barcode is
        // on the back card.
        QVERIFY2(!placed[i].intersects(HealthCardBarcode), qPrintable(describe(placed[i])));
    }
}

void CardDocumentTest::barcodesCarryAValidCodeOnly_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("barcode"); // empty: no symbol

    const QString plain = QStringLiteral("RSSMRA80A01H501U");
    QTest::newRow("codice") << plain << plain;
    QTest::newRow("codice omocodico")
        << QStringLiteral("RSSMRA80A01H50MM") << QStringLiteral("RSSMRA80A01H50MM");
    QTest::newRow("omocodico in ogni cifra")
        << QStringLiteral("RSSMRAULALMHRLMD") << QStringLiteral("RSSMRAULALMHRLMD");
    // The symbol and its caption carry the code trimmed and in capitals.
    QTest::newRow("minuscole e spazi, come digitato") << QStringLiteral(" rssmra80a01h501u ") << plain;
    QTest::newRow("prima di ogni calcolo") << QString() << QString();
    // An error text, a wrong check character or a wrong length must give no symbol at all.
    QTest::newRow("calcolo fallito") << ErrorText << QString();
    QTest::newRow("carattere di controllo sbagliato") << QStringLiteral("RSSMRA80A01H501X") << QString();
    QTest::newRow("un carattere in meno") << QStringLiteral("RSSMRA80A01H501") << QString();
    QTest::newRow("un carattere in più") << QStringLiteral("RSSMRA80A01H501UU") << QString();
}

void CardDocumentTest::barcodesCarryAValidCodeOnly()
{
    QFETCH(QString, code);
    QFETCH(QString, barcode);
    CardDocument document;
    document.fill({code, QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("Roma"),
                   QStringLiteral("RM"), QStringLiteral("01/01/1980"), QStringLiteral("Maschile")});
    const QString path =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
    QVERIFY(document.writePdf(path));
    const std::optional<PdfPage> page = readPdfPage(path);
    QVERIFY(page);

    const QStringList expected = barcode.isEmpty() ? QStringList() : QStringList{barcode};
    // Each card read on its own, then the whole page: nothing else on it
    // reads as a barcode.
    const QImage printed = renderPdfPage(path);
    QVERIFY(!printed.isNull());
    // Each card is cropped from the rendered page and read alone. Then the whole page is read, so
    // a symbol anywhere else would appear as an extra entry.
    for (const QRectF& card : {FiscalCardBack, HealthCardFront}) {
        const std::optional<QStringList> read = readBarcodes(printed.copy(scanDots(card)));
        QVERIFY(read);
        QCOMPARE(*read, expected);
    }
    const std::optional<QStringList> read = readBarcodes(printed);
    QVERIFY(read);
    QCOMPARE(*read, expected);

    // The code in plain text under the bars, or an empty label's place.
    for (const QRectF& label : {FiscalCardBarcode, HealthCardBarcode}) {
        // Words lying wholly inside the label must be exactly the code, or nothing when there is
        // no symbol.
        QList<QString> under;
        for (const PdfWord& word : page->words) {
            if (label.contains(word.box))
                under.append(word.text);
        }
        QCOMPARE(under, expected);
    }
}

void CardDocumentTest::barsLandOnThePrinterDots_data()
{
    QTest::addColumn<QRectF>("label");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("narrow"); // dots
    QTest::addColumn<int>("wide");
    // Narrow and wide element widths in dots; at 600 dpi both are twice the 300 dpi ones.
    for (const auto& [dpi, narrow, wide] : {std::tuple{300, 2, 5}, std::tuple{600, 4, 10}}) {
        QTest::addRow("retro della tessera codice fiscale, %d dpi", dpi)
            << FiscalCardBarcode << dpi << narrow << wide;
        QTest::addRow("tessera sanitaria, %d dpi", dpi) << HealthCardBarcode << dpi << narrow << wide;
    }
}

void CardDocumentTest::barsLandOnThePrinterDots()
{
    QFETCH(QRectF, label);
    QFETCH(int, dpi);
    QFETCH(int, narrow);
    QFETCH(int, wide);
    CardDocument document;
    document.fill({QStringLiteral("RSSMRA80A01H501U"), {}, {}, {}, {}, {}, {}});

    // One line of a printer's dots across the middle of the bars, label edge
    // to label edge (less a little, where the label's own edge may blur),
    // painted with smooth edges: a bar edge between two dots would come out
    // grey. The painter's origin is the printable area's corner, as a
    // printer's is.
    const auto dots = [dpi](double mm) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); };
    // dots() rounds millimetres to whole dots, so at 300 dpi the row is 47.4 / 25.4 × 300 ≈ 559.8,
    // that is 560 dots, wide: the label less 0.3 mm on each side.
    QImage row(dots(label.width() - 0.6), 1, QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254, so at 300 dpi the row reports about 11811.
    row.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    row.setDotsPerMeterY(row.dotsPerMeterX());
    row.fill(Qt::white);
    {
        QPainter painter(&row);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the page so that dot 0 is 0.3 mm inside the label and the row sits 4.1 mm below
        // the label's top. Margin is taken off because the painter's origin is the printable
        // corner.
        painter.translate(-dots(label.left() + 0.3 - Margin),
                          -dots(label.top() + BarsTop + BarsHeight / 2 - Margin));
        document.paintPage(painter);
    }

    QList<int> runs; // alternating white and black, starting with white
    bool black = false;
    int length = 0;
    for (int x = 0; x < row.width(); ++x) {
        const int grey = qGray(row.pixel(x, 0));
        // A grey between 16 and 239 means a bar edge fell inside a dot.
        QVERIFY2(grey < 16 || grey > 239, qPrintable(QStringLiteral("grey %1 at dot %2").arg(grey).arg(x)));
        // Below 128 counts as black; each change of colour closes the current run.
        if ((grey < 128) != black) {
            runs.append(length);
            black = !black;
            length = 0;
        }
        ++length;
    }
    // Closes the last run, the trailing white quiet zone.
    runs.append(length);

    // Sixteen characters between start and stop, five bars each; quiet
    // zones of ten narrow elements at least.
    QCOMPARE(runs.size(), 2 * 18 * 5 + 1);
    // The 181 runs are 90 bars, the 89 spaces between them and the two quiet zones. At 300 dpi
    // each quiet zone must be at least 20 dots.
    QVERIFY2(runs.first() >= 10 * narrow && runs.last() >= 10 * narrow,
             qPrintable(QStringLiteral("quiet zones of %1 and %2 dots").arg(runs.first()).arg(runs.last())));
    // Every run between the quiet zones, bar or space, must be exactly one narrow or one wide
    // width.
    for (qsizetype i = 1; i + 1 < runs.size(); ++i)
        QVERIFY2(runs[i] == narrow || runs[i] == wide,
                 qPrintable(QStringLiteral("element %1: %2 dots").arg(i).arg(runs[i])));
}

QTEST_MAIN(CardDocumentTest)
#include "CardDocumentTest.moc"
