#include "MunicipalityResultSet.h"

#include "LookupListDelegate.h"
#include "LookupListStyle.h"
#include "MunicipalityTableModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>

#include <vector>

namespace tessiora {

namespace {

constexpr qint64 noPlaceChosen = -1;
// Wide enough for a long name with its province and "soppresso dal" date.
constexpr int dropDownMinimumCharacters = 64;

} // namespace

class MunicipalityResultSet::Private
{
public:
    struct LookupList
    {
        QPointer<QComboBox> combo;
        qint64 chosenId = noPlaceChosen; // the place the user picked, kept across searches
    };
    struct BoundBox
    {
        QPointer<QLineEdit> box;
        Column column;
    };

    MunicipalityTableModel model;
    bool open = false;
    int currentRow = -1;
    std::vector<LookupList> lists;
    std::vector<BoundBox> boxes;
};

MunicipalityResultSet::MunicipalityResultSet(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{}

MunicipalityResultSet::~MunicipalityResultSet() = default;

QAbstractItemModel* MunicipalityResultSet::model() const
{
    return &d->model;
}

bool MunicipalityResultSet::isOpen() const
{
    return d->open;
}

int MunicipalityResultSet::rowCount() const
{
    return d->model.rowCount();
}

int MunicipalityResultSet::currentRow() const
{
    return d->currentRow;
}

void MunicipalityResultSet::setCurrentRow(int row)
{
    moveTo(row, false);
}

void MunicipalityResultSet::moveTo(int row, bool rowsReplaced)
{
    if (row < 0 || row >= rowCount()) {
        row = -1;
    }
    const bool changed = rowsReplaced || row != d->currentRow;
    d->currentRow = row;
    // Refilled even when the row stays: a box the user emptied shows the
    // current value again once a place is chosen.
    for (const Private::BoundBox& bound : d->boxes) {
        if (bound.box) {
            bound.box->setText(currentValue(bound.column));
        }
    }
    if (changed) {
        emit currentRowChanged(row);
    }
}

QString MunicipalityResultSet::currentValue(Column column) const
{
    if (d->currentRow < 0) {
        return {};
    }
    return MunicipalityTableModel::value(d->model.place(d->currentRow), column);
}

PlaceRow MunicipalityResultSet::row(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    return d->model.place(row);
}

void MunicipalityResultSet::attachLookupList(QComboBox* list)
{
    list->setEditable(false);
    list->setModel(&d->model);
    list->setModelColumn(Descrizione);
    // Measuring every entry to size the box would cost more than the search.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setItemDelegate(new LookupListDelegate(list));
    auto* style = new LookupListStyle;
    style->setParent(list);
    list->setStyle(style);
    if (auto* view = qobject_cast<QListView*>(list->view())) {
        view->setUniformItemSizes(true);
    }
    list->view()->setMinimumWidth(list->fontMetrics().averageCharWidth() * dropDownMinimumCharacters);
    list->view()->setTextElideMode(Qt::ElideMiddle);
    list->setCurrentIndex(-1);

    d->lists.push_back({list, noPlaceChosen});
    connect(list, &QComboBox::activated, this, [this, list](int index) {
        if (index < 0 || index >= rowCount()) {
            return;
        }
        for (Private::LookupList& lookup : d->lists) {
            if (lookup.combo == list) {
                lookup.chosenId = d->model.place(index).id;
            }
        }
        setCurrentRow(index);
    });
}

void MunicipalityResultSet::attachBoundBox(QLineEdit* box, Column column)
{
    box->setReadOnly(true);
    box->setText(currentValue(column));
    d->boxes.push_back({box, column});
}

void MunicipalityResultSet::open(QList<PlaceRow> rows)
{
    d->model.setRows(std::move(rows));
    d->open = true;
    int current = rowCount() > 0 ? 0 : -1;
    // A list keeps showing the place chosen in it when the new rows hold that
    // place, which then becomes current; otherwise it shows nothing.
    for (const Private::LookupList& lookup : d->lists) {
        if (!lookup.combo) {
            continue;
        }
        const int found = lookup.chosenId == noPlaceChosen ? -1 : d->model.findId(lookup.chosenId);
        lookup.combo->setCurrentIndex(found);
        if (found >= 0) {
            current = found;
        }
    }
    moveTo(current, true);
    emit reopened();
}

void MunicipalityResultSet::close()
{
    d->model.clear();
    d->open = false;
    for (const Private::LookupList& lookup : d->lists) {
        if (lookup.combo) {
            lookup.combo->setCurrentIndex(-1);
        }
    }
    moveTo(-1, false);
}

} // namespace tessiora
