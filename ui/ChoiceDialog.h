#pragma once

// Asks the user to pick one of a few texts. Like MessageBox, a test can
// answer it before it opens and read what it offered.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tessiora {

class ChoiceDialog
{
public:
    // The text picked from items; nothing when the user cancels.
    static std::optional<QString> choose(QWidget* parent, const QString& question, const QStringList& items);

    // The next dialog is not shown: it answers choice at once (nothing: as if cancelled).
    static void setNextChoice(const std::optional<QString>& choice);
    // What the most recent dialog offered.
    static QStringList lastItems();
    static int shownCount();
    static void forgetShown();
};

} // namespace tessiora
