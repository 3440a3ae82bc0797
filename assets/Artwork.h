#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tessiora {

// The artwork compiled into the program, by its file name below assets/ (for
// example "cards/codice-fiscale-fronte.svg"). Pictures are drawn from vector
// recordings made at build time, so screen, printer and PDF get the same
// shapes on every platform without an SVG module at run time.
class Artwork
{
public:
    // Where an icon lives as a resource, for QIcon.
    static QString path(const QString& name);
    // The artwork's own size in its own units; empty when there is no such artwork.
    static QSizeF size(const QString& name);
    static bool exists(const QString& name) { return !size(name).isEmpty(); }
    // Fills target (in the painter's current units); KeepAspectRatio centres
    // the picture in it at the largest size that fits.
    static void draw(QPainter& painter, const QRectF& target, const QString& name,
                     Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);
};

} // namespace tessiora
