#pragma once

#include <QStyledItemDelegate>

namespace tessiora {

// Draws the entries of a lookup list's drop-down with the province and the
// kind of place beside the name, while the closed list keeps showing the
// bare name (its current text is read back as the place name).
class LookupListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace tessiora
