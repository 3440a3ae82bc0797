#pragma once

// A picture drawn from the vector artwork at whatever size the form gives it,
// so the banner and the logo stay sharp instead of being scaled up from a bitmap.

#include <QString>
#include <QWidget>

namespace tessiora {

class SvgPicture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(bool keepAspectRatio READ keepAspectRatio WRITE setKeepAspectRatio)

public:
    explicit SvgPicture(QWidget* parent = nullptr);
    ~SvgPicture() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    bool keepAspectRatio() const { return m_keepAspectRatio; }
    void setKeepAspectRatio(bool keep);
    bool isLoaded() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_source;
    QString m_name;
    bool m_keepAspectRatio = false;
};

} // namespace tessiora
