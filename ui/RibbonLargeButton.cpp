/*
 * A custom-drawn large ribbon button: the icon is centred at the top, a caption wraps onto up to
 * two lines below it, and a gradient panel shows under the pointer or when pressed. sizeHint works
 * out both sides from the icon size, the font and the padding constants. pictureRect and
 * captionRect split the button's actual size the same way for paintEvent.
 */
#include "RibbonLargeButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>

#include <algorithm>

namespace tessiora {

namespace {

constexpr int Padding = 3;
constexpr int PictureToCaption = 3;
constexpr int CaptionLines = 2;
// The widest a command is; narrower where its caption allows, so that
// seven commands stand side by side within the window's 535 pixels.
constexpr int MaxWidth = 80;
// Room either side of the caption's longest word.
constexpr int CaptionMargin = 4;

// The warm highlight of a pointed-at or pressed ribbon command.
const QColor HoverTop(0xff, 0xf4, 0xcc);
const QColor HoverBottom(0xff, 0xd9, 0x7a);
const QColor HoverFrame(0xe3, 0xb5, 0x4a);
const QColor PressedTop(0xfb, 0xd0, 0x8a);
const QColor PressedBottom(0xf5, 0xa9, 0x48);
const QColor PressedFrame(0xc2, 0x8a, 0x30);

} // namespace

RibbonLargeButton::RibbonLargeButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(45, 26));
}

RibbonLargeButton::~RibbonLargeButton() = default;

QSize RibbonLargeButton::sizeHint() const
{
    // The height is 3 + 26 + 3 + two line spacings + 3; with a line spacing of 16 that is 67.
    const int height = Padding + iconSize().height() + PictureToCaption +
                       CaptionLines * fontMetrics().lineSpacing() + Padding;
    // The caption wraps between words: its longest word sets the width.
    int widestWord = 0;
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, fontMetrics().horizontalAdvance(word));
    // With a widest word of 60 px the width is max(45, 68) + 6 = 74; with a widest word of 20 px
    // the icon's 45 wins, giving 51. Anything over 80 is cut to 80.
    const int fitted = std::max(iconSize().width(), widestWord + 2 * CaptionMargin) + 2 * Padding;
    return {std::min(fitted, MaxWidth), height};
}

QSize RibbonLargeButton::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout never squeezes a command below what its caption
    // needs.
    return sizeHint();
}

QRect RibbonLargeButton::pictureRect() const
{
    QRect picture(QPoint(0, 0), iconSize());
    // Centred across the button's actual width, Padding below its top edge.
    picture.moveTopLeft(QPoint((width() - iconSize().width()) / 2, Padding));
    return picture;
}

QRect RibbonLargeButton::captionRect() const
{
    // QRect::bottom is the last row inside the picture, so the +1 starts the gap just below it.
    const int top = pictureRect().bottom() + 1 + PictureToCaption;
    return {Padding, top, width() - 2 * Padding, height() - top - Padding};
}

void RibbonLargeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool enabled = option.state & QStyle::State_Enabled;
    // State_On also counts a checked button as pressed, so it keeps the pressed colours.
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = option.state & QStyle::State_MouseOver;

    // A disabled button shows no panel, even under the pointer.
    if (enabled && (pressed || hovered)) {
        const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
        fill.setColorAt(0, pressed ? PressedTop : HoverTop);
        fill.setColorAt(1, pressed ? PressedBottom : HoverBottom);
        QPainterPath shape;
        shape.addRoundedRect(panel, 3, 3);
        painter.fillPath(shape, fill);
        painter.setPen(pressed ? PressedFrame : HoverFrame);
        painter.drawPath(shape);
    }

    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, pictureRect(), Qt::AlignCenter, mode);

    painter.setPen(palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The caption wraps between words inside the caption rectangle, in the palette's active or
    // disabled text colour.
    painter.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());

    // The focus frame is drawn by the current style, one pixel inside the edge.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace tessiora
