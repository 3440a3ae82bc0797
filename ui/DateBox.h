#pragma once

// A date box that may also be empty, which Qt's own date edit cannot be: it
// shows the date as dd/mm/yyyy, takes dates in every form the row engine
// reads (01011980, 1.1.1980, 01-01-1980, 1980-01-01, a pasted cell with its
// time of day), and drops a calendar down from its arrow (or with Alt+Down / F4).

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace tessiora {

class DateBox : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)

public:
    explicit DateBox(QWidget* parent = nullptr);
    ~DateBox() override;

    // The date shown; an invalid QDate when the box is empty or holds no real date.
    QDate date() const;
    // Why the text is no date, as the row engine words it; empty when it is
    // one or the box is empty.
    QString problem() const;
    void setDate(const QDate& date);
    bool isEmpty() const { return text().isEmpty(); }

    // The drop-down calendar; created on first use.
    QCalendarWidget* calendar();
    void showCalendar();
    void hideCalendar();

signals:
    void dateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickFromCalendar(const QDate& date);
    void tidyTypedText();

    QCalendarWidget* m_calendar = nullptr;
    QDate m_lastDate;
};

} // namespace tessiora
