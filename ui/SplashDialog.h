#pragma once

// The splash window: the program's banner alone for three seconds, shown
// modally while the main window is being created.

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class SplashDialog;
}

namespace tessiora {

class SplashDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ShowMilliseconds = 3000;

    explicit SplashDialog(QWidget* parent = nullptr);
    ~SplashDialog() override;

    QTimer* showTimer() const { return m_showTimer; }

public slots:
    void closeSplash();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::SplashDialog> m_ui;
    QTimer* m_showTimer;
};

} // namespace tessiora
