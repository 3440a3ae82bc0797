/*
 * Checks that Code39Barcode lays out encodable texts with the framing characters, nine elements of
 * which three are wide per character and narrow gaps between characters, and that its width
 * follows. It also checks that empty text and text with characters outside Code 39's set give an
 * empty symbol of zero width.
 */
#include "Code39Barcode.h"

#include <QTest>

#include <algorithm>

using tessiora::Code39Barcode;
using Element = Code39Barcode::Element;

class Code39BarcodeTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterIsFiveBarsAndFourSpaces_data();
    void everyCharacterIsFiveBarsAndFourSpaces();
    void refusesWhatCode39CannotWrite_data();
    void refusesWhatCode39CannotWrite();
};

void Code39BarcodeTest::everyCharacterIsFiveBarsAndFourSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("codice") << QStringLiteral("RSSMRA80A01H501U");
    QTest::newRow("codice omocodico") << QStringLiteral("RSSMRAULALMHRLMD");
    QTest::newRow("un carattere") << QStringLiteral("A");
}

void Code39BarcodeTest::everyCharacterIsFiveBarsAndFourSpaces()
{
    QFETCH(QString, text);
    const Code39Barcode symbol(text);
    const std::vector<Element>& elements = symbol.elements();

    // The start and stop characters around the text, each nine elements with
    // three of them wide, one narrow space between two characters.
    const std::size_t characters = std::size_t(text.size()) + 2;
    // For "A": three characters, 3 * 10 - 1 = 29 elements, because the last character has no gap
    // after it.
    QCOMPARE(elements.size(), characters * 10 - 1);
    for (std::size_t c = 0; c < characters; ++c) {
        const auto first = elements.cbegin() + std::ptrdiff_t(c * 10);
        // Each window of nine elements has exactly three wide ones.
        QCOMPARE(std::count(first, first + 9, Element::Wide), 3);
        if (c + 1 < characters)
            QCOMPARE(first[9], Element::Narrow);
    }
    // Each character adds 6 + 7.5 + 1 = 14.5, less the last gap; for "A", 3 * 14.5 - 1 = 42.5.
    QCOMPARE(symbol.width(1, 2.5), double(characters) * (6 + 3 * 2.5 + 1) - 1);
}

void Code39BarcodeTest::refusesWhatCode39CannotWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("niente") << QString();
    // Lowercase letters, ':' and '!' are outside Code 39's set.
    QTest::newRow("testo d'errore") << QStringLiteral("ERRORE: Controllare i dati!");
    QTest::newRow("lettera accentata") << QStringLiteral("FORLÌ");
    QTest::newRow("fuori dal Latin-1") << QStringLiteral("RSSMRA80A01H501€");
}

void Code39BarcodeTest::refusesWhatCode39CannotWrite()
{
    QFETCH(QString, text);
    const Code39Barcode symbol(text);
    QVERIFY(symbol.isEmpty());
    // A refused text measures nothing, whatever the two arguments.
    QCOMPARE(symbol.width(1, 2.5), 0.0);
}

QTEST_MAIN(Code39BarcodeTest)
#include "Code39BarcodeTest.moc"
