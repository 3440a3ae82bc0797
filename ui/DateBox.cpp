/*
 * Keeps an optional date as the line edit's text: date() and problem() re-parse it through
 * DateText::read on every call, and m_lastDate exists only so that dateChanged is emitted when the
 * parsed value changes. A validator limits typing, and editingFinished rewrites readable dates in
 * DateText::format's form and puts the fault of unreadable ones in the tooltip. A popup calendar,
 * built on first use, writes picks back through setDate.
 */
#include "DateBox.h"

#include "DateText.h"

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
#include <string_view>

namespace tessiora {

namespace {

// The characters dates are written with, as typed or pasted: digits, the
// separators people use (/ . -), blanks around a pasted date and the time of
// day a spreadsheet's cell carries after it (01/01/1980 00:00:00).
const QRegularExpression DateCharacters(QStringLiteral(R"([0-9./\-: ]{0,24})"));

const QString DateHint = QStringLiteral("Scrivere la data come gg/mm/aaaa, per esempio 01/01/1980.");

DateText::Reading readText(const QString& text)
{
    // DateText::read takes UTF-8 bytes; utf8 owns them and lives until read returns, so the view
    // stays valid.
    const QByteArray utf8 = text.toUtf8();
    return DateText::read(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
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
    // Every edit re-parses the text, but dateChanged goes out only when the result differs from
    // m_lastDate; since two invalid QDates compare equal, keystrokes that leave the text
    // unreadable emit nothing.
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
    const DateText::Reading typed = readText(text());
    return typed.ok() ? QDate(typed.date.year, typed.date.month, typed.date.day) : QDate();
}

QString DateBox::problem() const
{
    const DateText::Reading typed = readText(text());
    // An empty box is not a fault, so the tooltip set from this is cleared.
    if (typed.ok() || typed.fault == DateText::Fault::Empty)
        return {};
    const QByteArray utf8 = text().toUtf8();
    return QString::fromStdString(DateText::describe(
        typed.fault, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

void DateBox::setDate(const QDate& date)
{
    // Setting the text fires textChanged, so a new date also emits dateChanged; an invalid date
    // empties the box.
    setText(date.isValid() ? QString::fromStdString(DateText::format({date.year(), date.month(), date.day()}))
                           : QString());
}

QCalendarWidget* DateBox::calendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        // Qt::Popup makes the calendar a top-level popup over other windows; the event filter lets
        // the box catch Escape pressed inside it.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->installEventFilter(this);
        // A mouse click and an activation (Enter or double-click) both commit the date.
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
        // Example: usable bottom 1079, box bottom at 1000, popup 200 high: 1200 passes 1079, so
        // the popup's bottom is set against the box's top edge.
        if (at.y() + popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        // std::max keeps the clamp's bounds ordered when the popup is wider than the screen,
        // pinning it to the left edge.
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
    // Escape inside the calendar closes it and returns focus to the box; returning true keeps the
    // calendar from seeing the key.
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
    // A readable date is rewritten in the one form setDate writes, whatever form it was typed in;
    // unreadable text stays as typed.
    const QDate typed = date();
    if (typed.isValid())
        setDate(typed);
    // What is wrong with a date left unfinished or impossible, in the words
    // the list and codfisc use; the hover keeps it until the date is mended.
    setToolTip(problem());
}

} // namespace tessiora
