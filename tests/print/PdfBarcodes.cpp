/*
 * Turns PDF pages into grey pictures with pdftoppm and reads barcodes from pictures with zbarimg,
 * each run as a child process at a path set at build time. Areas in millimetres go through pixels
 * at ScanDpi, so scanDots and the crop that pdftoppm receives agree to the dot. Each call works in
 * its own temporary directory, which is removed when the call returns.
 */
#include "PdfBarcodes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

int pixels(double mm)
{
    // Rounds to the nearest dot: 25.4 mm is 300 dots, and 1 mm is 11.81, giving 12.
    return static_cast<int>(std::lround(mm / 25.4 * ScanDpi));
}

} // namespace

QImage renderPdfPage(const QString& path, const QRectF& area)
{
    // First page only, in grey; -singlefile names the output stem plus ".pgm", with no page
    // number.
    QStringList arguments{QStringLiteral("-r"),    QString::number(ScanDpi),     QStringLiteral("-f"),
                          QStringLiteral("1"),     QStringLiteral("-l"),         QStringLiteral("1"),
                          QStringLiteral("-gray"), QStringLiteral("-singlefile")};
    // A null area renders the whole page; otherwise -x, -y, -W and -H crop it in dots.
    if (!area.isNull()) {
        const QRect dots = scanDots(area);
        arguments << QStringLiteral("-x") << QString::number(dots.x()) << QStringLiteral("-y")
                  << QString::number(dots.y()) << QStringLiteral("-W") << QString::number(dots.width())
                  << QStringLiteral("-H") << QString::number(dots.height());
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString stem = dir.filePath(QStringLiteral("page"));
    arguments << path << stem;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(PDFTOPPM_EXECUTABLE), arguments);
    // Waits with no time limit; a crash or a nonzero exit code gives a null image.
    if (!pdftoppm.waitForFinished(-1) || pdftoppm.exitStatus() != QProcess::NormalExit ||
        pdftoppm.exitCode() != 0)
        return {};
    // QImage reads the file here, before the temporary directory is removed on return.
    return QImage(stem + QStringLiteral(".pgm"));
}

QRect scanDots(const QRectF& area)
{
    // Each value is converted on its own, so the width is rounded from the width and not from
    // right minus left.
    return QRect(pixels(area.left()), pixels(area.top()), pixels(area.width()), pixels(area.height()));
}

std::optional<QStringList> readBarcodes(const QImage& image)
{
    QTemporaryDir dir;
    // Failing to run gives nullopt, kept apart from an empty list, which means no symbol was
    // found.
    if (image.isNull() || !dir.isValid())
        return std::nullopt;
    const QString scan = dir.filePath(QStringLiteral("scan.pgm"));
    if (!image.save(scan))
        return std::nullopt;

    QProcess zbarimg;
    zbarimg.start(QStringLiteral(ZBARIMG_EXECUTABLE),
                  {QStringLiteral("--quiet"), QStringLiteral("--raw"), scan});
    if (!zbarimg.waitForFinished(-1) || zbarimg.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    // 4: the picture holds no symbol.
    if (zbarimg.exitCode() == 4)
        return QStringList();
    if (zbarimg.exitCode() != 0)
        return std::nullopt;
    // SkipEmptyParts drops the empty entry after the final newline.
    return QString::fromUtf8(zbarimg.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
