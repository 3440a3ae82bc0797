#include "SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tessiora {

SvgPicture::SvgPicture(QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::setSource(const QString& source)
{
    m_source = source;
    m_renderer->load(source);
    updateGeometry();
    update();
}

void SvgPicture::setKeepAspectRatio(bool keep)
{
    m_keepAspectRatio = keep;
    update();
}

bool SvgPicture::isLoaded() const
{
    return m_renderer->isValid();
}

QSize SvgPicture::sizeHint() const
{
    return m_renderer->isValid() ? m_renderer->defaultSize() : QSize(64, 64);
}

void SvgPicture::paintEvent(QPaintEvent*)
{
    if (!m_renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF target = rect();
    if (m_keepAspectRatio) {
        const QSizeF fitted = QSizeF(m_renderer->defaultSize()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), fitted);
        target.moveCenter(QRectF(rect()).center());
    }
    m_renderer->render(&painter, target);
}

} // namespace tessiora
