/*
 * Writes a file, true only when every byte went out, and reads one whole, empty when it cannot be
 * opened.
 */
#include "TestFiles.h"

#include <QFile>

namespace tessiora::test {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tessiora::test
