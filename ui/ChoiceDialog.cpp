/*
 * Shows a pick-one dialog and records the items and count of every call for tests. setNextChoice
 * arms a one-shot answer that the next choose returns without showing anything; forgetShown resets
 * all of it.
 */
#include "ChoiceDialog.h"

#include <QApplication>
#include <QInputDialog>

#include <utility>

namespace tessiora {

namespace {

bool s_answered = false;
std::optional<QString> s_nextChoice;
QStringList s_lastItems;
int s_shownCount = 0;

} // namespace

std::optional<QString> ChoiceDialog::choose(QWidget* parent, const QString& question,
                                            const QStringList& items)
{
    s_lastItems = items;
    ++s_shownCount;
    // exchange disarms the answer as it is read, so only the very next call is answered without a
    // dialog.
    if (std::exchange(s_answered, false))
        return std::exchange(s_nextChoice, std::nullopt);
    bool ok = false;
    const QString picked =
        QInputDialog::getItem(parent, QApplication::applicationDisplayName(), question, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return picked;
}

void ChoiceDialog::setNextChoice(const std::optional<QString>& choice)
{
    s_answered = true;
    s_nextChoice = choice;
}

QStringList ChoiceDialog::lastItems()
{
    return s_lastItems;
}

int ChoiceDialog::shownCount()
{
    return s_shownCount;
}

void ChoiceDialog::forgetShown()
{
    s_lastItems.clear();
    s_shownCount = 0;
    s_answered = false;
    s_nextChoice.reset();
}

} // namespace tessiora
