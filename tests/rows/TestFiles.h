#pragma once

// Files that list tests write as fixtures and read back after saving.

#include <QByteArray>
#include <QString>

namespace tessiora::test {

// Writes bytes to path, replacing what was there; false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);
// The whole file, or nothing when it cannot be read.
QByteArray readBytes(const QString& path);

} // namespace tessiora::test
