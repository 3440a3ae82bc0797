/*
 * Turns each QAction added to it into a RibbonLargeButton in a horizontal layout above a painted
 * caption band. actionEvent creates or deletes the button for each added or removed action, then
 * fitToButtons widens or narrows the group to fit its buttons. buttonFor finds a button again by
 * its default action, which is also how a before-action sets where a new button goes. paintEvent
 * draws the rounded frame and the band, and the band's height, from captionHeight, is also kept
 * free as the layout's bottom margin.
 */
#include "RibbonGroup.h"

#include "RibbonLargeButton.h"

#include <QAction>
#include <QActionEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tessiora {

namespace {

const QColor FrameColour(0xb9, 0xc0, 0xc9);
const QColor CaptionBandTop(0xe4, 0xe7, 0xeb);
const QColor CaptionBandBottom(0xd3, 0xd8, 0xde);
const QColor CaptionText(0x3b, 0x46, 0x54);
constexpr qreal CornerRadius = 3.0;
constexpr int ButtonInset = 3;
constexpr int ButtonTop = 2;

// "actionPrint" shows as "printButton": tests and tab order find buttons by name.
QString buttonName(const QAction* action)
{
    QString name = action->objectName();
    // "actionPrint" loses its six-letter prefix to give "Print", then "print", then "printButton";
    // a name that is just "action", or that has no such prefix, only gets "Button" added.
    if (name.startsWith(QLatin1String("action")) && name.size() > 6) {
        name.remove(0, 6);
        name[0] = name.at(0).toLower();
    }
    return name + QStringLiteral("Button");
}

} // namespace

RibbonGroup::RibbonGroup(QWidget* parent)
    : QWidget(parent)
    , m_buttons(new QHBoxLayout(this))
{
    m_buttons->setSpacing(0);
    // The bottom margin equals the band's height, so buttons never overlap the caption; it is
    // taken from the font at construction only.
    m_buttons->setContentsMargins(ButtonInset, ButtonTop, ButtonInset, captionHeight());
    m_buttons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

RibbonGroup::~RibbonGroup() = default;

void RibbonGroup::setCaption(const QString& caption)
{
    m_caption = caption;
    // Only a missing accessible name is filled from the caption, so one set explicitly survives
    // later caption changes.
    if (accessibleName().isEmpty())
        setAccessibleName(caption);
    update();
}

QToolButton* RibbonGroup::buttonFor(const QAction* action) const
{
    // Only direct children are searched, and the first button with the matching default action
    // wins; null when none has it.
    const QList<QToolButton*> buttons = findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    for (QToolButton* button : buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

void RibbonGroup::actionEvent(QActionEvent* event)
{
    QAction* action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        auto* button = new RibbonLargeButton(this);
        button->setObjectName(buttonName(action));
        button->setDefaultAction(action);
        // Forms set an action's texts after adding it: keep the spoken name in step.
        const auto speak = [button, action] { button->setAccessibleName(action->iconText()); };
        speak();
        connect(action, &QAction::changed, button, speak);
        // When the before-action has no button, indexOf(nullptr) gives -1, and insertWidget with
        // -1 appends, as it does when there is no before-action.
        const int before = event->before() ? m_buttons->indexOf(buttonFor(event->before())) : -1;
        m_buttons->insertWidget(before, button);
        fitToButtons();
    } else if (event->type() == QEvent::ActionRemoved) {
        // Deleting the button also takes it out of the layout; a null result deletes nothing.
        delete buttonFor(action);
        fitToButtons();
    }
    QWidget::actionEvent(event);
}

void RibbonGroup::fitToButtons()
{
    const QMargins margins = m_buttons->contentsMargins();
    int width = margins.left() + margins.right();
    for (int i = 0; i < m_buttons->count(); ++i) {
        // Items that are not widgets add nothing. Only the width changes; the height stays as it
        // is.
        if (const QWidget* button = m_buttons->itemAt(i)->widget())
            width += button->sizeHint().width();
    }
    resize(width, height());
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

    // The band lies along the bottom of the frame and is captionHeight tall. Clipping to the
    // outline keeps its gradient inside the rounded corners.
    const QRectF band(frame.left(), frame.bottom() - captionHeight(), frame.width(), captionHeight());
    QLinearGradient bandFill(band.topLeft(), band.bottomLeft());
    bandFill.setColorAt(0, CaptionBandTop);
    bandFill.setColorAt(1, CaptionBandBottom);
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(band, bandFill);
    painter.restore();

    // The frame is stroked after the fill, so the band does not cover it.
    painter.setPen(FrameColour);
    painter.drawPath(outline);

    painter.setPen(CaptionText);
    painter.drawText(band, Qt::AlignCenter, m_caption);
}

} // namespace tessiora
