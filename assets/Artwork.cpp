#include "Artwork.h"

#include <QFile>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

namespace tessiora {

namespace {

struct Recording
{
    QSizeF size;
    QPicture picture;
};

// Loaded once each; the program draws the same few pictures again and again.
const Recording& recording(const QString& name)
{
    static QHash<QString, Recording> loaded;
    const auto found = loaded.constFind(name);
    if (found != loaded.constEnd())
        return *found;
    Recording made;
    QFile file(Artwork::path(name) + QStringLiteral(".pic"));
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> size = file.readLine().trimmed().split(' ');
        bool wideOk = false;
        bool highOk = false;
        const QSizeF wanted(size.value(0).toDouble(&wideOk), size.value(1).toDouble(&highOk));
        if (wideOk && highOk && made.picture.load(&file))
            made.size = wanted;
    }
    return *loaded.insert(name, made);
}

} // namespace

QString Artwork::path(const QString& name)
{
    return QStringLiteral(":/tessiora/") + name;
}

QSizeF Artwork::size(const QString& name)
{
    return recording(name).size;
}

void Artwork::draw(QPainter& painter, const QRectF& target, const QString& name, Qt::AspectRatioMode mode)
{
    const Recording& art = recording(name);
    if (art.size.isEmpty() || target.isEmpty())
        return;
    QRectF area = target;
    if (mode != Qt::IgnoreAspectRatio) {
        area.setSize(art.size.scaled(target.size(), mode));
        area.moveCenter(target.center());
    }
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / art.size.width(), area.height() / art.size.height());
    // A picture replays in the pixels of the device it was recorded for;
    // printers and PDF writers count many more to the inch.
    const QPaintDevice* device = painter.device();
    painter.scale(double(art.picture.logicalDpiX()) / device->logicalDpiX(),
                  double(art.picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, art.picture);
    painter.restore();
}

} // namespace tessiora
