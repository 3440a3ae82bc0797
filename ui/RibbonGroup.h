#pragma once

// One group of a ribbon tab: a framed area for commands with the group's
// caption along its bottom edge. Each action added to the group becomes a
// large button, left to right in the order the actions were added, and the
// group widens to hold them.

#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace tessiora {

class RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit RibbonGroup(QWidget* parent = nullptr);
    ~RibbonGroup() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Height of the caption band at the bottom; buttons stay above it.
    int captionHeight() const;

    // The button that shows this action, or null.
    QToolButton* buttonFor(const QAction* action) const;

protected:
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToButtons();

    QString m_caption;
    QHBoxLayout* m_buttons;
};

} // namespace tessiora
