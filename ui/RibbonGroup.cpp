#include "RibbonGroup.h"

#include <QPainter>
#include <QPainterPath>

namespace tessiora {

namespace {

const QColor FrameColour(0xb9, 0xc0, 0xc9);
const QColor CaptionBandTop(0xe4, 0xe7, 0xeb);
const QColor CaptionBandBottom(0xd3, 0xd8, 0xde);
const QColor CaptionText(0x3b, 0x46, 0x54);
constexpr qreal CornerRadius = 3.0;

} // namespace

RibbonGroup::RibbonGroup(QWidget* parent)
    : QWidget(parent)
{}

RibbonGroup::~RibbonGroup() = default;

void RibbonGroup::setCaption(const QString& caption)
{
    m_caption = caption;
    if (accessibleName().isEmpty())
        setAccessibleName(caption);
    update();
}

int RibbonGroup::captionHeight() const
{
    return fontMetrics().height() + 4;
}

void RibbonGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Half-pixel inset so the one-pixel frame falls on whole pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, CornerRadius, CornerRadius);

    const QRectF band(frame.left(), frame.bottom() - captionHeight(), frame.width(), captionHeight());
    QLinearGradient bandFill(band.topLeft(), band.bottomLeft());
    bandFill.setColorAt(0, CaptionBandTop);
    bandFill.setColorAt(1, CaptionBandBottom);
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(band, bandFill);
    painter.restore();

    painter.setPen(FrameColour);
    painter.drawPath(outline);

    painter.setPen(CaptionText);
    painter.drawText(band, Qt::AlignCenter, m_caption);
}

} // namespace tessiora
