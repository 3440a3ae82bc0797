/*
 * Builds a small places database in a temporary directory and provides helpers that drive a lookup
 * list through its drop-down as a user would. The constructor feeds every row from rows(), plus
 * one former name and one former province, into PlacesDatabaseBuilder. It records the file path
 * only if writing succeeded, so isReady() tells a test whether it can open the database.
 * pickFromList and closeWithEscape act on a QComboBox's popup view and report success by whether
 * the popup closed. rowOfCadastralCode turns a code into the row that pickFromList expects.
 */
#include "PlacesFixture.h"

#include "LookupListModel.h"
#include "PlacesDatabaseBuilder.h"
#include "ProgramSetup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QTest>

namespace tessiora::test {

PlacesFixture::PlacesFixture()
{
    // If the temporary directory could not be created, m_path stays empty and isReady() is false;
    // nothing is written.
    if (!m_dir.isValid())
        return;
    PlacesDatabaseBuilder builder;
    // All rows go in first, so the former-name and former-province entries below name cadastral
    // codes that exist among those rows.
    for (const Place& row : rows())
        builder.addRow(row);
    // Luni was Ortonovo until 2017: a user copying an old document types that.
    builder.addFormerName(QStringLiteral("G143"), QStringLiteral("Ortonovo"));
    // San Teodoro of Gallura was in the province of Sassari until 2026.
    builder.addFormerProvince(
        {QStringLiteral("I329"), QStringLiteral("SS"), QStringLiteral("2016-04-28"), QString()});
    // The file takes the name Data.prm; missingDatabasePath() reuses that name inside a
    // subdirectory that nothing creates.
    const QString path = m_dir.filePath(QStringLiteral("Data.prm"));
    // On failure m_path stays empty, so isReady() returns false, and the builder's error is only
    // logged as a warning.
    if (builder.write(path))
        m_path = path;
    else
        qWarning("fixture not written: %s", qPrintable(builder.lastError()));
}

std::vector<Place> PlacesFixture::rows()
{
    // Positional arguments run id, name, code, postal-code range, province, ISTAT code, kind word,
    // valid-from, valid-to, space-separated postal codes; Place's initializer takes the code
    // before the name.
    auto row = [](std::int64_t id, const char* name, const char* code, const char* cap, const char* province,
                  const char* istat, const char* kind, const char* from, const char* to, const char* caps) {
        Place place{code, name, province, from, to};
        place.id = id;
        // A kind word placeKindOf does not recognise becomes Municipality rather than failing.
        place.kind = placeKindOf(kind).value_or(Place::Kind::Municipality);
        place.istat = istat;
        place.postalCode = cap;
        // SkipEmptyParts makes an empty string give no postal codes and keeps doubled spaces from
        // adding empty entries; for example, "19034" gives one entry.
        for (const QString& one : QString::fromUtf8(caps).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            place.postalCodes.push_back(one.toStdString());
        return place;
    };
    return {
        row(2, "Abbadia Sopra Adda", "A002", "", "CO", "", "soppresso", "1863-02-23", "1928-03-07", ""),
        row(965, "Borgofranco Sul Po", "B013", "", "MN", "", "soppresso", "1861-03-17", "2019-01-01", ""),
        row(3493, "Forlì", "D704", "47121-47122", "FC", "040012", "comune", "1861-03-17", "", "47121 47122"),
        row(4350, "Luni", "G143", "19034", "SP", "011019", "comune", "1861-03-17", "", "19034"),
        row(4922, "Milano", "F205", "20121-20162", "MI", "015146", "comune", "1873-06-23", "",
            "20121 20122 20123 20124 20125 20126 20127 20128 20129 20130"),
        row(7086, "Roma", "H501", "00118-00199", "RM", "058091", "comune", "1884-09-11", "",
            "00118 00119 00120 00121 00122 00123 00124 00125 00126 00127 00128 00129 00130"),
        row(7094, "Romano di Lombardia", "H509", "24058", "BG", "016183", "comune", "1863-07-13", "",
            "24058"),
        row(7862, "San Teodoro", "I328", "98030", "ME", "083090", "comune", "1861-03-17", "", "98030"),
        row(7863, "San Teodoro", "I329", "07052", "OT", "113021", "comune", "1959-05-03", "", "07052"),
        row(9854, "Germania", "Z112", "", "EE", "", "stato", "1861-01-01", "", ""),
        row(9860, "Francia", "Z110", "", "EE", "", "stato", "", "", ""),
        row(9870, "Jugoslavia", "Z118", "", "EE", "", "stato", "1918-12-01", "1992-04-27", ""),
    };
}

QString PlacesFixture::missingDatabasePath() const
{
    // Opening this path fails, because the subdirectory is never created, which is what the
    // error-path tests need.
    return m_dir.filePath(QStringLiteral("manca/Data.prm"));
}

void setUpApplication()
{
    // Applies the program-wide setup to the running application object, so qApp must already
    // exist.
    ProgramSetup::apply(*qApp);
}

bool pickFromList(QComboBox* list, int row)
{
    // Rejects a null list and any out-of-range row, including the -1 that rowOfCadastralCode
    // returns for an unknown code.
    if (!list || row < 0 || row >= list->count())
        return false;
    // Opens the popup only when it is not already showing, since a search may have dropped it down
    // already.
    if (!list->view()->isVisible())
        list->showPopup();
    QAbstractItemView* view = list->view();
    // Key events sent before the popup window is exposed could be lost, so the pick fails if the
    // window never appears.
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    // Moves the current index as the arrow keys would; modelColumn() keeps the index in the column
    // the combo box displays.
    view->setCurrentIndex(list->model()->index(row, list->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    // Success means that Return both accepted the row and closed the popup.
    return !view->isVisible();
}

bool closeWithEscape(QComboBox* list)
{
    QAbstractItemView* view = list->view();
    // Sends no key and fails when no drop-down is open.
    if (!view->isVisible() || !QTest::qWaitForWindowExposed(view->window()))
        return false;
    QTest::keyClick(view, Qt::Key_Escape);
    return !view->isVisible();
}

int rowOfCadastralCode(QComboBox* list, const QString& code)
{
    // Only lists backed by LookupListModel can be searched; any other model gives -1.
    const auto* model = qobject_cast<const LookupListModel*>(list->model());
    if (!model)
        return -1;
    // Linear scan that returns the first match, so with duplicate codes the lowest row wins.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (QString::fromStdString(model->places()->place(row).code) == code)
            return row;
    }
    return -1;
}

} // namespace tessiora::test
