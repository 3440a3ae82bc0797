/*
 * A setNextFile answer serves exactly one openFileName call, which std::exchange resets before
 * returning; otherwise Qt's own open dialog is shown, with no starting directory.
 */
#include "FileDialog.h"

#include <QFileDialog>

#include <utility>

namespace tessiora {

namespace {

bool s_answered = false;
QString s_nextFile;

} // namespace

QString FileDialog::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    if (std::exchange(s_answered, false))
        return std::exchange(s_nextFile, QString());
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void FileDialog::setNextFile(const QString& path)
{
    s_answered = true;
    s_nextFile = path;
}

void FileDialog::clearNextFile()
{
    s_answered = false;
    s_nextFile.clear();
}

} // namespace tessiora
