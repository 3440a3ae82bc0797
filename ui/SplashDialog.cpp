#include "SplashDialog.h"
#include "ui_SplashDialog.h"

#include <QScreen>
#include <QTimer>

namespace tessiora {

SplashDialog::SplashDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::SplashDialog>())
    , m_showTimer(new QTimer(this))
{
    m_ui->setupUi(this);
    setFixedSize(size());

    // The interval counts from the window's creation, not from its showing.
    m_showTimer->setObjectName(QStringLiteral("showTimer"));
    m_showTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the banner is promised three whole seconds.
    m_showTimer->setTimerType(Qt::PreciseTimer);
    m_showTimer->setInterval(ShowMilliseconds);
    connect(m_showTimer, &QTimer::timeout, this, &SplashDialog::closeSplash);
    m_showTimer->start();
}

SplashDialog::~SplashDialog() = default;

void SplashDialog::closeSplash()
{
    // Whoever showed the splash usually frees it first; Qt then drops the
    // pending release with the object.
    close();
    deleteLater();
}

void SplashDialog::showEvent(QShowEvent* event)
{
    if (const QScreen* here = screen()) {
        QRect placed = frameGeometry();
        placed.moveCenter(here->availableGeometry().center());
        move(placed.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace tessiora
