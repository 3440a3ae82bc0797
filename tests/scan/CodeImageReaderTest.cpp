// Reading codes from pictures of cards, as they reach an office.

#include "CodeImageReader.h"
#include "CardPictures.h"

#include <QImage>
#include <QTest>

using namespace tessiora;
using tessiora::test::CardPictures;

// Qt Test runs each private slot in order on one instance, so m_pictures makes each picture once
// for all tests; a slot ending in _data supplies the rows for the slot of the same name.
class CodeImageReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryDistortedPicture_data();
    void readsEveryDistortedPicture();
    void readsAnImageInMemory();
    void keepsEveryDifferentCodeOnce();
    void saysWhatWasTried_data();
    void saysWhatWasTried();

private:
    QString picture(const QString& name);

    CardPictures m_pictures;
};

// Returns the picture's path, logging why it could not be made so that a failing QVERIFY on the
// empty path comes with the reason.
QString CodeImageReaderTest::picture(const QString& name)
{
    const QString path = m_pictures.path(name);
    if (path.isEmpty())
        qWarning("%s", qPrintable(m_pictures.error()));
    return path;
}

// One row per readable picture, each expecting PictureCode alone, plus the drawn 11-digit health
// card expecting NumericPictureCode.
void CodeImageReaderTest::readsEveryDistortedPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    for (const QString& name : CardPictures::readableNames())
        QTest::newRow(qPrintable(name)) << name << test::PictureCode;
    QTest::newRow("11-digit code on a health card")
        << QStringLiteral("numeric-health-card") << test::NumericPictureCode;
}

void CodeImageReaderTest::readsEveryDistortedPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    const QString path = picture(name);
    QVERIFY(!path.isEmpty());
    const PictureReading reading = CodeImageReader::readFile(path);
    QCOMPARE(reading.error, QString());
    // The page shows the code on two cards: it is one code.
    QCOMPARE(reading.codes, QStringList{code});
    // Even scan.pdf must count as a single page.
    QCOMPARE(reading.pages, 1);
}

void CodeImageReaderTest::readsAnImageInMemory()
{
    // As a pasted picture arrives.
    const QImage image(picture(QStringLiteral("rotated-90.png")));
    QVERIFY(!image.isNull());
    QCOMPARE(CodeImageReader::readImage(image).codes, QStringList{test::PictureCode});
    // A null image must give an error rather than a silent empty reading.
    QVERIFY(!CodeImageReader::readImage(QImage()).error.isEmpty());
    const PictureReading missing = CodeImageReader::readFile(QStringLiteral("/nonexistent/card.png"));
    // The message shows the name passed to nothingFound, here card.png rather than the full
    // missing path.
    QCOMPARE(missing.nothingFound(QStringLiteral("card.png")),
             QStringLiteral("Impossibile leggere «card.png»: il file non esiste."));
}

void CodeImageReaderTest::keepsEveryDifferentCodeOnce()
{
    const PictureReading reading = CodeImageReader::readFile(picture(QStringLiteral("two-codes")));
    // Each card's code is expected once; only which codes are present is checked, not their order.
    QCOMPARE(reading.codes.size(), 2);
    QVERIFY(reading.codes.contains(test::PictureCode));
    QVERIFY(reading.codes.contains(test::NumericPictureCode));
}

void CodeImageReaderTest::saysWhatWasTried_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("others");
    // others lists the readings found but rejected; said lists pieces the message must contain, in
    // any order.
    QTest::addColumn<QStringList>("said");

    QTest::newRow("card page without a barcode")
        << QStringLiteral("no-barcode") << QStringList()
        << QStringList{QStringLiteral("Nessun codice fiscale trovato in «"), QStringLiteral("Code 39"),
                       QStringLiteral("Nessun codice a barre leggibile")};
    QTest::newRow("barcode of an invalid code")
        << QStringLiteral("invalid-code") << QStringList{QStringLiteral("RSSMRA80A01H501X")}
        << QStringList{QStringLiteral("Nessun codice fiscale trovato in «"),
                       QStringLiteral("non sono codici fiscali validi: «RSSMRA80A01H501X»")};
    QTest::newRow("text file named .png")
        << QStringLiteral("not-a-picture") << QStringList()
        << QStringList{QStringLiteral("Impossibile leggere «"), QStringLiteral("non è un'immagine")};
}

void CodeImageReaderTest::saysWhatWasTried()
{
    QFETCH(QString, name);
    QFETCH(QStringList, others);
    QFETCH(QStringList, said);
    const QString path = picture(name);
    QVERIFY(!path.isEmpty());
    const PictureReading reading = CodeImageReader::readFile(path);
    QVERIFY(reading.codes.isEmpty());
    QCOMPARE(reading.others, others);
    const QString message = reading.nothingFound(path);
    for (const QString& part : said)
        QVERIFY2(message.contains(part), qPrintable(message));
}

// Q_OBJECT on a class declared in this .cpp needs the moc output included below.
QTEST_MAIN(CodeImageReaderTest)
#include "CodeImageReaderTest.moc"
