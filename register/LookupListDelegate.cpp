/*
 * Shows each list item with the model's ListLabelRole text when the model gives one; otherwise the
 * item's usual text stays.
 */
#include "LookupListDelegate.h"

#include "MunicipalityTableModel.h"

namespace tessiora {

void LookupListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant label = index.data(MunicipalityTableModel::ListLabelRole);
    if (label.isValid()) {
        option->text = label.toString();
    }
}

} // namespace tessiora
