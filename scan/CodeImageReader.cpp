#include "CodeImageReader.h"

#include "CodeReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <poppler-qt6.h>
#include <zbar.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tessiora {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("tessiora::CodeImageReader", text);
}

// A phone photo is read first at this size: the bars of a card that fills
// a fair part of the picture stay several dots wide, and the search is
// many times faster than on the full picture, which is read only when this
// finds nothing.
constexpr int QuickSide = 2000;
// A symbol tilted up to some 7 degrees off a row or column is read as it
// is; these turns bring any other tilt within that.
constexpr std::array<int, 8> TiltAngles = {12, -12, 24, -24, 36, -36, 45, -45};
// Turning blurs: the picture is turned at this size, where the bars of a
// scanned page or a card photo stay wide enough to survive it.
constexpr int TiltSide = 3600;
// A turned picture is scanned on every third row and column: the bars are
// still crossed many times, in a third of the time.
constexpr int TiltDensity = 3;
// Pages of a PDF are rendered at the resolution of a good scan.
constexpr double PdfDpi = 300;
// A scan of a card or two; pages past these are not read, so that a long
// document without a code cannot keep the window waiting for minutes.
constexpr int MaxPdfPages = 10;
// The light of a photo is evened out over squares this many times smaller
// than the picture: larger than a bar, smaller than the light's changes.
constexpr int LightGrid = 24;

// One scanner per picture: it is cheap to make, and keeps no state between
// pictures that could tie a reading to the one before.
class Scanner
{
public:
    // density: every how many rows and columns are scanned.
    explicit Scanner(int density)
        : m_scanner(zbar::zbar_image_scanner_create())
    {
        zbar::zbar_image_scanner_set_config(m_scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_X_DENSITY, density);
        zbar::zbar_image_scanner_set_config(m_scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_Y_DENSITY, density);
        zbar::zbar_image_scanner_set_config(m_scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
        // Code 39 is on the health card and on our page; Code 128 and QR
        // carry codes on other cards and forms.
        for (const zbar::zbar_symbol_type_t type : {zbar::ZBAR_CODE39, zbar::ZBAR_CODE128, zbar::ZBAR_QRCODE})
            zbar::zbar_image_scanner_set_config(m_scanner, type, zbar::ZBAR_CFG_ENABLE, 1);
    }
    ~Scanner() { zbar::zbar_image_scanner_destroy(m_scanner); }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // The texts of the symbols in gray, a picture of Grayscale8 dots.
    std::vector<std::string> texts(const QImage& gray)
    {
        // The scanner wants the rows packed, without the image's padding.
        const auto width = static_cast<std::size_t>(gray.width());
        std::vector<unsigned char> dots(width * static_cast<std::size_t>(gray.height()));
        for (int y = 0; y < gray.height(); ++y)
            std::copy_n(gray.constScanLine(y), width, dots.begin() + static_cast<std::ptrdiff_t>(width) * y);
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, static_cast<unsigned>(gray.width()),
                                  static_cast<unsigned>(gray.height()));
        zbar::zbar_image_set_data(image, dots.data(), static_cast<unsigned long>(dots.size()), nullptr);
        std::vector<std::string> found;
        if (zbar::zbar_scan_image(m_scanner, image) > 0) {
            for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol != nullptr;
                 symbol = zbar::zbar_symbol_next(symbol))
                found.emplace_back(zbar::zbar_symbol_get_data(symbol),
                                   zbar::zbar_symbol_get_data_length(symbol));
        }
        zbar::zbar_image_destroy(image);
        return found;
    }

private:
    zbar::zbar_image_scanner_t* m_scanner;
};

std::vector<std::string> barcodeTexts(const QImage& gray, int density)
{
    Scanner scanner(density);
    return scanner.texts(gray);
}

