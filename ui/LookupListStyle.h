#pragma once

#include <QProxyStyle>

namespace tessiora {

// Makes a lookup list drop down below itself, a screenful of entries at a
// time, instead of a pop-up menu sized to all its entries: measuring ten
// thousand places before showing the list would cost as much as the search.
class LookupListStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace tessiora
