/*
 * Reads the first page of a PDF with pdftotext -bbox, whose XHTML output gives the title, the page
 * size and each word with its box in points, and converts it into a PdfPage in millimetres. find
 * and wordsStartingAt then search that word list in the order pdftotext wrote it. A failed run,
 * bad XML or a missing page size makes readPdfPage return nullopt.
 */
#include "PdfWords.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// One point is 25.4 / 72, about 0.3528 mm, so 72 pt is 25.4 mm.
constexpr double MmPerPoint = 25.4 / 72;

double attribute(const QXmlStreamReader& xml, const char* name)
{
    // A missing attribute converts to 0.
    return xml.attributes().value(QLatin1String(name)).toDouble() * MmPerPoint;
}

} // namespace

QList<QRectF> PdfPage::find(const QString& phrase) const
{
    // The phrase's space-separated parts must match consecutive words; e.g. "A B" matches a word
    // "A" followed by a word "B".
    const QStringList parts = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QRectF> found;
    // An empty or all-space phrase finds nothing.
    if (parts.isEmpty())
        return found;
    // Every start is tried, so each occurrence of a phrase, overlapping or not, yields its own
    // box.
    for (qsizetype start = 0; start + parts.size() <= words.size(); ++start) {
        QRectF box;
        bool match = true;
        for (qsizetype i = 0; i < parts.size() && match; ++i) {
            match = words[start + i].text == parts[i];
            // The box is the union of the words' boxes; for a failed match it is built and then
            // dropped.
            box = box.isNull() ? words[start + i].box : box.united(words[start + i].box);
        }
        if (match)
            found.append(box);
    }
    return found;
}

QList<PdfWord> PdfPage::wordsStartingAt(double left, double top, double tolerance) const
{
    QList<PdfWord> found;
    for (const PdfWord& word : words) {
        // Both the left and top edges must lie within tolerance, ends included.
        if (std::abs(word.box.left() - left) <= tolerance && std::abs(word.box.top() - top) <= tolerance)
            found.append(word);
    }
    return found;
}

std::optional<PdfPage> readPdfPage(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(PDFTOTEXT_EXECUTABLE),
                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                     QStringLiteral("1"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0)
        return std::nullopt;

    PdfPage page;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title")) {
            // readElementText reads up to the element's end tag.
            page.title = xml.readElementText();
        } else if (xml.name() == QLatin1String("page")) {
            page.size = QSizeF(attribute(xml, "width"), attribute(xml, "height"));
        } else if (xml.name() == QLatin1String("word")) {
            // The attributes are read before readElementText, which moves the reader past the
            // word.
            const QPointF topLeft(attribute(xml, "xMin"), attribute(xml, "yMin"));
            const QPointF bottomRight(attribute(xml, "xMax"), attribute(xml, "yMax"));
            page.words.append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    // Output with no page element leaves the size empty, and that counts as a failure too.
    if (xml.hasError() || page.size.isEmpty())
        return std::nullopt;
    return page;
}
