#include "LookupListDelegate.h"

namespace tessiora {

void LookupListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The drop-down shows what assistive technology reads out, and no less.
    const QVariant label = index.data(Qt::AccessibleTextRole);
    if (label.isValid()) {
        option->text = label.toString();
    }
}

} // namespace tessiora
