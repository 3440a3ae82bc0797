#pragma once

#include <QString>

namespace tessiora {

// Where the artwork compiled into the program lives, by its file name below assets/
// (for example "icons/cerca.svg").
class Artwork
{
public:
    static QString path(const QString& name);
};

} // namespace tessiora
