#include "LookupList.h"

#include "LookupListDelegate.h"
#include "LookupListModel.h"
#include "LookupListStyle.h"
#include "PlaceTableModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>

#include <utility>

namespace tessiora {

namespace {

constexpr std::int64_t NoPlaceChosen = -1;
// Wide enough for a long name with its province and "soppresso dal" date.
constexpr int DropDownMinimumCharacters = 64;

} // namespace

LookupList::LookupList(QComboBox* list, PlaceTableModel* places)
    : QObject(list)
    , m_list(list)
    , m_model(new LookupListModel(places, this))
{
    list->setEditable(false);
    list->setModel(m_model);
    // Measuring every entry to size the box would cost more than the search.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setItemDelegate(new LookupListDelegate(list));
    auto* style = new LookupListStyle;
    style->setParent(list);
    list->setStyle(style);
    if (auto* view = qobject_cast<QListView*>(list->view())) {
        view->setUniformItemSizes(true);
    }
    list->view()->setMinimumWidth(list->fontMetrics().averageCharWidth() * DropDownMinimumCharacters);
    list->view()->setTextElideMode(Qt::ElideMiddle);
    list->setCurrentIndex(-1);

    // Connected after the list's own handler, so the list has taken the new
    // rows in before the pick is looked for among them.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LookupList::rowsReplaced);
    connect(list, &QComboBox::activated, this, &LookupList::choose);
}

LookupList::~LookupList() = default;

std::optional<Place> LookupList::chosenPlace() const
{
    const PlaceTableModel* places = m_model->places();
    if (m_chosenRow < 0 || !places) {
        return std::nullopt;
    }
    return places->place(m_chosenRow);
}

void LookupList::choose(int row)
{
    if (row >= m_model->rowCount()) {
        row = -1;
    }
    m_chosenId = row < 0 ? NoPlaceChosen : m_model->places()->place(row).id;
    show(row);
}

void LookupList::rowsReplaced()
{
    const PlaceTableModel* places = m_model->places();
    const int found = m_chosenId == NoPlaceChosen || !places ? -1 : places->findId(m_chosenId);
    if (found < 0 && m_model->rowCount() == 1) {
        // One place found: nothing to choose between.
        choose(0);
        return;
    }
    show(found);
}

void LookupList::show(int row)
{
    m_chosenRow = row;
    m_list->setCurrentIndex(row);
    const std::int64_t shown = row < 0 ? NoPlaceChosen : m_model->places()->place(row).id;
    if (std::exchange(m_shownId, shown) != shown) {
        emit chosenPlaceChanged();
    }
}

} // namespace tessiora
