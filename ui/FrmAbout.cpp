#include "FrmAbout.h"
#include "ui_FrmAbout.h"

#include <QScreen>
#include <QTimer>

namespace tessiora {

TWndAbout::TWndAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::TWndAbout>())
    , m_timerShow(new QTimer(this))
{
    m_ui->setupUi(this);
    setFixedSize(size());

    // The interval counts from the window's creation, not from its showing.
    m_timerShow->setObjectName(QStringLiteral("TimerShow"));
    m_timerShow->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the banner is promised three whole seconds.
    m_timerShow->setTimerType(Qt::PreciseTimer);
    m_timerShow->setInterval(ShowMilliseconds);
    connect(m_timerShow, &QTimer::timeout, this, &TWndAbout::TimerShowTimer);
    m_timerShow->start();
}

TWndAbout::~TWndAbout() = default;

void TWndAbout::TimerShowTimer()
{
    // Whoever showed the splash usually frees it first; Qt then drops the
    // pending release with the object.
    close();
    deleteLater();
}

void TWndAbout::showEvent(QShowEvent* event)
{
    if (const QScreen* here = screen()) {
        QRect placed = frameGeometry();
        placed.moveCenter(here->availableGeometry().center());
        move(placed.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace tessiora
