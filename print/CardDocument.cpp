#include "CardDocument.h"

#include "Artwork.h"
#include "CardLayout.h"
#include "Code39Barcode.h"
#include "CodeReader.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tessiora {

namespace {

namespace layout = cardlayout;
using Field = CardDocument::Field;

struct FieldSpot
{
    Field field;
    layout::TextSpot spot;
};

constexpr std::array<FieldSpot, CardDocument::FieldCount> FieldSpots{{
    {Field::FiscalCardCode, layout::FiscalCardCode},
    {Field::FiscalCardSurname, layout::FiscalCardSurname},
    {Field::FiscalCardFirstName, layout::FiscalCardName},
    {Field::FiscalCardBirthplace, layout::FiscalCardBirthplace},
    {Field::FiscalCardProvince, layout::FiscalCardProvince},
    {Field::FiscalCardBirthDate, layout::FiscalCardBirthDate},
    {Field::FiscalCardSex, layout::FiscalCardSex},
    {Field::HealthCardCode, layout::HealthCardCode},
    {Field::HealthCardSurname, layout::HealthCardSurname},
    {Field::HealthCardFirstName, layout::HealthCardName},
    {Field::HealthCardBirthplace, layout::HealthCardBirthplace},
    {Field::HealthCardProvince, layout::HealthCardProvince},
    {Field::HealthCardBirthDate, layout::HealthCardBirthDate},
    {Field::HealthCardSex, layout::HealthCardSex},
}};

QString contactLine()
{
    return QStringLiteral(
        "Tessiora — il codice fiscale calcolato, verificato e stampato sul proprio computer");
}

QString footerLine()
{
    return QStringLiteral("Calcolo del codice fiscale · Estrazione dei dati · Ricerca CAP e ISTAT · Stampa");
}

QColor toColor(const int (&rgb)[3])
{
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Where physical and logical coordinates meet: layout measures are in
// millimetres, the painter works in device units. The painter itself stays
// unscaled, because fonts are matched at whole pixel sizes: under a painter
// scaled to millimetres a 10 pt and a 12 pt face both come out a few pixels
// tall and look alike.
class Millimetres
{
public:
    explicit Millimetres(const QPaintDevice& device)
        : m_dotsPerMmX(device.logicalDpiX() / 25.4)
        , m_dotsPerMmY(device.logicalDpiY() / 25.4)
    {}

    double x(double mm) const { return mm * m_dotsPerMmX; }
    double y(double mm) const { return mm * m_dotsPerMmY; }
    QPointF point(double left, double top) const { return {x(left), y(top)}; }
    QRectF rect(const layout::Box& box) const
    {
        return {x(box.left), y(box.top), x(box.width), y(box.height)};
    }

private:
    double m_dotsPerMmX;
    double m_dotsPerMmY;
};

// Moves the origin to a band's top-left corner for as long as it lives.
class BandOrigin
{
public:
    BandOrigin(QPainter& painter, double top)
        : m_painter(painter)
    {
        m_painter.save();
        m_painter.translate(0, top);
    }
    ~BandOrigin() { m_painter.restore(); }
    BandOrigin(const BandOrigin&) = delete;
    BandOrigin& operator=(const BandOrigin&) = delete;

private:
    QPainter& m_painter;
};

// Point sizes are relative to the device's resolution, so they need no mapping.
QFont labelFont(double pointSize, bool italic = false)
{
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setBold(true);
    font.setItalic(italic);
    font.setPointSizeF(pointSize);
    // Keeps "fi" and similar pairs as separate letters, so the PDF's text
    // reads back as it was typed.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void drawPicture(QPainter& painter, const Millimetres& mm, const layout::Box& box, const QString& artwork,
                 Qt::AspectRatioMode mode)
{
    Artwork::draw(painter, mm.rect(box), artwork, mode);
}

void drawBar(QPainter& painter, const Millimetres& mm, const layout::Box& box)
{
    painter.setPen(QPen(toColor(layout::BarOutline), mm.y(layout::BarOutlineWidth)));
    painter.setBrush(toColor(layout::BarFill));
    painter.drawRect(mm.rect(box));
}

// A data field has no box of its own: its text starts at the field's
// top-left corner, the top of the line being the top of the font's ascent.
// A text longer than its room is narrowed just enough to end where the room
// does, and made smaller only when narrowing alone would cramp it.
void drawField(QPainter& painter, const Millimetres& mm, const layout::TextSpot& spot, const QString& text)
{
    if (text.isEmpty())
        return;
    const QFont font = labelFont(spot.pointSize);
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    const double room = mm.x(spot.right - spot.left);
    const double squeeze = width > room ? room / width : 1.0;
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(mm.point(spot.left, spot.top));
    painter.scale(squeeze, std::min(1.0, squeeze / layout::NarrowestText));
    painter.drawText(QRectF(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     text);
    painter.restore();
}

// A line of fixed text in a box of fixed width. The fonts that stand in for
// the one we ask for may run wider; then the line is squeezed sideways to its
// box rather than spilling over the page's edge.
void drawBoxedLine(QPainter& painter, const Millimetres& mm, const QFont& font, const layout::Box& box,
                   Qt::Alignment horizontal, const QString& text)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF area = mm.rect(box);
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    const double squeeze = width > area.width() ? area.width() / width : 1.0;
    const double shown = width * squeeze;
    const double left =
        horizontal == Qt::AlignHCenter ? area.left() + (area.width() - shown) / 2 : area.left();
    painter.translate(left, area.top());
    painter.scale(squeeze, 1.0);
    painter.drawText(QRectF(0, 0, width, area.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.restore();
}

// What a card's barcode carries: the code in its field when that is a valid
// fiscal code, upper-cased and trimmed as it is read; otherwise nothing, so
// no symbol ever stands for an error text or a mistyped code.
QString barcodeText(const QString& code)
{
    const QByteArray bytes = code.toUtf8();
    const CodeFields fields = readCode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!fields.valid())
        return {};
    return QString::fromLatin1(fields.code.data(), static_cast<qsizetype>(fields.code.size())).toUpper();
}

// Where the bars meet the device's dots. On a device of 300 dpi or more the
// bars sit on a grid of 1/300 inch (of a whole number of the device's dots
// near that, where 300 does not divide its resolution): elements are whole
// steps wide, never wider than the layout's, and the symbol starts on a step.
// Printed at 300 or 600 dpi, or from a PDF, every bar edge then falls between
// two dots and the ratio of wide to narrow survives. Coarser devices get the
// layout's widths as they are.
class BarWidths
{
public:
    BarWidths(const QPainter& painter, const Millimetres& mm)
        : m_step(std::floor(painter.device()->logicalDpiX() / 300.0))
        , m_offset(painter.deviceTransform().dx())
    {
        const double nominal = mm.x(layout::BarcodeModule);
        if (m_step < 1) {
            m_step = 0;
            m_narrow = nominal;
            m_wide = nominal * layout::BarcodeWideToNarrow;
            return;
        }
        m_narrow = std::max(1.0, std::floor(nominal / m_step + 1e-6)) * m_step;
        m_wide = std::round(m_narrow * layout::BarcodeWideToNarrow / m_step) * m_step;
    }

    double narrow() const { return m_narrow; }
    double wide() const { return m_wide; }
    double of(Code39Barcode::Element element) const
    {
        return element == Code39Barcode::Element::Wide ? m_wide : m_narrow;
    }
    double snap(double x) const
    {
        return m_step > 0 ? std::round((x + m_offset) / m_step) * m_step - m_offset : x;
    }

private:
    double m_step;
    double m_offset;
    double m_narrow = 0;
    double m_wide = 0;
};

// The label, the bars centred on it with their quiet zones, and the code
// under them; nothing at all without a valid code.
void drawBarcode(QPainter& painter, const Millimetres& mm, const layout::Box& label, const QString& code)
{
    const QString text = barcodeText(code);
    const Code39Barcode symbol(text);
    if (text.isEmpty() || symbol.isEmpty())
        return;

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(mm.rect(label), Qt::white);
    const BarWidths widths(painter, mm);
    const double centre = mm.x(label.left + label.width / 2);
    double x = widths.snap(centre - symbol.width(widths.narrow(), widths.wide()) / 2);
    const double top = mm.y(label.top + layout::BarcodeLabelPadding);
    const double height = mm.y(layout::BarcodeBarHeight);
    bool bar = true;
    for (const Code39Barcode::Element element : symbol.elements()) {
        const double width = widths.of(element);
        if (bar)
            painter.fillRect(QRectF(x, top, width, height), Qt::black);
        x += width;
        bar = !bar;
    }
    painter.restore();

    const double textTop =
        label.top + layout::BarcodeLabelPadding + layout::BarcodeBarHeight + layout::BarcodeTextGap;
    const layout::Box line{label.left, textTop, label.width, label.top + label.height - textTop};
    drawBoxedLine(painter, mm, labelFont(layout::BarcodeTextPointSize), line, Qt::AlignHCenter, text);
}

void paintHeader(QPainter& painter, const Millimetres& mm)
{
    drawPicture(painter, mm, layout::Logo, QStringLiteral("logo.svg"), Qt::KeepAspectRatio);
    drawPicture(painter, mm, layout::Tagline, QStringLiteral("tagline.svg"), Qt::KeepAspectRatio);
    drawBoxedLine(painter, mm, labelFont(layout::ContactLinePointSize, true), layout::ContactLine,
                  Qt::AlignLeft, contactLine());
    drawBar(painter, mm, layout::HeaderBar);
}

void paintDetail(QPainter& painter, const Millimetres& mm, const CardDocument& document)
{
    drawPicture(painter, mm, layout::FiscalCardFront, QStringLiteral("cards/codice-fiscale-fronte.svg"),
                Qt::IgnoreAspectRatio);
    drawPicture(painter, mm, layout::FiscalCardBack, QStringLiteral("cards/codice-fiscale-retro.svg"),
                Qt::IgnoreAspectRatio);
    drawPicture(painter, mm, layout::HealthCardFront, QStringLiteral("cards/tessera-sanitaria-fronte.svg"),
                Qt::IgnoreAspectRatio);
    for (const FieldSpot& f : FieldSpots)
        drawField(painter, mm, f.spot, document.field(f.field));
    drawBarcode(painter, mm, layout::FiscalCardBarcode, document.field(Field::FiscalCardCode));
    drawBarcode(painter, mm, layout::HealthCardBarcode, document.field(Field::HealthCardCode));
    drawBoxedLine(painter, mm, labelFont(layout::DisclaimerPointSize), layout::Disclaimer, Qt::AlignHCenter,
                  CardDocument::disclaimer());
}

void paintFooter(QPainter& painter, const Millimetres& mm)
{
    drawBar(painter, mm, layout::FooterBar);
    drawBoxedLine(painter, mm, labelFont(layout::FooterLinePointSize, true), layout::FooterLine,
                  Qt::AlignLeft, footerLine());
}

} // namespace

QString CardDocument::documentName()
{
    return QStringLiteral("Report");
}

QString CardDocument::disclaimer()
{
    return QStringLiteral(
        "IL PRESENTE CODICE FISCALE NON SOSTITUISCE L'ORIGINALE RILASCIATO DAL MINISTERO DELLE "
        "FINANZE E L'AUTORE NON SI ASSUME NESSUNA RESPONSABILITA' SULL'ESATTEZZA DELLO STESSO.");
}

QPageLayout CardDocument::pageLayout()
{
    const double m = layout::Margin;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

void CardDocument::setField(Field field, const QString& text)
{
    m_fields[static_cast<std::size_t>(field)] = text;
}

QString CardDocument::field(Field field) const
{
    return m_fields[static_cast<std::size_t>(field)];
}

void CardDocument::fill(const CalculationPageTexts& texts)
{
    const struct
    {
        const QString& text;
        Field fiscalCard;
        Field healthCard;
    } copies[] = {
        {texts.code, Field::FiscalCardCode, Field::HealthCardCode},
        {texts.surname, Field::FiscalCardSurname, Field::HealthCardSurname},
        {texts.firstName, Field::FiscalCardFirstName, Field::HealthCardFirstName},
        {texts.birthplace, Field::FiscalCardBirthplace, Field::HealthCardBirthplace},
        {texts.province, Field::FiscalCardProvince, Field::HealthCardProvince},
        {texts.birthDate, Field::FiscalCardBirthDate, Field::HealthCardBirthDate},
        {texts.sex, Field::FiscalCardSex, Field::HealthCardSex},
    };
    for (const auto& copy : copies) {
        setField(copy.fiscalCard, copy.text);
        setField(copy.healthCard, copy.text);
    }
}

void CardDocument::paintPage(QPainter& painter) const
{
    if (!painter.isActive())
        return;
    const Millimetres mm(*painter.device());
    {
        const BandOrigin band(painter, mm.y(layout::HeaderTop));
        paintHeader(painter, mm);
    }
    {
        const BandOrigin band(painter, mm.y(layout::DetailTop));
        paintDetail(painter, mm, *this);
    }
    {
        const BandOrigin band(painter, mm.y(layout::FooterTop));
        paintFooter(painter, mm);
    }
}

void CardDocument::setUpPrinter(QPrinter& printer)
{
    const QPageLayout layout = pageLayout();
    // A printer that cannot print as close to the edge keeps its own margins.
    if (!printer.setPageLayout(layout)) {
        printer.setPageSize(layout.pageSize());
        printer.setPageOrientation(layout.orientation());
    }
    printer.setFullPage(false);
    printer.setDocName(documentName());
}

bool CardDocument::writePdf(QIODevice& device) const
{
    QPdfWriter writer(&device);
    writer.setPageLayout(pageLayout());
    writer.setTitle(documentName());
    writer.setCreator(QStringLiteral("Tessiora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintPage(painter);
    return painter.end();
}

bool CardDocument::writePdf(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && writePdf(file);
}

} // namespace tessiora
