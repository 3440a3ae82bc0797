#pragma once

#include "Place.h"

#include <QObject>

#include <cstdint>
#include <optional>

class QComboBox;

namespace tessiora {

class LookupListModel;
class PlaceTableModel;

// Binds a drop-down list to a table of places and remembers the place the
// user picked in it. When the table's rows are replaced (a new search), the
// list keeps showing that place if the new rows hold it, and shows nothing
// otherwise, while still remembering it for a later search that finds it
// again. A search that finds exactly one place picks it by itself.
class LookupList : public QObject
{
    Q_OBJECT

public:
    // The binding belongs to the list; the table may go first.
    LookupList(QComboBox* list, PlaceTableModel* places);
    ~LookupList() override;

    QComboBox* comboBox() const { return m_list; }
    // The row of the picked place among the current rows, or -1 when the
    // list shows none.
    int chosenRow() const { return m_chosenRow; }
    // The place the list shows, if any.
    std::optional<Place> chosenPlace() const;
    // Picks a row as the user would; -1 lets the pick go.
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The place the list shows changed: another pick, or new rows that
    // dropped, brought back or picked a place.
    void chosenPlaceChanged();

private:
    void rowsReplaced();
    void show(int row);

    QComboBox* m_list;
    QWidget* m_dropDown; // the window the list drops down in
    LookupListModel* m_model;
    std::int64_t m_chosenId = -1; // the user's pick, kept across searches
    std::int64_t m_shownId = -1;  // the place the list shows now
    int m_chosenRow = -1;
};

} // namespace tessiora
