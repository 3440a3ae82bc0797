#include "DateBox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace tessiora {

namespace {

// Accepts what can still grow into a date while it is being typed.
const QRegularExpression PartialDate(QStringLiteral(R"(\d{0,2}(/\d{0,2}(/\d{0,4})?)?)"));

// Day and month of one or two digits, the year always in full: 1/1/1980 and
// 01/01/1980 are the same date, 1/1/80 is no date.
const QRegularExpression WholeDate(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));

QDate parseDate(const QString& text)
{
    const QRegularExpressionMatch match = WholeDate.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return date.isValid() ? date : QDate();
}

// The same arrow the drop-down lists beside the box show.
QIcon dropDownArrow()
{
    const QSize size(12, 12);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.rect = QRect(QPoint(0, 0), size);
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    return QIcon(pixmap);
}

} // namespace

DateBox::DateBox(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(PartialDate, this));

    auto* dropDown = addAction(dropDownArrow(), QLineEdit::TrailingPosition);
    dropDown->setObjectName(QStringLiteral("calendarDropDown"));
    dropDown->setText(tr("Apri il calendario"));
    dropDown->setToolTip(dropDown->text());
    connect(dropDown, &QAction::triggered, this, &DateBox::showCalendar);

    connect(this, &QLineEdit::editingFinished, this, &DateBox::tidyTypedText);
    connect(this, &QLineEdit::textChanged, this, [this] {
        const QDate now = date();
        if (now != m_lastDate) {
            m_lastDate = now;
            emit dateChanged(now);
        }
    });
}

DateBox::~DateBox() = default;

QDate DateBox::date() const
{
    return parseDate(text());
}

void DateBox::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(QString::fromLatin1(DisplayFormat)) : QString());
}

QCalendarWidget* DateBox::calendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->installEventFilter(this);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::pickFromCalendar);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateBox::pickFromCalendar);
    }
    return m_calendar;
}

void DateBox::showCalendar()
{
    QCalendarWidget* popup = calendar();
    popup->setLocale(locale());
    const QDate shown = date();
    popup->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());

    // Below the box, or above it when the screen ends first.
    popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* here = screen()) {
        const QRect room = here->availableGeometry();
        if (at.y() + popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

void DateBox::hideCalendar()
{
    if (m_calendar)
        m_calendar->hide();
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_calendar && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hideCalendar();
            setFocus(Qt::PopupFocusReason);
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void DateBox::pickFromCalendar(const QDate& date)
{
    setDate(date);
    hideCalendar();
    setFocus(Qt::PopupFocusReason);
}

void DateBox::tidyTypedText()
{
    const QDate typed = date();
    if (typed.isValid())
        setDate(typed);
}

} // namespace tessiora
