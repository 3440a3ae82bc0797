#include "CardDocument.h"

#include "Artwork.h"
#include "CardLayout.h"

#include <QColor>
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
#include <QSvgRenderer>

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
    {Field::ppLabel3, layout::FiscalCardCode},
    {Field::ppLabel4, layout::FiscalCardSurname},
    {Field::ppLabel5, layout::FiscalCardName},
    {Field::ppLabel6, layout::FiscalCardBirthplace},
    {Field::ppLabel7, layout::FiscalCardProvince},
    {Field::ppLabel8, layout::FiscalCardBirthDate},
    {Field::ppLabel9, layout::FiscalCardSex},
    {Field::ppLabel11, layout::HealthCardCode},
    {Field::ppLabel12, layout::HealthCardSurname},
    {Field::ppLabel13, layout::HealthCardName},
    {Field::ppLabel14, layout::HealthCardBirthplace},
    {Field::ppLabel15, layout::HealthCardProvince},
    {Field::ppLabel16, layout::HealthCardBirthDate},
    {Field::ppLabel17, layout::HealthCardSex},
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
    QSvgRenderer renderer(Artwork::path(artwork));
    renderer.setAspectRatioMode(mode);
    renderer.render(&painter, mm.rect(box));
}

void drawBar(QPainter& painter, const Millimetres& mm, const layout::Box& box)
{
    painter.setPen(QPen(toColor(layout::BarOutline), mm.y(layout::BarOutlineWidth)));
    painter.setBrush(toColor(layout::BarFill));
    painter.drawRect(mm.rect(box));
}

// A data field has no box of its own: its text starts at the field's
// top-left corner, the top of the line being the top of the font's ascent.
void drawField(QPainter& painter, const Millimetres& mm, const layout::TextSpot& spot, const QString& text)
{
    if (text.isEmpty())
        return;
    painter.setFont(labelFont(spot.pointSize));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(mm.point(spot.left, spot.top), QSizeF(0, 0)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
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
        {texts.codice, Field::ppLabel3, Field::ppLabel11},
        {texts.cognome, Field::ppLabel4, Field::ppLabel12},
        {texts.nome, Field::ppLabel5, Field::ppLabel13},
        {texts.luogonascita, Field::ppLabel6, Field::ppLabel14},
        {texts.provincia, Field::ppLabel7, Field::ppLabel15},
        {texts.dataNascita, Field::ppLabel8, Field::ppLabel16},
        {texts.sesso, Field::ppLabel9, Field::ppLabel17},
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
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout());
    writer.setTitle(documentName());
    writer.setCreator(QStringLiteral("Tessiora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintPage(painter);
    return painter.end();
}

} // namespace tessiora
