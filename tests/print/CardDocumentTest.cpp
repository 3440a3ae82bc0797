#include "CardDocument.h"
#include "PdfWords.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

using tessiora::CalculationPageTexts;
using tessiora::CardDocument;
using Field = CardDocument::Field;

namespace {

// Positions the page must show, in millimetres from the page's top-left
// corner: the margin, then the header band, then each field's place in the
// detail band.
constexpr double Margin = 6.35;
constexpr double DetailTop = Margin + 21.167;
constexpr double Tolerance = 0.5;

struct Spot
{
    double left;
    double top;
    double pointSize;
};

} // namespace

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
constexpr std::array<Spot, 7> HealthCard{{
    {17.992, 87.048, 10},
    {21.960, 93.398, 8},
    {21.960, 98.690, 8},
    {21.960, 103.981, 8},
    {21.960, 109.009, 8},
    {21.960, 114.300, 8},
    {82.021, 97.367, 8},
}};

QPointF onPage(const Spot& spot)
{
    return {Margin + spot.left, DetailTop + spot.top};
}

QString describe(const QRectF& box)
{
    return QStringLiteral("(%1, %2) mm").arg(box.left(), 0, 'f', 3).arg(box.top(), 0, 'f', 3);
}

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

private:
    std::optional<PdfPage> render(const CardDocument& document, const QString& name);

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
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(m_dir.isValid());
    CardDocument document;
    for (int i = 0; i < CardDocument::FieldCount; ++i)
        document.setField(static_cast<Field>(i), QStringLiteral("Campo%1").arg(i));
    m_labelledPage = render(document, QStringLiteral("labelled"));
    QVERIFY(m_labelledPage);
}

void CardDocumentTest::pageIsA4NamedReport()
{
    QCOMPARE(m_labelledPage->title, QStringLiteral("Report"));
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
        QTest::addRow("tessera codice fiscale, %s", names[i]) << i << FiscalCard[std::size_t(i)];
        QTest::addRow("tessera sanitaria, %s", names[i]) << i + 7 << HealthCard[std::size_t(i)];
    }
}

void CardDocumentTest::eachFieldSitsAtItsPlace()
{
    QFETCH(int, field);
    QFETCH(Spot, spot);
    const QList<QRectF> found = m_labelledPage->find(QStringLiteral("Campo%1").arg(field));
    QCOMPARE(found.size(), 1);
    QVERIFY2(startsAt(found[0], onPage(spot)), qPrintable(describe(found[0])));

    // Type of every size has the same height per point; the disclaimer's 6 pt
    // line is the yardstick.
    const QRectF disclaimer = m_labelledPage->find(CardDocument::disclaimer()).value(0);
    QVERIFY(!disclaimer.isNull());
    const double heightPerPoint = disclaimer.height() / 6;
    QVERIFY2(std::abs(found[0].height() / spot.pointSize - heightPerPoint) < heightPerPoint * 0.03,
             qPrintable(QStringLiteral("%1 mm tall").arg(found[0].height())));
}

void CardDocumentTest::disclaimerIsCentredUnderTheCards()
{
    const QList<QRectF> found = m_labelledPage->find(CardDocument::disclaimer());
    QCOMPARE(found.size(), 1);
    const QRectF line = found[0];
    const double boxLeft = Margin + 4.763;
    const double boxWidth = 191.294;
    QVERIFY2(std::abs(line.center().x() - (boxLeft + boxWidth / 2)) <= Tolerance, qPrintable(describe(line)));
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
    QTest::newRow("prima di ogni calcolo: tutto vuoto") << QStringList(7);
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

    document.fill({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
    const std::optional<PdfPage> page = render(document, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(page);
    QVERIFY(page->find(earlier).isEmpty());

    for (std::size_t source = 0; source < 7; ++source) {
        const QString& text = texts[qsizetype(source)];
        for (const Spot& spot : {FiscalCard[source], HealthCard[source]}) {
            const QPointF where = onPage(spot);
            const QString context =
                QStringLiteral("«%1» at (%2, %3) mm").arg(text).arg(where.x()).arg(where.y());
            if (text.isEmpty()) {
                // Nothing starts where the field would; the card's own
                // captions sit before or above it.
                QVERIFY2(page->wordsStartingAt(where.x(), where.y(), 1.0).isEmpty(), qPrintable(context));
            } else {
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
    const QString path = m_dir.filePath(QStringLiteral("missing-folder/page.pdf"));
    CardDocument document;
    QVERIFY(!document.writePdf(path));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(CardDocumentTest)
#include "CardDocumentTest.moc"
