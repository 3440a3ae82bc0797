/*
 * Draws a named piece of vector artwork at the widget's current size. setSource keeps the form's
 * path and strips the artwork root from it to get the name that Artwork looks up. sizeHint and
 * paintEvent both go through that name. The widget ignores the mouse, so clicks reach whatever
 * lies beneath it.
 */
#include "SvgPicture.h"

#include "Artwork.h"

#include <QPainter>

namespace tessiora {

namespace {

// The forms name the artwork by its resource path.
QString artworkName(const QString& source)
{
    // The root is the path Artwork gives for an empty name; a source outside it is kept whole as
    // the name.
    const QString root = Artwork::path(QString());
    return source.startsWith(root) ? source.mid(root.size()) : source;
}

} // namespace

SvgPicture::SvgPicture(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::setSource(const QString& source)
{
    m_source = source;
    m_name = artworkName(source);
    // The size hint depends on the artwork, so layouts are told to ask again.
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
    return Artwork::exists(m_name);
}

QSize SvgPicture::sizeHint() const
{
    // A 64 × 64 placeholder size when the name has no artwork.
    return isLoaded() ? Artwork::size(m_name).toSize() : QSize(64, 64);
}

void SvgPicture::paintEvent(QPaintEvent*)
{
    // Nothing is drawn when the name has no artwork.
    if (!isLoaded())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Artwork::draw(painter, rect(), m_name, m_keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
}

} // namespace tessiora
