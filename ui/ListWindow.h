#pragma once

// The window "Elenco": a list of people from a spreadsheet's CSV file, each
// row's code computed or its code checked, shown in a table and saved as a
// new file beside the columns it came with. Not modal: the main window stays
// usable while a list is worked through.

#include "ColumnMapping.h"

#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QSortFilterProxyModel;

namespace Ui {
class ListWindow;
}

namespace tessiora {

class ListJob;
class ListTableModel;
struct CsvTable;

class ListWindow : public QWidget
{
    Q_OBJECT

public:
    // databasePath: the places file, as the main window's register uses it.
    explicit ListWindow(const QString& databasePath, QWidget* parent = nullptr);
    ~ListWindow() override;

    // What the file dialogs lead to: reading starts at once, and the rows are
    // worked through when every needed column is recognised by its header.
    void openFile(const QString& path);
    // Saves the worked list; never over the file it was read from. False,
    // after telling the user, when nothing was written.
    bool saveTo(const QString& path);

    QString filePath() const { return m_path; }
    ListTableModel* model() const { return m_model; }
    bool isBusy() const;
    ColumnMapping mapping() const;

public slots:
    void chooseFileToOpen();
    void chooseFileToSave();
    void process();
    void cancel();

signals:
    // Reading or working ended (done, failed or cancelled).
    void workFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Work
    {
        None,
        Reading,
        Processing
    };

    QComboBox* comboOf(ColumnMapping::Field field) const;
    void showTable(const CsvTable& table);
    void showMapping(const ColumnMapping& mapping);
    void mappingChanged();
    void jobFinished(bool cancelled, const QString& error);
    void setWork(Work work);
    void showSummary();
    void placeCodeColumn(int inputColumn);
    void filterProblems(bool only);

    std::unique_ptr<Ui::ListWindow> m_ui;
    QString m_databasePath;
    QString m_path;
    QString m_pendingPath;
    ListTableModel* m_model;
    QSortFilterProxyModel* m_proxy;
    ListJob* m_job;
    Work m_work = Work::None;
    bool m_complete = false;  // every row worked through with the mapping shown
    bool m_cancelled = false; // the last run was cancelled
    bool m_failed = false;    // the last run stopped: the places archive could not be read
};

} // namespace tessiora
