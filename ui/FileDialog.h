#pragma once

// The file dialogs of the program go through here, so that a test can name
// the file the user would pick.

#include <QString>

class QWidget;

namespace tessiora {

class FileDialog
{
public:
    // A file to open; empty when the user cancels.
    static QString openFileName(QWidget* parent, const QString& caption, const QString& filter);

    // The next dialog is not shown: it returns path at once (empty: as if
    // cancelled). Unset, dialogs are shown again.
    static void setNextFile(const QString& path);
    static void clearNextFile();
};

} // namespace tessiora
