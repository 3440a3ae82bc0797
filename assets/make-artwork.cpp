// Turns each SVG of the artwork into the forms the program reads at run time:
// a QPicture (the painter's vector commands, replayed on screen, printer and
// PDF alike, so no SVG module is needed where the program runs) and, for the
// icons, a PNG that platforms without an SVG icon engine can load.
//
//   make-artwork OUTPUT_DIR SOURCE_DIR NAME...

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int IconPixels = 96;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool convert(const QString& source, const QString& outputBase, bool icon)
{
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return false;
    // Recorded in the artwork's own units; Artwork::draw scales to the target.
    const QSizeF size = renderer.viewBoxF().size();
    QPicture picture;
    {
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    picture.setBoundingRect(QRectF(QPointF(0, 0), size).toAlignedRect());
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The replayed picture needs the exact size, which the bounding
        // rectangle rounds: it travels ahead of the picture's stream.
        buffer.write(QByteArray::number(size.width(), 'g', 17) + ' ' +
                     QByteArray::number(size.height(), 'g', 17) + '\n');
        if (!picture.save(&buffer))
            return false;
    }
    if (!writeFile(outputBase + QStringLiteral(".pic"), bytes))
        return false;
    if (!icon)
        return true;
    QImage image(QSize(IconPixels, IconPixels), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(image.rect()));
    }
    QDir().mkpath(QFileInfo(outputBase).path());
    return image.save(outputBase + QStringLiteral(".png"), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: make-artwork OUTPUT_DIR SOURCE_DIR NAME...\n");
        return 2;
    }
    const QDir output(args.at(1));
    const QDir sources(args.at(2));
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString& name = args.at(i);
        const bool icon =
            name.startsWith(QStringLiteral("icons/")) || name == QStringLiteral("it.tessiora.Tessiora.svg");
        if (!convert(sources.filePath(name), output.filePath(name), icon)) {
            std::fprintf(stderr, "make-artwork: cannot convert %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
