#pragma once

// The splash window: the program's banner alone for three seconds, shown
// modally while the main window is being created.

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class TWndAbout;
}

namespace tessiora {

class TWndAbout : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ShowMilliseconds = 3000;

    explicit TWndAbout(QWidget* parent = nullptr);
    ~TWndAbout() override;

    QTimer* timerShow() const { return m_timerShow; }

public slots:
    void TimerShowTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TWndAbout> m_ui;
    QTimer* m_timerShow;
};

} // namespace tessiora
