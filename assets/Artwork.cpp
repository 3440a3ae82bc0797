#include "Artwork.h"

namespace tessiora {

QString Artwork::path(const QString& name)
{
    return QStringLiteral(":/tessiora/") + name;
}

} // namespace tessiora