// The picture with its light evened out: each dot divided by the light
// around it, so that a shadow across the card or a lamp's bright spot no
// longer moves the line between bars and gaps.
QImage evenLight(const QImage& gray)
{
    const int gridWidth = std::max(1, gray.width() / LightGrid);
    const int gridHeight = std::max(1, gray.height() / LightGrid);
    const QImage light = gray.scaled(gridWidth, gridHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .scaled(gray.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_Grayscale8);
    QImage even(gray.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* dots = gray.constScanLine(y);
        const uchar* around = light.constScanLine(y);
        uchar* out = even.scanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            out[x] = static_cast<uchar>(std::min(255, dots[x] * 200 / std::max<int>(around[x], 1)));
    }
    return even;
}

void keep(const std::string& text, PictureReading& reading)
{
    const QString trimmed = QString::fromUtf8(text).trimmed();
    const QByteArray utf8 = trimmed.toUtf8();
    const CodeFields fields =
        readCode(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    QString code;
    // A valid code is ASCII. A partita IVA is kept without «IT», as the
    // code it is.
    if (fields.valid()) {
        const std::string_view kept = fields.numeric ? fields.numericCode.digits : fields.code;
        code = QString::fromLatin1(kept.data(), static_cast<qsizetype>(kept.size())).toUpper();
    }
    QStringList& list = code.isEmpty() ? reading.others : reading.codes;
    const QString& entry = code.isEmpty() ? trimmed : code;
    if (!entry.isEmpty() && !list.contains(entry))
        list.append(entry);
}

// Reads gray into reading; whether a code was found.
bool readGray(const QImage& gray, PictureReading& reading, int density = 1)
{
    const auto before = reading.codes.size();
    for (const std::string& text : barcodeTexts(gray, density))
        keep(text, reading);
    return reading.codes.size() > before;
}

QImage toGray(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// image turned by angle degrees about its centre, on white paper: corners
// left black would draw edges the scanner has to weigh.
QImage turned(const QImage& gray, int angle)
{
    const QRect bounds = QTransform().rotate(angle).mapRect(gray.rect());
    QImage out(bounds.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(out.width() / 2.0, out.height() / 2.0);
    painter.rotate(angle);
    painter.drawImage(QPointF(-gray.width() / 2.0, -gray.height() / 2.0), gray);
    painter.end();
    return toGray(out);
}

// Tries the cheap readings first: most pictures give their code at once.
void readPicture(const QImage& image, PictureReading& reading)
{
    ++reading.pages;
    const QImage gray = toGray(image);
    if (gray.isNull())
        return;
    const bool large = std::max(gray.width(), gray.height()) > QuickSide;
    const QImage quick =
        large ? toGray(gray.scaled(QuickSide, QuickSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))
              : gray;
    if (readGray(quick, reading) || (large && readGray(gray, reading)) || readGray(evenLight(quick), reading))
        return;
    // The scanner follows rows and columns: a card held askew is turned
    // until its bars cross one of them squarely.
    const QImage tilted =
        std::max(gray.width(), gray.height()) > TiltSide
            ? toGray(gray.scaled(TiltSide, TiltSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))
            : gray;
    for (const int angle : TiltAngles) {
        if (readGray(turned(tilted, angle), reading, TiltDensity))
            return;
    }
}

bool isPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

void readPdf(const QString& path, PictureReading& reading)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) {
        reading.error = tr("il PDF non si può aprire (danneggiato o protetto da password)");
        return;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const int pages = std::min(document->numPages(), MaxPdfPages);
    for (int i = 0; i < pages; ++i) {
        if (const std::unique_ptr<Poppler::Page> page = document->page(i))
            readPicture(page->renderToImage(PdfDpi, PdfDpi), reading);
    }
}

} // namespace

QString PictureReading::nothingFound(const QString& name) const
{
    if (!error.isEmpty())
        return tr("Impossibile leggere «%1»: %2.").arg(name, error);
    QString text = pages > 1 ? tr("Nessun codice fiscale trovato in «%1» (%2 pagine).").arg(name).arg(pages)
                             : tr("Nessun codice fiscale trovato in «%1».").arg(name);
    text += QLatin1Char(' ') + tr("Sono stati cercati codici a barre (Code 39, Code 128, QR) in ogni verso, "
                                  "anche inclinati, e con la luce uniformata.");
    if (!others.isEmpty())
        text += QLatin1Char(' ') +
                tr("I codici a barre letti non sono codici fiscali validi: %1.")
                    .arg(QStringLiteral("«") + others.join(QStringLiteral("», «")) + QStringLiteral("»"));
    else
        text += QLatin1Char(' ') + tr("Nessun codice a barre leggibile: provare con una foto più nitida, "
                                      "con il codice a barre intero e ben illuminato.");
    return text;
}

QString CodeImageReader::fileFilter()
{
    return tr("Immagini e PDF (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.pdf);;Tutti i file (*)");
}

PictureReading CodeImageReader::readImage(const QImage& image)
{
    PictureReading reading;
    if (image.isNull())
        reading.error = tr("l'immagine è vuota");
    else
        readPicture(image, reading);
    return reading;
}

PictureReading CodeImageReader::readFile(const QString& path)
{
    PictureReading reading;
    if (!QFileInfo(path).isFile()) {
        reading.error = tr("il file non esiste");
        return reading;
    }
    if (isPdf(path)) {
        readPdf(path, reading);
        return reading;
    }
    QImageReader reader(path);
    // A phone says which way up it held the picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        reading.error = tr("non è un'immagine (PNG, JPEG, TIFF, BMP) né un PDF leggibile");
        return reading;
    }
    readPicture(image, reading);
    return reading;
}

} // namespace tessiora
