#include "LookupList.h"

#include "LookupListDelegate.h"
#include "LookupListModel.h"
#include "LookupListStyle.h"
#include "PlaceTableModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMouseEvent>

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
    m_dropDown = list->view()->window();
    m_dropDown->installEventFilter(this);

    // Connected after the list's own handler, so the list has taken the new
    // rows in before the pick is looked for among them.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LookupList::rowsReplaced);
    connect(list, &QComboBox::activated, this, &LookupList::choose);
}

LookupList::~LookupList() = default;

bool LookupList::eventFilter(QObject* watched, QEvent* event)
{
    // A search drops the list down by itself, and a click beside an open
    // list only closes it: the user's click on a button ("Calcola") would
    // be lost. The list closes and the button gets its click.
    if (watched != m_dropDown || event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (mouse->button() != Qt::LeftButton || m_dropDown->rect().contains(m_dropDown->mapFromGlobal(global)))
        return false;
    m_list->hidePopup();
    auto* button = qobject_cast<QAbstractButton*>(QApplication::widgetAt(global));
    if (button == nullptr || !button->isEnabled() || button->window() != m_list->window())
        return false;
    button->click();
    return true;
}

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
