#pragma once

// A PDF page as a barcode reader sees it: rendered in grey at 300 dpi, the
// resolution of an ordinary office printer, and read with zbarimg.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

constexpr int ScanDpi = 300;

// The first page at ScanDpi, or the part of it inside area (millimetres from
// the page's top-left corner); a null image when pdftoppm fails.
QImage renderPdfPage(const QString& path, const QRectF& area = {});

// The dots of a picture at ScanDpi that cover area (millimetres).
QRect scanDots(const QRectF& area);

// What zbarimg reads in a picture, one entry per symbol it tells apart (it
// reports two symbols of the same data once); nothing when it cannot run.
std::optional<QStringList> readBarcodes(const QImage& image);
