#pragma once

// One group of a ribbon tab: a framed area for commands with the group's
// caption along its bottom edge.

#include <QString>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};

} // namespace tessiora
