#pragma once

// A PDF page as pdftotext -bbox reads it back: its size and every word's box,
// in millimetres from the page's top-left corner. A word's top is the top of
// its font's ascent, which is where a text field's top edge lays its line.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

struct PdfWord
{
    QString text;
    QRectF box;
};

struct PdfPage
{
    QString title;
    QSizeF size;
    QList<PdfWord> words;

    // Every run of consecutive words that spells phrase (words split at
    // blanks), as the box around the run.
    QList<QRectF> find(const QString& phrase) const;
    // The words whose box begins within tolerance of (left, top).
    QList<PdfWord> wordsStartingAt(double left, double top, double tolerance) const;
};

// The first page of the PDF at path; nothing when pdftotext cannot read it.
std::optional<PdfPage> readPdfPage(const QString& path);
