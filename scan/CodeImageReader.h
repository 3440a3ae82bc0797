#pragma once

// Finds fiscal codes in a picture: a photo or scan of a health card, of our
// printed card page, or of a PDF. Every barcode is read, and only texts
// that are valid codes (of a person or 11 digits) are kept. No widgets, so
// that the window and codfisc read pictures alike.

#include <QImage>
#include <QString>
#include <QStringList>

namespace tessiora {

// What one picture gave.
struct PictureReading
{
    QStringList codes;  // valid codes, each once, in the order found, upper case
    QStringList others; // barcode texts that are no valid code
    int pages = 0;      // pictures looked at: 1 for an image, the pages of a PDF
    QString error;      // why the file could not be read; empty when it could

    // An Italian sentence for a reading without codes, saying what was tried
    // on the picture named name.
    QString nothingFound(const QString& name) const;
};

class CodeImageReader
{
public:
    // The files that can be read, for a file dialog.
    static QString fileFilter();
    // Reads an image file (PNG, JPEG, TIFF, BMP, ...) or every page of a PDF.
    static PictureReading readFile(const QString& path);
    static PictureReading readImage(const QImage& image);
};

} // namespace tessiora
