#pragma once

// A small places database written by the test, with the layout of the real
// Data.prm, and helpers that drive the real window the way a user would.

#include "Place.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <vector>

class QComboBox;
class QWidget;

namespace tessiora::test {

class PlacesFixture
{
public:
    PlacesFixture();

    // The rows every UI test knows: Roma, Milano, two homonyms called San
    // Teodoro (the one of OT in SS before), Forlì, Romano di Lombardia, three foreign states (one without
    // dates, one that ceased) and two suppressed municipalities (one as late
    // as 2019).
    static std::vector<Place> rows();

    bool isReady() const { return !m_path.isEmpty(); }
    QString databasePath() const { return m_path; }
    // A path where no database exists, for the error paths.
    QString missingDatabasePath() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Sets the program up as main() does; this pins the Italian locale.
void setUpApplication();

// Picks entry row of a lookup list through its drop-down, as a user does with
// the arrow keys and Enter.
bool pickFromList(QComboBox* list, int row);

// Closes a lookup list's open drop-down with Escape, picking nothing.
bool closeWithEscape(QComboBox* list);

// The row of the lookup list's model whose place has this cadastral code, or -1.
int rowOfCadastralCode(QComboBox* list, const QString& code);

} // namespace tessiora::test
