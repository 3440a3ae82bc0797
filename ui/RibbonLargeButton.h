#pragma once

// A ribbon command: its picture above a caption that may wrap onto a second
// line, the look of large office-ribbon buttons.

#include <QToolButton>

namespace tessiora {

class RibbonLargeButton : public QToolButton
{
    Q_OBJECT

public:
    explicit RibbonLargeButton(QWidget* parent = nullptr);
    ~RibbonLargeButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pictureRect() const;
    QRect captionRect() const;
};

} // namespace tessiora
