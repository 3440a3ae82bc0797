#include "PlaceSearchKey.h"

#include "PlaceNameFold.h"

#include <string_view>

namespace tessiora {

QString placeSearchKey(const QString& text)
{
    // One fold for the window, the database and codfisc, in standard C++.
    const QByteArray utf8 = text.toUtf8();
    return QString::fromStdString(
        foldPlaceName(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

} // namespace tessiora
