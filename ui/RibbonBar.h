#pragma once

// Our small ribbon: a strip of command tabs over groups of large buttons, in
// the silver colours of an office ribbon. Its tabs hold RibbonGroup widgets,
// which hold RibbonLargeButton commands; the form lays them out.

#include <QTabWidget>

namespace tessiora {

class RibbonBar : public QTabWidget
{
    Q_OBJECT

public:
    explicit RibbonBar(QWidget* parent = nullptr);
    ~RibbonBar() override;
};

} // namespace tessiora
