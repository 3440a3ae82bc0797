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
#include <QToolTip>

#include <algorithm>

namespace tessiora {

namespace {

// The characters dates are written with, as typed or pasted: digits, the
// separators people use (/ . -) and blanks around a pasted date.
const QRegularExpression DateCharacters(QStringLiteral(R"([0-9./\- ]{0,12})"));

// Day and month of one or two digits, the year always in full, with the same
// separator twice: 1/1/1980, 01.01.1980 and 01-01-1980 are one date, 1/1/80
// is none.
const QRegularExpression DayFirst(QStringLiteral(R"(^(\d{1,2})([/.\-])(\d{1,2})\2(\d{4})$)"));
// Eight digits in a row: 01011980.
const QRegularExpression DigitsOnly(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
// The ISO form other programs copy: 1980-01-01.
const QRegularExpression YearFirst(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));

const QString DateHint = QStringLiteral("Scrivere la data come gg/mm/aaaa, per esempio 01/01/1980.");

QDate parseDate(const QString& typed)
{
    const QString text = typed.trimmed();
    QRegularExpressionMatch match = DayFirst.match(text);
    int day = 0;
    int month = 0;
    int year = 0;
    if (match.hasMatch()) {
        day = match.captured(1).toInt();
        month = match.captured(3).toInt();
        year = match.captured(4).toInt();
    } else if (match = DigitsOnly.match(text); match.hasMatch()) {
        day = match.captured(1).toInt();
        month = match.captured(2).toInt();
        year = match.captured(3).toInt();
    } else if (match = YearFirst.match(text); match.hasMatch()) {
        year = match.captured(1).toInt();
        month = match.captured(2).toInt();
        day = match.captured(3).toInt();
    } else {
        return {};
    }
    const QDate date(year, month, day);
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
    setValidator(new QRegularExpressionValidator(DateCharacters, this));
    // A refused keystroke is said out loud, not dropped without a word.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        QApplication::beep();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), DateHint, this);
    });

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
